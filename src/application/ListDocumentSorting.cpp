// The list document's order: header sorts, and the records moved by hand (drag moves), with
// the selection and the record the form shows following their records.
#include "application/ListDocument.h"

#include "platform/archive/Record.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <optional>
#include <span>
#include <string>

namespace {

// A value as compareValues compares it: nothing, a number, a date or (any other value, or
// values of different kinds) a text. The keys of a sort are small and their texts lie side by
// side in one buffer, so that a long list sorts in the processor's caches. Eight code units of
// each text, past the beginning its column shares, are packed in its key in order; the texts
// that these leave alike are sorted again by the eight that follow, and so on, so that the
// comparisons of one kind of value never read a text.
enum class SortKind : quint8 { Nothing, Number, DateTime, Other };

struct SortKey {
    SortKind kind = SortKind::Nothing;
    quint8 tail = 0; // an Other's code units from its head on, 9 standing for more than eight
    quint32 row = 0; // the record's row before the sort
    union {
        double number;
        qint64 msecs;
        quint64 head; // four code units of an Other, from where it is packed
    };
    quint64 head2 = 0; // and the four next
};

SortKind sortKind(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return SortKind::Nothing;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return SortKind::Number;
    case QMetaType::QDateTime: return SortKind::DateTime;
    default: return SortKind::Other;
    }
}

template <class T> int threeWay(const T& x, const T& y)
{
    return x < y ? -1 : (x > y ? 1 : 0);
}

// A stable merge sort that works in `spare`, safe whatever `less` answers: runs of 16 are
// sorted in place, then merged between the two buffers, and no step reads past its runs.
template <class T, class Less> void mergeSort(T* v, size_t n, std::vector<T>& spare, Less less)
{
    constexpr size_t kRun = 16;
    for (size_t lo = 0; lo < n; lo += kRun) {
        const size_t hi = std::min(lo + kRun, n);
        for (size_t i = lo + 1; i < hi; ++i) {
            const T x = v[i];
            size_t j = i;
            for (; j > lo && less(x, v[j - 1]); --j)
                v[j] = v[j - 1];
            v[j] = x;
        }
    }
    if (spare.size() < n)
        spare.resize(n);
    T* from = v;
    T* to = spare.data();
    for (size_t width = kRun; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            std::merge(from + lo, from + mid, from + mid, from + hi, to + lo, less);
        }
        std::swap(from, to);
    }
    if (from != v)
        std::copy(from, from + n, v);
}

} // namespace

// The working memory of a document's sorts, kept from one sort to the next: a long list's
// sort would otherwise take it fresh from the system each time and fault in every page.
struct ListDocument::SortBuffers {
    std::vector<SortKey> keyed, spare;
    std::vector<quint32> start, length; // of each row's text
    std::u16string texts;
    struct Text {
        const QChar* data;
        qsizetype size; // -1: not read in place
    };
    std::vector<Text> at; // where each record's stored text lies
    std::vector<RecordPtr> order;
    std::vector<int> newRows;
};

void ListDocument::SortBuffersDeleter::operator()(SortBuffers* buffers) const
{
    delete buffers;
}

namespace {

// The keys of one sort or comparison, and their texts.
class SortKeys {
public:
    // For the values of rows 0 .. count - 1.
    SortKeys(ListDocument::SortBuffers& buffers, size_t count) : m_b(buffers), m_count(count)
    {
        m_b.texts.clear();
        m_b.start.clear();
        m_b.length.clear();
    }

    SortKey of(const QVariant& v, quint32 row)
    {
        SortKey k;
        k.kind = sortKind(v);
        k.row = row;
        k.head = 0;
        if (k.kind == SortKind::Number) {
            k.number = v.toDouble();
        } else if (k.kind == SortKind::DateTime) {
            const QDateTime t = v.toDateTime();
            // An unset local date-time asks the time zone each time: once is enough.
            if (t.isNull() && t.timeSpec() == Qt::LocalTime) {
                if (!m_unsetLocalMsecs)
                    m_unsetLocalMsecs = t.toMSecsSinceEpoch();
                k.msecs = *m_unsetLocalMsecs;
            } else {
                k.msecs = t.toMSecsSinceEpoch();
            }
        } else if (k.kind == SortKind::Other) {
            addText(k, v);
        }
        return k;
    }
    // A text read in place (as a QVariant of it would give it).
    SortKey ofText(QStringView text, quint32 row)
    {
        SortKey k;
        k.kind = SortKind::Other;
        k.row = row;
        k.head = 0;
        addText(k, text);
        return k;
    }
    // Keeps the value's text: an Other's, or a number's or a date's in a column that mixes kinds.
    void addText(const SortKey& k, const QVariant& v)
    {
        // A text is read where the value holds it, other values are written out.
        if (v.typeId() == QMetaType::QString)
            addText(k, QStringView(*static_cast<const QString*>(v.constData())));
        else
            addText(k, QStringView(v.toString()));
    }
    void addText(const SortKey& k, QStringView text)
    {
        if (m_b.start.empty()) {
            m_b.start.resize(m_count);
            m_b.length.resize(m_count);
            m_b.texts.reserve(m_count * 12); // growing by steps would copy what is there
        }
        m_b.start[k.row] = quint32(m_b.texts.size());
        m_b.length[k.row] = quint32(text.size());
        if (!text.isEmpty())
            m_b.texts.append(reinterpret_cast<const char16_t*>(text.data()), size_t(text.size()));
    }
    // Where the texts of `keys` stop being alike, from `from` on (they are alike before it).
    qsizetype sharedLength(std::span<const SortKey> keys, qsizetype from) const
    {
        std::optional<QStringView> shared;
        for (const SortKey& k : keys)
            if (k.kind == SortKind::Other) {
                const QStringView text = textOf(k);
                if (!shared)
                    shared = text;
                qsizetype same = from;
                while (same < shared->size() && same < text.size() && (*shared)[same] == text[same])
                    ++same;
                shared = shared->first(same);
            }
        return shared ? shared->size() : from;
    }
    // Packs the texts' heads: their eight code units from `from`, and how many are left from
    // there (9 standing for more than eight).
    void packHeads(std::span<SortKey> keys, qsizetype from) const
    {
        for (SortKey& k : keys)
            if (k.kind == SortKind::Other) {
                const QStringView text = textOf(k);
                const auto unit = [&](qsizetype i) -> quint64 { return i < text.size() ? text[i].unicode() : 0u; };
                k.head = k.head2 = 0;
                for (qsizetype i = from; i < from + 4; ++i) {
                    k.head = (k.head << 16) | unit(i);
                    k.head2 = (k.head2 << 16) | unit(i + 4);
                }
                k.tail = quint8(std::clamp<qsizetype>(text.size() - from, 0, 9));
            }
    }

    // Keys of one kind, or none, by what the keys hold: texts by their heads, then the one
    // that ends first (texts alike in their heads that both go on compare alike).
    static int compareHeads(const SortKey& a, const SortKey& b)
    {
        if (a.kind == SortKind::Nothing || b.kind == SortKind::Nothing)
            return a.kind == b.kind ? 0 : (a.kind == SortKind::Nothing ? -1 : 1);
        if (a.kind == SortKind::Number)
            return threeWay(a.number, b.number);
        if (a.kind == SortKind::DateTime)
            return threeWay(a.msecs, b.msecs);
        if (a.head != b.head)
            return threeWay(a.head, b.head);
        if (a.head2 != b.head2)
            return threeWay(a.head2, b.head2);
        return threeWay(a.tail, b.tail);
    }
    // Texts alike in their heads that both go on.
    static bool goOnAlike(const SortKey& a, const SortKey& b)
    {
        return a.kind == SortKind::Other && b.kind == SortKind::Other && a.tail > 8 && b.tail > 8 && a.head == b.head
            && a.head2 == b.head2;
    }

    // Any two keys, as compareValues compares their values: by their keys where they tell,
    // else (values of two kinds, or texts alike in their heads that both go on) as texts,
    // code unit by code unit.
    int compare(const SortKey& a, const SortKey& b) const
    {
        if (a.kind == b.kind || a.kind == SortKind::Nothing || b.kind == SortKind::Nothing) {
            const int c = compareHeads(a, b);
            if (c != 0 || !goOnAlike(a, b))
                return c;
        }
        return threeWay(textOf(a).compare(textOf(b), Qt::CaseSensitive), 0);
    }

private:
    QStringView textOf(const SortKey& k) const
    {
        return QStringView(m_b.texts.data() + m_b.start[k.row], qsizetype(m_b.length[k.row]));
    }

    ListDocument::SortBuffers& m_b;
    size_t m_count;
    std::optional<qint64> m_unsetLocalMsecs;
};

} // namespace

int ListDocument::compareValues(const QVariant& a, const QVariant& b)
{
    SortBuffers buffers;
    SortKeys keys(buffers, 2);
    SortKey pair[2] = {keys.of(a, 0), keys.of(b, 1)};
    if (pair[0].kind != pair[1].kind) {
        if (pair[0].kind != SortKind::Other)
            keys.addText(pair[0], a);
        if (pair[1].kind != SortKind::Other)
            keys.addText(pair[1], b);
    }
    keys.packHeads(pair, keys.sharedLength(pair, 0));
    return keys.compare(pair[0], pair[1]);
}

void ListDocument::sortByColumn(const QString& columnId, const QString& sortKey)
{
    if (columnId.isEmpty())
        return;
    const bool flag = m_ascendingDirection.value(columnId, false);
    bool ascending;
    if (columnId == m_idColonne) {
        ascending = !flag;
        m_ascendingDirection.insert(columnId, ascending);
    } else {
        m_idColonne = columnId;
        ascending = flag;
    }
    m_sortKey = sortKey.isEmpty() ? columnId : sortKey;
    m_sortAscending = ascending;

    // Each record's value is asked once (twice for a number or a date in a column that mixes
    // kinds, which compare as texts), then the keys are sorted.
    if (!m_sortBuffers)
        m_sortBuffers.reset(new SortBuffers);
    SortBuffers& b = *m_sortBuffers;
    const size_t n = m_records.size();
    SortKeys keys(b, n);
    std::vector<SortKey>& keyed = b.keyed;
    keyed.clear();
    keyed.reserve(n);
    const tav::FieldTable* table = n ? &m_records[0]->fieldTable() : nullptr;
    const tav::Field* field = table ? table->find(m_sortKey) : nullptr;
    const auto text = field && field->kind == tav::FieldKind::String ? field->member.s : nullptr;
    std::optional<SortKind> kind;
    bool mixed = false;
    const auto add = [&keyed, &kind, &mixed](const SortKey& key) {
        keyed.push_back(key);
        if (key.kind != SortKind::Nothing) {
            mixed = mixed || (kind && *kind != key.kind);
            kind = key.kind;
        }
    };
    // The records, and their texts, lie apart in memory. A stored text is read in place, with
    // nothing written to the record's memory, in two passes that each fetch far ahead at
    // addresses already known: where each record's text lies, then the texts (both ends, as a
    // text may cross into the next cache line). Reading a record and copying its text in one
    // pass makes each miss wait on the one before, at random from run to run.
    constexpr size_t kAhead = 64;
    if (text) {
        std::vector<SortBuffers::Text>& at = b.at;
        at.resize(n);
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n)
                __builtin_prefetch(&(m_records[i + kAhead].get()->*text));
            const tav::Record& record = *m_records[i];
            if (&record.fieldTable() == table)
                at[i] = {(record.*text).constData(), (record.*text).size()};
            else
                at[i] = {nullptr, -1}; // a record of another class: asked for its value
        }
        for (size_t i = 0; i < n; ++i) {
            if (i + kAhead < n && at[i + kAhead].size >= 0) {
                __builtin_prefetch(at[i + kAhead].data);
                __builtin_prefetch(at[i + kAhead].data + at[i + kAhead].size);
            }
            add(at[i].size >= 0 ? keys.ofText(QStringView(at[i].data, at[i].size), quint32(i))
                                : keys.of(sortValue(*m_records[i], m_sortKey), quint32(i)));
        }
    } else {
        for (size_t i = 0; i < n; ++i) {
            if (i + 8 < n)
                __builtin_prefetch(m_records[i + 8].get());
            add(keys.of(sortValue(*m_records[i], m_sortKey), quint32(i)));
        }
    }
    if (mixed)
        for (SortKey& k : keyed)
            if (k.kind == SortKind::Number || k.kind == SortKind::DateTime)
                keys.addText(k, sortValue(*m_records[k.row], m_sortKey));
    const qsizetype shared = keys.sharedLength(keyed, 0); // a column's texts often begin alike
    keys.packHeads(keyed, shared);
    if (mixed) {
        // Values of mixed kinds compare as numbers or as texts by pairs, an order with cycles:
        // they are sorted as a sort of the values by compareValues sorts them.
        std::stable_sort(keyed.begin(), keyed.end(), [&keys, ascending](const SortKey& x, const SortKey& y) {
            const int c = keys.compare(x, y);
            return ascending ? c < 0 : c > 0;
        });
    } else {
        // By the keys alone, alike values keeping their order; then each run of texts alike in
        // their heads by the code units that follow, never reading texts inside the sort.
        const auto less = [ascending](const SortKey& x, const SortKey& y) {
            const int c = SortKeys::compareHeads(x, y);
            return ascending ? c < 0 : c > 0;
        };
        mergeSort(keyed.data(), n, b.spare, less);
        struct Run {
            size_t begin, end;
            qsizetype from;
        };
        std::vector<Run> runs;
        const auto findRuns = [&runs, &keyed](size_t begin, size_t end, qsizetype from) {
            for (size_t i = begin; i < end;) {
                size_t j = i + 1;
                while (j < end && SortKeys::goOnAlike(keyed[i], keyed[j]))
                    ++j;
                if (j - i > 1)
                    runs.push_back({i, j, from});
                i = j;
            }
        };
        findRuns(0, n, shared + 8);
        while (!runs.empty()) {
            const Run run = runs.back();
            runs.pop_back();
            const std::span<SortKey> part(keyed.data() + run.begin, run.end - run.begin);
            const qsizetype from = keys.sharedLength(part, run.from);
            keys.packHeads(part, from);
            mergeSort(part.data(), part.size(), b.spare, less);
            findRuns(run.begin, run.end, from + 8);
        }
    }
    // The records move to their new places (no count of their owners to update).
    std::vector<RecordPtr>& order = b.order;
    order.clear();
    order.reserve(n);
    b.newRows.resize(n);
    for (size_t i = 0; i < n; ++i) {
        order.push_back(std::move(m_records[keyed[i].row]));
        b.newRows[keyed[i].row] = int(i);
    }
    followRecords(order, b.newRows, true);
    order.clear(); // the list's former buffer, its records moved out
    updateUI();
}

void ListDocument::reorderRecords(std::vector<RecordPtr> order, const std::optional<std::vector<RecordPtr>>& select)
{
    // The records' new rows, found through a table of them.
    QHash<const tav::Record*, int> at;
    at.reserve(qsizetype(order.size()));
    for (size_t i = 0; i < order.size(); ++i)
        at.insert(order[i].get(), int(i));
    std::vector<int> newRows;
    newRows.reserve(m_records.size());
    for (const RecordPtr& r : m_records)
        newRows.push_back(at.value(r.get(), -1));
    bool kept = !select;
    if (select) {
        std::vector<RecordPtr> selected;
        for (int row : m_selection)
            selected.push_back(recordAt(row));
        kept = *select == selected;
    }
    QList<int> rows;
    int last = -1;
    if (!kept) {
        for (const RecordPtr& r : *select)
            rows.push_back(at.value(r.get(), -1));
        last = select->empty() ? -1 : at.value(select->back().get(), -1);
    }
    followRecords(order, newRows, kept, std::move(rows), last);
}

void ListDocument::followRecords(std::vector<RecordPtr>& order, const std::vector<int>& newRows, bool kept,
                                 QList<int> rows, int lastRow)
{
    // Reads the rows and the selection only: the records may have moved into `order` already.
    const auto newRow
        = [&newRows](int row) { return row >= 0 && size_t(row) < newRows.size() ? newRows[size_t(row)] : -1; };
    // The selection (and the record the edit form points at) follow their records; the
    // selected rows are marked, then read in order.
    if (kept && size_t(m_selection.size()) == order.size()) {
        rows = m_selection; // every row, before and after
        lastRow = newRow(selectedRow());
    } else if (kept) {
        std::vector<char> marked(order.size(), 0);
        for (int row : m_selection)
            if (const int to = newRow(row); to >= 0)
                marked[size_t(to)] = 1;
        rows.clear();
        rows.reserve(m_selection.size());
        for (size_t i = 0; i < marked.size(); ++i)
            if (marked[i])
                rows.push_back(int(i));
        lastRow = newRow(selectedRow());
    }
    m_currentIndex = newRow(m_currentIndex);
    m_records.swap(order);
    emit recordsChanged();
    emit recordsReloaded();
    // A selection of other records shows the last of them in the form (even at the same rows).
    if (!kept)
        m_selection.clear();
    replaceSelection(rows, lastRow, !kept);
}

bool ListDocument::moveRecords(QList<int> rows, int dropRow)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= count(); }), rows.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.isEmpty())
        return false;
    dropRow = qBound(0, dropRow, count());
    std::vector<RecordPtr> moved, order;
    int before = 0; // moved rows above the drop row
    for (int i = 0; i < count(); ++i) {
        if (rows.contains(i)) {
            moved.push_back(m_records[size_t(i)]);
            before += i < dropRow ? 1 : 0;
        } else {
            order.push_back(m_records[size_t(i)]);
        }
    }
    order.insert(order.begin() + (dropRow - before), moved.begin(), moved.end());
    if (order == m_records)
        return false;
    reorderRecords(std::move(order), moved);
    markChanged();
    updateUI();
    return true;
}

QVariant ListDocument::sortValue(const tav::Record& record, const QString& key) const
{
    return record.valueForKey(key);
}

