/*
 * Holds the values of an edit form without touching a widget. A control's description in m_fields
 * and its current value in m_slots share one row number, which m_index finds by outlet name.
 * Public calls resolve the name, then use the setters by row, which do nothing when the value is
 * unchanged and otherwise report through changed(). blank() and load() fill the slots, and store()
 * writes them to a record. Change signals can be held and sent together on release.
 */
#include "application/FormModel.h"

#include "platform/archive/Record.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <QDebug>
#include <algorithm>

using K = FormModel::Kind;
using C = FormModel::Conversion;

namespace {

// Labels and boxes count as text too, so the text setters and the number parsing in the getters
// work on them.
bool isTextKind(K k)
{
    return k == K::Text || k == K::Combo || k == K::TextView || k == K::Label || k == K::Box;
}
// These kinds keep the index of the selected item in Slot::number, with -1 for none; check boxes
// and integers keep their value in the same member.
bool hasItems(K k) { return k == K::PopUp || k == K::Radio; }
bool isPicker(K k) { return k == K::Date || k == K::Time; }
bool isNumber(K k) { return k == K::Check || k == K::Integer; }

// A text as a control gives it: never nil.
QString controlText(const QString& s) { return s.isNull() ? QString(QLatin1String("")) : s; }

// A date field's instant exactly as stored (its key-value form, a QDateTime, keeps only
// milliseconds).
tav::Date storedDate(const tav::Record& record, const tav::Field& f)
{
    if (f.kind == tav::FieldKind::Date)
        return record.*(f.member.d);
    return tav::Date::fromDateTime(record.valueOfField(f).toDateTime());
}

} // namespace

FormModel::Blank FormModel::Blank::text(const QString& t)
{
    return value(controlText(t));
}

FormModel::FormModel(QObject* parent) : QObject(parent) {}

FormModel::~FormModel() = default;

void FormModel::addField(const Field& f)
{
    // A second field with the same outlet is dropped and the first definition stays. This keeps
    // the index, the fields and the slots in step, one row each.
    if (m_index.contains(f.outlet))
        return;
    m_index.insert(f.outlet, int(m_fields.size()));
    m_fields.push_back(f);
    Slot s;
    // The starting value is written straight into the slot, so no signal goes out. A pop-up with
    // items starts on its first one, an empty one on -1, and an integer with the range 5 to 10
    // starts at 5.
    if (hasItems(f.kind))
        s.number = f.items.isEmpty() ? -1 : 0;
    else if (f.kind == K::Integer && f.maximum > f.minimum)
        s.number = std::clamp(0, f.minimum, f.maximum);
    m_slots.push_back(s);
}

void FormModel::addFields(const std::vector<Field>& fields)
{
    m_fields.reserve(m_fields.size() + fields.size());
    m_slots.reserve(m_slots.size() + fields.size());
    for (const Field& f : fields)
        addField(f);
}

FormModel::Field FormModel::row(const char* outlet, Kind kind, const char* key, Conversion conversion,
                                const Blank& blank)
{
    return {.outlet = QLatin1String(outlet),
            .kind = kind,
            .key = QLatin1String(key),
            .conversion = conversion,
            .blank = blank};
}

// The pointer refers into the vector of fields, so adding a field later may invalidate it.
const FormModel::Field* FormModel::field(const QString& outlet) const
{
    const int i = indexOf(outlet);
    return i < 0 ? nullptr : &m_fields[size_t(i)];
}

// The lookup for calls that expect a declared field: it logs an unknown outlet, whereas indexOf is
// used where a missing row is normal.
int FormModel::rowOf(const QString& outlet) const
{
    const int i = indexOf(outlet);
    if (i < 0)
        qWarning() << "FormModel: no field" << outlet;
    return i;
}

FormModel::Kind FormModel::kind(const QString& outlet) const
{
    const int i = rowOf(outlet);
    return i < 0 ? K::Text : m_fields[size_t(i)].kind;
}

// ---- setters by row: each says whether the value changed, and emits valueChanged then ----------

bool FormModel::setTextAt(int row, const QString& text)
{
    const Field& f = m_fields[size_t(row)];
    // Text given to a check box or integer is parsed and takes the number path, so the same limits
    // apply to it.
    if (isNumber(f.kind))
        return setNumberAt(row, tav::parseInt(text));
    if (!isTextKind(f.kind))
        return false;
    Slot& s = m_slots[size_t(row)];
    // QString treats a null and an empty text as equal, so nullness is compared separately.
    // Without that, a change from nil to empty would be missed and TextKeepingNil would store the
    // old state.
    if (s.text == text && s.text.isNull() == text.isNull())
        return false;
    s.text = text;
    changed(row);
    return true;
}

// A check box turns any non-zero number into 1. An integer is clamped only when its maximum
// exceeds its minimum: with the range 0 to 10, 12 becomes 10, while equal bounds mean no limit.
bool FormModel::setNumberAt(int row, int v)
{
    const Field& f = m_fields[size_t(row)];
    if (f.kind == K::Check)
        v = v ? 1 : 0;
    else if (f.kind == K::Integer && f.maximum > f.minimum)
        v = std::clamp(v, f.minimum, f.maximum);
    else if (f.kind != K::Integer)
        return false;
    Slot& s = m_slots[size_t(row)];
    if (s.number == v)
        return false;
    s.number = v;
    changed(row);
    return true;
}

// An index outside the items becomes -1, but the number asked for is passed on as the code. With
// three items, 7 selects nothing, and a field with keepsUnmatchedCode remembers the 7.
bool FormModel::selectIndexAt(int row, int index)
{
    const int count = int(m_fields[size_t(row)].items.size());
    return selectAt(row, index >= 0 && index < count ? index : -1, index);
}

bool FormModel::selectTagAt(int row, int tag)
{
    const QList<Item>& items = m_fields[size_t(row)].items;
    // The first item with the tag wins if several share it.
    const auto it = std::find_if(items.cbegin(), items.cend(), [tag](const Item& item) { return item.tag == tag; });
    return selectAt(row, it == items.cend() ? -1 : int(it - items.cbegin()), tag);
}

// Common end of both selection setters. The index is what gets selected, and the code is the
// number requested, kept when no item matches it so that a record's unknown code can be stored
// back.
bool FormModel::selectAt(int row, int index, int code)
{
    const Field& f = m_fields[size_t(row)];
    if (!hasItems(f.kind))
        return false;
    Slot& s = m_slots[size_t(row)];
    bool change = index != s.number;
    // The index stays at -1 when one unmatched code replaces another, say 9 after 7, so the code
    // itself has to count as a change.
    if (index < 0 && f.keepsUnmatchedCode && s.unmatchedTag != code) {
        s.unmatchedTag = code;
        change = true;
    }
    if (!change)
        return false;
    s.number = index;
    changed(row);
    return true;
}

// Gives what store() writes for a pop-up or radio group: the selected item's tag, else the kept
// unmatched code, else -1.
int FormModel::selectedTagAt(int row) const
{
    const Field& f = m_fields[size_t(row)];
    const Slot& s = m_slots[size_t(row)];
    if (!hasItems(f.kind))
        return -1;
    // A remembered code may linger from an earlier selection; it is ignored while an item is
    // selected.
    if (s.number >= 0)
        return f.items.at(s.number).tag;
    return f.keepsUnmatchedCode ? s.unmatchedTag : -1;
}

bool FormModel::setDateAt(int row, bool has, double seconds)
{
    if (!isPicker(m_fields[size_t(row)].kind))
        return false;
    Slot& s = m_slots[size_t(row)];
    // Seconds are reset when there is no date, so clearing an already empty picker compares as
    // equal and emits nothing.
    if (!has)
        seconds = 0;
    if (s.hasDate == has && s.seconds == seconds)
        return false;
    s.hasDate = has;
    s.seconds = seconds;
    changed(row);
    return true;
}

// Takes an untyped value and reads it by the control's kind. An invalid variant gives a null text,
// the first item, the number 0, a picker without a date or an empty image.
bool FormModel::setValueAt(int row, const QVariant& v)
{
    const Field& f = m_fields[size_t(row)];
    switch (f.kind) {
    case K::Text:
    case K::Combo:
    case K::TextView:
    case K::Label:
    case K::Box:
        return setTextAt(row, v.isValid() ? v.toString() : QString());
    case K::PopUp:
    case K::Radio:
        // A number means an item's index here, not its tag; selectTagAt is the way to select by
        // tag.
        return selectIndexAt(row, v.isValid() ? v.toInt() : 0);
    case K::Check:
    case K::Integer:
        return setNumberAt(row, v.toInt());
    case K::Date:
    case K::Time: {
        // The application's own date type keeps the full instant in seconds, whereas a QDateTime
        // carries milliseconds at best. A plain number is taken as seconds from the reference
        // date.
        if (v.typeId() == qMetaTypeId<tav::Date>()) {
            const tav::Date d = v.value<tav::Date>();
            return setDateAt(row, !d.isNull(), d.timeIntervalSinceReferenceDate());
        }
        if (v.typeId() == QMetaType::QDateTime) {
            const tav::Date d = tav::Date::fromDateTime(v.toDateTime());
            return setDateAt(row, !d.isNull(), d.timeIntervalSinceReferenceDate());
        }
        if (v.canConvert<double>() && v.isValid())
            return setDateAt(row, true, v.toDouble());
        return setDateAt(row, false, 0);
    }
    case K::Level: {
        // Only the level's value changes here; its maximum and ticks are kept, and setLevel sets
        // all three.
        Slot& s = m_slots[size_t(row)];
        if (s.level.value == v.toDouble())
            return false;
        s.level.value = v.toDouble();
        changed(row);
        return true;
    }
    case K::Image:
        // Raw bytes are wrapped as an image, and any other type clears the picture.
        return setImageAt(row, v.typeId() == qMetaTypeId<tav::ImageData>() ? v.value<tav::ImageData>()
                               : v.typeId() == QMetaType::QByteArray ? tav::ImageData(v.toByteArray())
                                                                    : tav::ImageData());
    case K::Button:
        return false;
    }
    return false;
}

bool FormModel::setImageAt(int row, const tav::ImageData& image)
{
    if (m_fields[size_t(row)].kind != K::Image)
        return false;
    Slot& s = m_slots[size_t(row)];
    if (s.image == image)
        return false;
    s.image = image;
    changed(row);
    return true;
}

// ---- values by outlet ------------------------------------------------------------------------

QVariant FormModel::value(const QString& outlet) const
{
    const int i = rowOf(outlet);
    if (i < 0)
        return {};
    const Slot& s = m_slots[size_t(i)];
    switch (m_fields[size_t(i)].kind) {
    case K::Text:
    case K::Combo:
    case K::TextView:
    case K::Label:
    case K::Box:
        return s.text;
    case K::PopUp:
    case K::Radio:
    case K::Check:
    case K::Integer:
        return s.number;
    case K::Date:
    case K::Time:
        return s.hasDate ? tav::Date(s.seconds).toDateTime() : QDateTime();
    case K::Level:
        return s.level.value;
    case K::Image:
        return QVariant::fromValue(s.image);
    case K::Button:
        return {};
    }
    return {};
}

void FormModel::setValue(const QString& outlet, const QVariant& v)
{
    const int i = rowOf(outlet);
    if (i >= 0)
        setValueAt(i, v);
}

// Differs from setValue in marking the form as edited, and only if the value really changed.
// Unless signals are held, valueChanged goes out before userEdited.
void FormModel::userSetValue(const QString& outlet, const QVariant& v)
{
    const int i = rowOf(outlet);
    if (i >= 0 && setValueAt(i, v))
        noteUserEdit(outlet);
}

// While signals are held the row is only flagged, so several changes to one control give a single
// signal on release.
void FormModel::changed(int row)
{
    if (m_holds == 0) {
        emit valueChanged(m_fields[size_t(row)].outlet);
        return;
    }
    // The flags are emptied at each release, so they are sized again at the first change of a
    // hold, with one flag for each field.
    if (size_t(row) >= m_valueWaits.size())
        m_valueWaits.resize(m_fields.size());
    m_valueWaits[size_t(row)] = true;
}

void FormModel::stateChanged(const QString& outlet)
{
    if (m_holds == 0) {
        emit controlStateChanged(outlet);
        return;
    }
    // Outlets without a field, such as buttons, have no row to flag and wait by name, each listed
    // once.
    if (const int row = indexOf(outlet); row >= 0) {
        if (size_t(row) >= m_stateWaits.size())
            m_stateWaits.resize(m_fields.size());
        m_stateWaits[size_t(row)] = true;
    } else if (!m_statesWaiting.contains(outlet)) {
        m_statesWaiting.append(outlet); // a few buttons of the layout
    }
}

void FormModel::requestFocus(const QString& outlet, bool selectAll)
{
    if (m_holds == 0) {
        emit focusRequested(outlet, selectAll);
        return;
    }
    // There is one waiting place, so the last request made during a hold replaces earlier ones.
    m_focusWaiting = outlet;
    m_focusSelectsAll = selectAll;
}

void FormModel::holdChangeSignals()
{
    // Holds nest, so each call needs its own releaseChangeSignals; one left out keeps the signals
    // waiting.
    ++m_holds;
}

void FormModel::releaseChangeSignals()
{
    // A release without a hold does nothing, and an inner release just counts down: from 2 to 1
    // sends nothing, from 1 to 0 sends everything.
    if (m_holds == 0 || --m_holds > 0)
        return;
    // The flags are moved out before the first signal, so a listener that changes values or starts
    // another hold writes to a fresh set and does not disturb this loop.
    const std::vector<bool> values = std::exchange(m_valueWaits, {});
    for (size_t row = 0; row < values.size(); ++row)
        if (values[row])
            emit valueChanged(m_fields[row].outlet);
    const std::vector<bool> states = std::exchange(m_stateWaits, {});
    for (size_t row = 0; row < states.size(); ++row)
        if (states[row])
            emit controlStateChanged(m_fields[row].outlet);
    for (const QString& outlet : std::exchange(m_statesWaiting, {}))
        emit controlStateChanged(outlet);
    // Focus comes last, after listeners have heard of the new values and of controls just enabled
    // or shown.
    if (const QString focus = std::exchange(m_focusWaiting, {}); !focus.isEmpty())
        emit focusRequested(focus, m_focusSelectsAll);
}

void FormModel::noteUserEdit(const QString& outlet)
{
    // Set before the signal so that a listener already sees the form as edited; blank() and load()
    // clear it again.
    m_edited = true;
    emit userEdited(outlet);
}

// Pop-ups give the selected title and numbers their digits; pickers, levels, images and buttons
// give an empty text.
QString FormModel::text(const QString& outlet) const
{
    const int i = rowOf(outlet);
    if (i < 0)
        return {};
    const Field& f = m_fields[size_t(i)];
    const Slot& s = m_slots[size_t(i)];
    if (isTextKind(f.kind))
        return s.text;
    if (hasItems(f.kind))
        return s.number >= 0 ? f.items.at(s.number).title : QString();
    if (isNumber(f.kind))
        return QString::number(s.number);
    return {};
}

void FormModel::setText(const QString& outlet, const QString& text)
{
    const int i = rowOf(outlet);
    if (i >= 0)
        setTextAt(i, text);
}

void FormModel::setInt(const QString& outlet, int v)
{
    const int i = rowOf(outlet);
    if (i < 0)
        return;
    // A text control receives the digits. For a pop-up the number is an index, although intValue
    // reads back the tag.
    if (isTextKind(m_fields[size_t(i)].kind))
        setTextAt(i, QString::number(v));
    else
        setValueAt(i, v);
}

int FormModel::intValue(const QString& outlet) const
{
    const int i = rowOf(outlet);
    if (i < 0)
        return 0;
    // Items answer with their tag and number controls with their value; text is parsed.
    const Field& f = m_fields[size_t(i)];
    if (hasItems(f.kind))
        return selectedTagAt(i);
    if (isNumber(f.kind))
        return m_slots[size_t(i)].number;
    return tav::parseInt(m_slots[size_t(i)].text);
}

double FormModel::doubleValue(const QString& outlet) const
{
    const int i = rowOf(outlet);
    if (i < 0)
        return 0;
    if (isTextKind(m_fields[size_t(i)].kind))
        return tav::parseDouble(m_slots[size_t(i)].text);
    // Controls that hold no text go through intValue, so a pop-up gives its tag here as well.
    return intValue(outlet);
}

float FormModel::floatValue(const QString& outlet) const
{
    const int i = rowOf(outlet);
    if (i < 0)
        return 0;
    // Parsed directly as a float, the same way store() handles FloatText, so both give the same
    // number for the same text.
    if (isTextKind(m_fields[size_t(i)].kind))
        return tav::parseFloat(m_slots[size_t(i)].text);
    return float(intValue(outlet));
}

QList<FormModel::Item> FormModel::items(const QString& outlet) const
{
    const int i = rowOf(outlet);
    return i < 0 ? QList<Item>() : m_fields[size_t(i)].items;
}

// The result -1 covers an unknown outlet, a control without items and an empty selection alike.
int FormModel::selectedIndex(const QString& outlet) const
{
    const int i = rowOf(outlet);
    return i >= 0 && hasItems(m_fields[size_t(i)].kind) ? m_slots[size_t(i)].number : -1;
}

void FormModel::selectIndex(const QString& outlet, int index)
{
    const int i = rowOf(outlet);
    if (i >= 0)
        selectIndexAt(i, index);
}

int FormModel::selectedTag(const QString& outlet) const
{
    const int i = rowOf(outlet);
    return i < 0 ? -1 : selectedTagAt(i);
}

void FormModel::selectTag(const QString& outlet, int tag)
{
    const int i = rowOf(outlet);
    if (i >= 0)
        selectTagAt(i, tag);
}

QString FormModel::selectedTitle(const QString& outlet) const
{
    const int i = rowOf(outlet);
    if (i < 0 || !hasItems(m_fields[size_t(i)].kind))
        return {};
    const int sel = m_slots[size_t(i)].number;
    return sel >= 0 ? m_fields[size_t(i)].items.at(sel).title : QString();
}

// Only check boxes can answer 1; an integer control gives 0 whatever its value.
int FormModel::state(const QString& outlet) const
{
    const int i = rowOf(outlet);
    return i >= 0 && m_fields[size_t(i)].kind == K::Check && m_slots[size_t(i)].number ? 1 : 0;
}

void FormModel::setState(const QString& outlet, int on)
{
    const int i = rowOf(outlet);
    if (i >= 0 && m_fields[size_t(i)].kind == K::Check)
        setNumberAt(i, on);
}

double FormModel::dateSeconds(const QString& outlet) const
{
    const int i = rowOf(outlet);
    // The result 0 stands both for no date and for the reference instant itself; value() tells
    // them apart by its validity.
    return i < 0 ? 0 : m_slots[size_t(i)].seconds;
}

void FormModel::setDateSeconds(const QString& outlet, double seconds)
{
    const int i = rowOf(outlet);
    // The picker has a date afterwards, even for 0 seconds; there is no way to clear it through
    // this call.
    if (i >= 0)
        setDateAt(i, true, seconds);
}

tav::ImageData FormModel::image(const QString& outlet) const
{
    const int i = rowOf(outlet);
    return i < 0 ? tav::ImageData() : m_slots[size_t(i)].image;
}

void FormModel::setImage(const QString& outlet, const tav::ImageData& image)
{
    const int i = rowOf(outlet);
    if (i >= 0)
        setImageAt(i, image);
}

FormModel::Level FormModel::level(const QString& outlet) const
{
    const int i = rowOf(outlet);
    return i < 0 ? Level() : m_slots[size_t(i)].level;
}

void FormModel::setLevel(const QString& outlet, double maximum, double value, int ticks)
{
    const int i = rowOf(outlet);
    if (i < 0 || m_fields[size_t(i)].kind != K::Level)
        return;
    const Level l{maximum, value, ticks};
    // All three parts are compared, so a new maximum with the same value still counts as a change.
    if (m_slots[size_t(i)].level == l)
        return;
    m_slots[size_t(i)].level = l;
    changed(i);
}

bool FormModel::isEnabled(const QString& outlet) const
{
    // Uses the silent lookup, because buttons without a field are legitimate here. Their state
    // sits in m_otherStates, and an outlet not seen before answers with the default state.
    const int i = indexOf(outlet);
    return i >= 0 ? m_slots[size_t(i)].state.enabled : m_otherStates.value(outlet).enabled;
}

bool FormModel::isHidden(const QString& outlet) const
{
    const int i = indexOf(outlet);
    return i >= 0 ? m_slots[size_t(i)].state.hidden : m_otherStates.value(outlet).hidden;
}

void FormModel::setEnabled(const QString& outlet, bool enabled)
{
    const int i = indexOf(outlet);
    // For an outlet without a field, the access creates a default entry, which is then compared
    // like any other.
    State& s = i >= 0 ? m_slots[size_t(i)].state : m_otherStates[outlet];
    if (s.enabled == enabled)
        return;
    s.enabled = enabled;
    stateChanged(outlet);
}

void FormModel::setHidden(const QString& outlet, bool hidden)
{
    const int i = indexOf(outlet);
    State& s = i >= 0 ? m_slots[size_t(i)].state : m_otherStates[outlet];
    if (s.hidden == hidden)
        return;
    s.hidden = hidden;
    stateChanged(outlet);
}

QColor FormModel::textColor(const QString& outlet) const
{
    const int i = indexOf(outlet);
    return i >= 0 ? m_slots[size_t(i)].state.textColor : m_otherStates.value(outlet).textColor;
}

void FormModel::setTextColor(const QString& outlet, const QColor& color)
{
    const int i = indexOf(outlet);
    State& s = i >= 0 ? m_slots[size_t(i)].state : m_otherStates[outlet];
    if (s.textColor == color)
        return;
    s.textColor = color;
    emit controlStateChanged(outlet);
}

// ---- blank, load, store ----------------------------------------------------------------------

void FormModel::blank()
{
    // Values go in through the ordinary setters, so limits apply and controls that already show
    // their blank value emit nothing.
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const int row = int(i);
        const Field& f = m_fields[i];
        const Blank& b = f.blank;
        switch (b.kind) {
        // The control keeps what it shows, for instance a value carried over from the previous
        // record.
        case Blank::Kind::Keep:
            break;
        case Blank::Kind::Value:
            setValueAt(row, b.data);
            break;
        case Blank::Kind::Tag:
            selectTagAt(row, b.data.toInt());
            break;
        case Blank::Kind::Now: {
            const tav::Date now = tav::Date::fromDateTime(tav::now());
            setDateAt(row, !now.isNull(), now.timeIntervalSinceReferenceDate());
            break;
        }
        case Blank::Kind::DefaultsInteger: {
            // In 64 bits, then saturated: an extreme setting ("stop interval" x 6) never wraps,
            // and a field shows what it stores.
            const int n = tav::clampToInt(qint64(tav::UserDefaults::standard().integerForKey(b.key)) * b.factor);
            // A setting of 3 with the factor 6 gives 18: the text "18" in a text control, the item
            // tagged 18 in a pop-up, the number 18 elsewhere.
            if (isTextKind(f.kind))
                setTextAt(row, QString::number(n));
            else if (hasItems(f.kind))
                selectTagAt(row, n);
            else
                setValueAt(row, n);
            break;
        }
        case Blank::Kind::DefaultsText:
            setValueAt(row, controlText(tav::UserDefaults::standard().stringForKey(b.key)));
            break;
        case Blank::Kind::Localized:
            setValueAt(row, tav::localizedString(b.key, b.table));
            break;
        }
    }
    // Cleared at the end, so edits noted by listeners during the fill do not leave a blank form
    // marked as edited.
    m_edited = false;
}

// Finds the record field of each row by key once and reuses the result while records share the
// same field table. The list runs parallel to m_fields; a row without a conversion, a key or a
// matching field holds null and is skipped by load() and store().
const std::vector<const tav::Field*>& FormModel::recordFields(const tav::Record& record) const
{
    const tav::FieldTable* table = &record.fieldTable();
    // The table is recognised by its address, and the size check catches fields added to the form
    // since the last lookup.
    if (table != m_resolvedFor || m_recordFields.size() != m_fields.size()) {
        m_resolvedFor = table;
        m_recordFields.assign(m_fields.size(), nullptr);
        for (size_t i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].conversion != C::None && !m_fields[i].key.isEmpty())
                m_recordFields[i] = table->find(m_fields[i].key);
    }
    return m_recordFields;
}

// Fills the form through the setters by row, so only controls that differ from the record emit
// valueChanged. Rows without a record field keep their value.
void FormModel::load(const tav::Record& record)
{
    const std::vector<const tav::Field*>& fields = recordFields(record);
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const tav::Field* rf = fields[i];
        if (!rf)
            continue;
        const int row = int(i);
        switch (m_fields[i].conversion) {
        case C::None:
            break;
        case C::Text:
            // A nil text becomes an empty one here; TextKeepingNil below passes the null string on
            // so that store() can write it back.
            setTextAt(row, controlText(record.valueOfField(*rf).toString()));
            break;
        case C::TextKeepingNil:
            setTextAt(row, record.valueOfField(*rf).toString());
            break;
        case C::IntegerText:
            setTextAt(row, QString::number(record.valueOfField(*rf).toInt()));
            break;
        case C::FloatText:
            setTextAt(row, tav::shortestFloatText(record.valueOfField(*rf).toFloat()));
            break;
        case C::Integer:
            setNumberAt(row, record.valueOfField(*rf).toInt());
            break;
        case C::PopUpIndex:
            // Takes the record's number as a position, while store() writes the selected item's
            // tag, so tags and positions have to agree for this conversion.
            selectIndexAt(row, record.valueOfField(*rf).toInt());
            break;
        case C::PopUpTag:
            selectTagAt(row, record.valueOfField(*rf).toInt());
            break;
        case C::Date:
        case C::DateOrNil: {
            const tav::Date d = storedDate(record, *rf);
            // For a record without a date, the plain Date conversion leaves the picker on its
            // present instant, while DateOrNil clears it.
            if (!d.isNull())
                setDateAt(row, true, d.timeIntervalSinceReferenceDate());
            else if (m_fields[i].conversion == C::DateOrNil)
                setDateAt(row, false, 0);
            break;
        }
        case C::Image:
            setValueAt(row, record.valueOfField(*rf));
            break;
        }
    }
    m_edited = false;
}

// Writes each row with a record field from its slot. The conversion alone decides which slot
// member is read, so it has to suit the control's kind. The edited mark stays as it is.
void FormModel::store(tav::Record& record) const
{
    const std::vector<const tav::Field*>& fields = recordFields(record);
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const tav::Field* rf = fields[i];
        if (!rf)
            continue;
        const Slot& s = m_slots[i];
        QVariant v;
        switch (m_fields[i].conversion) {
        case C::None:
            continue;
        case C::Text: v = controlText(s.text); break;
        case C::TextKeepingNil: v = s.text; break;
        case C::IntegerText: v = tav::parseInt(s.text); break;
        case C::FloatText: v = tav::parseFloat(s.text); break;
        case C::Integer: v = s.number; break;
        case C::PopUpIndex:
        // An unmatched code kept by load() comes back here, so a record with a code outside the
        // list keeps it when saved.
        case C::PopUpTag: v = selectedTagAt(int(i)); break;
        case C::Date:
        case C::DateOrNil:
            // Without a date the variant stays invalid and is still handed to the record below;
            // the image case does the same.
            if (s.hasDate)
                v = QVariant::fromValue(tav::Date(s.seconds));
            break;
        case C::Image:
            if (!s.image.isNull())
                v = QVariant::fromValue(s.image);
            break;
        }
        record.setValueOfField(*rf, v);
    }
}
