// The logbook as the dive table's data source, its find and the confirmation of its pick-list
// combo boxes. The rules themselves are in logbook/DiveTable.h.
#include "logbook/Carnet.h"

#include "logbook/DiveForm.h"
#include "logbook/DiveTable.h"
#include "platform/documents/Alerts.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

#include <QFont>
#include <QHash>
#include <QIcon>

// ---- cells -----------------------------------------------------------------------------------

QVariant Carnet::recordCellValue(const tav::Record& record, const QString& column) const
{
    // The cast is unchecked, so each record given to this document has to be a Plongee.
    const auto& dive = static_cast<const Plongee&>(record);
    // The time column is formatted here, ahead of the general cell rules: the stored time is
    // turned into local time and cut to hours and minutes. An invalid time gives a null value, so
    // the cell has nothing to show.
    if (column == QLatin1String("heure")) {
        const QDateTime t = dive.heure().toDateTime();
        return t.isValid() ? QVariant(t.toLocalTime().toString(QStringLiteral("HH:mm"))) : QVariant();
    }
    return logbook::cellValue(dive, column, logbook::DiveTablePrefs::read());
}

namespace {
logbook::CellLook lookOf(const PlongeePtr& dive, const QString& column)
{
    // A row without a dive gets the default look, so the colour and font methods need no null test
    // of their own.
    return dive ? logbook::cellLook(*dive, column, logbook::DiveTablePrefs::read()) : logbook::CellLook();
}
} // namespace

QColor Carnet::cellTextColor(int row, const QString& column) const
{
    return lookOf(diveAt(row), column).text;
}

QColor Carnet::cellBackgroundColor(int row, const QString& column) const
{
    return lookOf(diveAt(row), column).background;
}

std::optional<QFont> Carnet::cellFont(int row, const QString& column) const
{
    if (!lookOf(diveAt(row), column).bold)
        return std::nullopt;
    QFont bold;
    bold.setBold(true);
    return bold;
}

QVariant Carnet::cellDecoration(int row, const QString& column) const
{
    const PlongeePtr dive = diveAt(row);
    const QString name = dive ? logbook::cellPicture(*dive, column) : QString();
    if (name.isEmpty())
        return {};
    // Five pictures, loaded once.
    static QHash<QString, QIcon> icons;
    // The icons are kept by picture name and shared by all logbooks; a name met for the first time
    // adds its icon.
    auto it = icons.find(name);
    if (it == icons.end())
        it = icons.insert(name, QIcon(QStringLiteral(":/images/%1.svg").arg(name)));
    return *it;
}

bool Carnet::setCellValue(int row, const QString& column, const QVariant& value)
{
    PlongeePtr dive = diveAt(row);
    // The row is read again after the form is stored, so the edit goes to the dive the row holds
    // by then. The source test comes first: pending edits of another dive stay in the form
    // untouched.
    if (!dive || !isColumnEditable(column))
        return false;
    // The form's pending edits of this dive are stored first, so neither edit is lost.
    if (formSource() == dive && storeFormIfEdited())
        dive = diveAt(row);
    if (!dive || !logbook::setCellValue(*dive, column, value))
        return false;
    markChanged();
    // The form is reloaded only when its source and the current record are both this dive;
    // otherwise it would lose sight of what it is showing.
    if (formSource() == dive && currentRecord() == dive) {
        editFields();
        updateUI();
    }
    return true;
}

bool Carnet::isColumnEditable(const QString& column) const
{
    // A column name that is not in the dive table's description gives null here and counts as
    // read-only.
    const logbook::DiveColumn* c = logbook::diveColumn(column);
    return c && c->editable;
}

// ---- find ------------------------------------------------------------------------------------

void Carnet::findTextWithField(const QString& key)
{
    // The old selection goes first, so a search that finds nothing leaves no row selected. The
    // count text is still sent then, for zero dives.
    deselectAll();
    const QList<int> rows = logbook::findDives(dives(), key, m_searchText);
    if (!rows.isEmpty())
        setSelectedRows(rows, rows.last());
    m_foundDivesText = logbook::foundDivesText(int(rows.size()));
    emit foundDivesTextChanged(m_foundDivesText);
}

// ---- pick-list combo boxes -------------------------------------------------------------------

QString Carnet::comboAlertMessage(const QString& word)
{
    // The word takes the place of %@ in the translated sentence. The fallback is %@ alone, which
    // makes the message just the word.
    return tav::format(
        tav::localizedFormat(QStringLiteral("Add item to ComboBox"), QStringLiteral("Main"), QStringLiteral("%@")), word);
}

bool Carnet::addItemFromComboBox(const QString& word, QStringList& list)
{
    return addItemToComboBox(word, list, comboAlertMessage(word));
}
