/*
 * Keeps an ordered list of shared records, a row selection and an edit form in step while the user
 * works on them. A new selection passes through replaceSelection() to the selection handler, which
 * sets m_currentIndex and has editFields() load that row into the form. Storing goes the other
 * way: recordFromForm() builds a fresh record, which then takes a place in the array. The
 * selection is kept as row numbers, so code that changes the array must also see to the selection;
 * the form's source is a weak pointer to the record itself. updateUI() recomputes the label and
 * buttons, or postpones most of that while a Batch is open.
 */
#include "application/ListDocument.h"

#include "platform/archive/Record.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Alerts.h"
#include "platform/documents/Clock.h"
#include "platform/documents/PrintSettings.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <QDateTime>
#include <QFileDevice>
#include <QMetaObject>
#include <algorithm>

namespace {
const QString kMain = QStringLiteral("Main");
const QString kAlertFallback = QStringLiteral("\r\rerror ! ");

} // namespace


ListDocument::~ListDocument() = default;

ListDocument::ListDocument(Names names, QObject* parent) : ListDocument(std::move(names), nullptr, parent) {}

ListDocument::ListDocument(Names names, FormModel* form, QObject* parent)
    : tav::Document(parent), m_names(std::move(names)), m_form(form ? form : new FormModel)
{
    // The Qt parent link gives the document ownership of the form, including one handed in by a
    // subclass.
    m_form->setParent(this);
    setFileType(typeName());
}

// Kept out of the constructor because blankFormValues() and updateUI() are virtual: called from
// there, they would run this class's versions instead of the subclass's.
void ListDocument::setUp()
{
    fillingForm([this] { blankFormValues(); });
    updateUI();
}

QString ListDocument::typeName() const
{
    return m_names.typeCheck == Names::TypeCheck::Localized ? tav::localizedString(m_names.typeName, kMain)
                                                             : m_names.typeName;
}

QString ListDocument::tr2(const QString& key, const QString& fallback) const
{
    return tav::localizedString(key, m_names.stringTable, fallback);
}

// ---- records and selection -----------------------------------------------------------------

ListDocument::RecordPtr ListDocument::recordAt(int row) const
{
    return (row >= 0 && row < count()) ? m_records[size_t(row)] : nullptr;
}

void ListDocument::setRecords(std::vector<RecordPtr> records)
{
    m_records = std::move(records);
    // Nulls are dropped so that a null from recordAt() can mean a row outside the array.
    m_records.erase(std::remove(m_records.begin(), m_records.end(), nullptr), m_records.end());
    m_selection.clear();
    m_currentIndex = -1;
    setFormSource(nullptr);
    emit recordsChanged();
    emit selectionChangedByDocument();
    updateUI();
}

int ListDocument::selectedRow() const
{
    if (m_selection.isEmpty())
        return -1;
    // m_lastSelected is not reset everywhere the selection is cleared, so it counts only if it is
    // still a selected row. With rows 1, 3, 5 selected, a last row of 3 gives 3, while a leftover
    // 4 gives 5.
    return m_selection.contains(m_lastSelected) ? m_lastSelected : m_selection.last();
}

void ListDocument::appendImportedRecords(std::vector<RecordPtr> records)
{
    bool added = false;
    for (RecordPtr& r : records) {
        if (r) {
            m_records.push_back(std::move(r));
            added = true;
        }
    }
    setFormSource(nullptr);
    if (added)
        markChanged();
    if (!inBatch())
        emit recordsReloaded();
    updateUI();
}

ListDocument::Batch::Batch(ListDocument& document) : m_document(&document)
{
    // Only the outermost batch holds the form's signals; a nested one just raises the count.
    if (document.m_batches++ == 0)
        document.m_form->holdChangeSignals();
}

ListDocument::Batch::~Batch()
{
    ListDocument* d = m_document.data();
    // The pointer is null if the document was destroyed during the batch; then there is nothing to
    // refresh or release.
    if (!d || --d->m_batches > 0)
        return;
    // The count is already zero here, so updateUI() does its full work. The form's signals are
    // released after it, so that the changes made by this last refresh are still covered by the
    // hold.
    if (std::exchange(d->m_refreshWaits, false))
        d->updateUI();
    d->m_form->releaseChangeSignals();
}

bool ListDocument::setCellValue(int row, const QString& column, const QVariant& value)
{
    const RecordPtr r = recordAt(row);
    // The write comes last in the test, so a bad row or a locked column leaves the record
    // untouched.
    if (!r || !isColumnEditable(column) || !r->setValueForKey(column, value))
        return false;
    markChanged();
    // editFields() reads the row at m_currentIndex, not the form's source, so both must be this
    // record for the reload to show the right one.
    if (r == formSource() && r == currentRecord())
        editFields();
    updateUI();
    return true;
}

void ListDocument::setSelectedRows(QList<int> rows, int lastRow)
{
    replaceSelection(std::move(rows), lastRow, true);
}

void ListDocument::replaceSelection(QList<int> rows, int lastRow, bool notify)
{
    // Filter, sort, then remove repeats: std::unique drops only neighbours, so it needs sorted
    // rows. With 5 records, rows 4, 1, 4, 9 and last row 9 become 1, 4 with last row 4. Deletion
    // relies on this ascending order without repeats.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= count(); }),
               rows.end());
    if (!std::is_sorted(rows.begin(), rows.end())) // rows that follow a sort come in order
        std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (!rows.contains(lastRow))
        lastRow = rows.isEmpty() ? -1 : rows.last();
    // Compared with selectedRow() rather than m_lastSelected, which may be out of date. This early
    // return also stops the handler from reloading the form when the same row is selected again.
    if (rows == m_selection && lastRow == selectedRow())
        return;
    m_selection = rows;
    m_lastSelected = lastRow;
    emit selectionChangedByDocument();
    noteStateChanged();
    if (notify)
        changementSelectionMaTableView();
}

void ListDocument::setFormSource(const RecordPtr& r)
{
    // The weak pointer does not keep a removed record alive; once the last owner lets go,
    // formSource() gives null. A newly tied form holds no user edits yet, hence the reset.
    m_formSource = r;
    m_form->setEdited(false);
}

bool ListDocument::storeFormIfEdited()
{
    const RecordPtr selected = recordAt(selectedRow());
    if (!selected || !isFormEdited() || formSource() != selected)
        return false;
    updateRecord();
    return true;
}

// ---- selection handler, click, edit window, pages ------------------------------------------

void ListDocument::changementSelectionMaTableView()
{
    m_currentIndex = selectedRow();
    // With no row selected the form is left as it is, which lets callers deselect without losing
    // what it shows.
    if (m_currentIndex == -1)
        return;
    editFields();
    updateUI();
}

void ListDocument::handleClick()
{
    changementSelectionMaTableView();
}

void ListDocument::openEditWindow()
{
    emit editWindowRequested();
    m_currentIndex = selectedRow();
    if (m_currentIndex != -1)
        editFields();
}

void ListDocument::closeEditWindow()
{
    storeFormIfEdited();
    emit editWindowCloseRequested();
}

void ListDocument::goView(int page)
{
    if (page < 1 || page > m_names.pageCount)
        return;
    m_currentPage = page;
    emit pageRequested(page);
    updateUI();
}

// ---- form ----------------------------------------------------------------------------------

void ListDocument::blankFields()
{
    fillingForm([this] { blankFormValues(); });
    setFormSource(nullptr);
    // Deselecting reaches the handler with no row, so the form stays blank.
    if (m_names.blankFieldsDeselects)
        deselectAll();
}

void ListDocument::editFields()
{
    const RecordPtr r = recordAt(m_currentIndex);
    if (!r)
        return;
    // fillingForm() puts back the former edited flag; setFormSource() then clears it, because the
    // form now matches the record.
    fillingForm([&] { recordToForm(*r); });
    setFormSource(r);
}

ListDocument::RecordPtr ListDocument::recordFromForm()
{
    // A missing class, a missing creator or an object that is not a tav::Record all end in null,
    // which the callers take as nothing to store.
    if (!m_names.recordClass || !m_names.recordClass->create)
        return nullptr;
    auto record = std::dynamic_pointer_cast<tav::Record>(m_names.recordClass->create());
    if (record)
        m_form->store(*record);
    return record;
}

// ---- list operations -----------------------------------------------------------------------

void ListDocument::newRecord()
{
    blankFields();
    emit editWindowRequested();
    updateUI();
}

void ListDocument::addRecord()
{
    RecordPtr r = recordFromForm();
    if (!r)
        return;
    m_records.push_back(r);
    markChanged();
    // The table is told to reload before the new row is selected and scrolled to, so that the row
    // exists there by then.
    emit recordsReloaded();
    const int last = count() - 1;
    selectRow(last);
    emit scrollToRowRequested(last);
    updateUI();
    blankFields();
    // If blankFields() left the row selected, selecting it again changes nothing and the form
    // stays blank. If blankFieldsDeselects is set, the row is newly selected here, so the handler
    // loads the new card into the form before the row is deselected.
    if (m_names.addEndsWithRowSelector)
        selectLast(last, false);
}

void ListDocument::storeFormAtSelectedRow(bool insert)
{
    const int row = selectedRow();
    if (row < 0)
        return;
    RecordPtr r = recordFromForm();
    if (!r)
        return;
    // The selected row number stays the same and points at the stored record either way. With A,
    // B, C and row 1 selected, Insert of X gives A, X, B, C and Update gives A, X, C. Update swaps
    // in a new object, so other holders of the old record keep its old values.
    if (insert)
        m_records.insert(m_records.begin() + row, r);
    else
        m_records[size_t(row)] = r;
    markChanged();
    // The form now shows the record just stored.
    setFormSource(r);
    updateUI();
}

void ListDocument::insertRecord()
{
    storeFormAtSelectedRow(true);
}

void ListDocument::updateRecord()
{
    storeFormAtSelectedRow(false);
}

void ListDocument::deleteRecords()
{
    if (m_selection.isEmpty())
        return;
    tav::beep();
    tav::AlertRequest alert;
    alert.message = tav::localizedString(m_names.texts.erase, kMain, kAlertFallback);
    alert.buttons = {QStringLiteral("OK"), tav::localizedString(QStringLiteral("Cancel"), kMain, kAlertFallback)};
    // Button 0 is OK; any other answer leaves the list untouched.
    if (tav::runAlert(alert) != 0)
        return;
    const QList<int> rows = m_selection;
    // Going from the highest row down keeps the remaining row numbers valid: for rows 1 and 3,
    // removing 1 first would shift the old row 3 to 2.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        m_records.erase(m_records.begin() + *it);
    // Cleared before the signals, since the old numbers now mean other records or lie past the
    // end.
    m_selection.clear();
    emit recordsReloaded();
    emit selectionChangedByDocument();
    changementSelectionMaTableView();
    markChanged();
    if (m_names.deleteBlanksForm)
        blankFields();
    updateUI();
}

void ListDocument::previousRecord()
{
    // Must come before the selection moves: the edits are stored into the selected row.
    storeFormIfEdited();
    const int row = selectedRow();
    if (row < 1)
        return;
    m_currentIndex = row - 1;
    selectLast(m_currentIndex, true);
    editFields();
    updateUI();
}

void ListDocument::nextRecord()
{
    storeFormIfEdited();
    const int row = selectedRow();
    // Covers both no selection and the last row: with 3 records, row 2 stops here because 2 + 1
    // reaches the count.
    if (row < 0 || row + 1 >= count())
        return;
    m_currentIndex = row + 1;
    selectLast(m_currentIndex, true);
    editFields();
    updateUI();
}

void ListDocument::selectLast(int index, bool selected)
{
    emit recordsReloaded();
    if (index < 0 || index >= count())
        return;
    selectRow(index);
    emit scrollToRowRequested(index);
    // Even when the row is to end deselected, it is selected first, so the scroll request is sent
    // and the handler can run for it.
    if (!selected)
        deselectAll();
}

// ---- table ---------------------------------------------------------------------------------

QVariant ListDocument::recordCellValue(const tav::Record& record, const QString& column) const
{
    return record.valueForKey(column);
}

QColor ListDocument::recordCellTextColor(const tav::Record&, const QString&) const
{
    return {};
}

QString ListDocument::cellText(int row, const QString& column) const
{
    const RecordPtr r = recordAt(row);
    if (!r)
        return {};
    const QVariant v = recordCellValue(*r, column);
    // Flag columns are tested before the value's type, so 1, 1.0 and the text "1" show the mark,
    // while 0.5, 2 or no value leave the cell empty.
    if (m_names.table.flagColumns.contains(column))
        return flagCellText(v.toDouble() == 1.0); // exactly 1
    if (v.typeId() == QMetaType::QDateTime && m_names.table.timeColumns.contains(column))
        return v.toDateTime().toLocalTime().toString(QStringLiteral("HH:mm"));
    switch (v.typeId()) {
    // Floats have their own case because widening shows digits nobody entered: 0.1f as a double is
    // 0.10000000149011612.
    case QMetaType::Float:
        return tav::shortestFloatText(v.toFloat());
    case QMetaType::Double:
        return tav::shortestDoubleText(v.toDouble());
    case QMetaType::QDateTime:
        return dayText(v.toDateTime());
    default:
        return v.toString();
    }
}

std::optional<tav::CellLevel> ListDocument::cellLevel(int row, const QString& column) const
{
    const RecordPtr r = recordAt(row);
    return r ? recordCellLevel(*r, column) : std::nullopt;
}

QString ListDocument::flagCellText(bool set)
{
    return set ? tav::localizedString(QStringLiteral("Check"), kMain, QStringLiteral("N/A")) : QString();
}

QColor ListDocument::cellColor(int row, const QString& column) const
{
    const RecordPtr r = recordAt(row);
    return r ? recordCellTextColor(*r, column) : QColor();
}

// ---- refresh -------------------------------------------------------------------------------

void ListDocument::updateUI()
{
    if (inBatch()) {
        refreshStoredValues();
        // Tells the end of the outermost batch that a full refresh is owed.
        m_refreshWaits = true;
        return;
    }
    const int n = count();
    const Names::Texts& t = m_names.texts;
    // Zero records take the plural format too, with 0 as its number.
    m_countLabel = n == 1 ? tav::localizedString(t.oneCard, t.countTable, kAlertFallback)
                          : tav::format(tav::localizedString(t.cards, t.countTable, kAlertFallback), n);
    const Navigation buttons = navigation(n, selectedRow());
    m_prevEnabled = buttons.previous;
    m_nextEnabled = buttons.next;
    showNavigation(*m_form, m_names.pageCount, buttons);
    refreshExtras();
    emit recordsReloaded();
    emit refreshed();
    noteStateChanged();
}

ListDocument::Navigation ListDocument::navigation(int count, int selectedRow)
{
    // With 3 records, row 0 gives next only, row 1 both, row 2 previous only; row -1 gives
    // neither.
    return {selectedRow >= 1, count > 0 && selectedRow >= 0 && selectedRow < count - 1};
}

void ListDocument::showNavigation(FormModel& form, int pageCount, Navigation states)
{
    for (int p = 1; p <= pageCount; ++p) {
        form.setEnabled(QStringLiteral("prevButton_%1").arg(p), states.previous);
        form.setEnabled(QStringLiteral("nextButton_%1").arg(p), states.next);
    }
}

// ---- pick-list combo boxes -----------------------------------------------------------------

bool ListDocument::addItemToComboBox(const QString& word, QStringList& list, const QString& message)
{
    tav::beep();
    tav::AlertRequest alert;
    alert.message = message.isEmpty()
        ? tav::format(tav::localizedFormat(QStringLiteral("Add item to ComboBox"), kMain, QStringLiteral("%@"),
                                           kAlertFallback),
                      word)
        : message;
    alert.buttons = {tav::localizedString(QStringLiteral("Yes"), kMain),
                     tav::localizedString(QStringLiteral("No"), kMain, kAlertFallback)};
    if (tav::runAlert(alert) != 0)
        return false;
    list.append(word);
    return true;
}

bool ListDocument::isNewComboWord(const QString& text, const QStringList& list)
{
    // The view trims without copying the text. Only U+0020 is removed, so a lone tab still counts
    // as a word.
    QStringView trimmed = text;
    while (trimmed.startsWith(QLatin1Char(' ')))
        trimmed = trimmed.mid(1);
    while (trimmed.endsWith(QLatin1Char(' ')))
        trimmed.chop(1);
    // The list is searched for the untrimmed text, so "Air " counts as new even when "Air" is
    // listed.
    return !trimmed.isEmpty() && !list.contains(text);
}

bool ListDocument::endEditingComboRule(const QString& text, QStringList& list, const QString& key,
                                       const QString& message)
{
    if (!isNewComboWord(text, list))
        return false;
    addItemToComboBox(text, list, message);
    // This order goes by character code, not by the user's language: "Zinc" comes before "air".
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
    tav::UserDefaults::standard().setObject(key, list);
    return true;
}
