#pragma once
// The dive table's rules, without a window: its fifteen columns, what each cell shows (texts
// and pictures), how it is coloured and set in bold from the preferences, what an in-place edit
// stores, the column show/hide rule, and the find over one text field of the dives.
//
// Every cell is computed from its dive and from the preferences read when it is asked for, so a
// preference change shows at the table's next display. Each cell's look starts from a clean
// base (regular font, no background, the table's text colour) before the rules apply: nothing
// carries over from one cell to the next.
#include "logbook/Plongee.h"
#include "platform/documents/TableDataSource.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace logbook {

// ---- columns ---------------------------------------------------------------------------------

struct DiveColumn {
    const char* visibilityKey; // the user-defaults switch ("column numero")
    const char* identifier;    // the Plongee field shown ("noPlongee")
    bool editable;             // in-place edits allowed
    bool picture;              // shows a picture, no text
};
// The fifteen columns in table order (the order of the visibility keys).
const QList<DiveColumn>& diveColumns();
const DiveColumn* diveColumn(const QString& identifier); // null for another identifier

// ---- preferences -----------------------------------------------------------------------------

// The preferences the cells read, taken at one moment. Colours are read only when their
// switch is on (they are unused otherwise).
struct DiveTablePrefs {
    bool displayUnits = false;
    bool usUnits = false;
    bool foreignInColor = false;
    QString countryCode;        // the user's own country
    QColor foreignColor;
    bool mixInColor = false;
    bool nocturnesInColor = false;
    int colouredTheme = 0;      // 0 lieu, 1 site, any other visibilite
    bool colorItem = false;
    QVariant colouredText;      // as stored: a text, or a number
    bool lowTemperatureInColor = false;
    int lowTemperatureValue = 0;
    QColor lowTemperatureColor;
    bool depthTimeInColor = false;
    QColor depthColor;
    QColor timeColor;

    // The standard user defaults now.
    static DiveTablePrefs read();
};

// ---- cell contents ---------------------------------------------------------------------------

// The cell's value: a text, or the dive's raw value (a number, a text or a date) where the
// rules leave it; an invalid QVariant for the picture columns (see cellPicture).
QVariant cellValue(const Plongee& dive, const QString& column, const DiveTablePrefs& prefs);
// The name of the picture of a picture cell ("coeur", "epave"), empty for none.
QString cellPicture(const Plongee& dive, const QString& column);
// The gas column's text; invalid for a gas code outside 0..5 (the cell then shows the code).
QVariant gasText(const Plongee& dive);
// The setpoint text of a ppO2 code ("1,4 bar"; "..." for an unknown code).
QString setpointText(int ppO2Code);

// ---- cell looks ------------------------------------------------------------------------------

// Invalid colours mean the table's own (no background, the default text colour).
struct CellLook {
    bool bold = false;
    QColor background;
    QColor text;
    bool operator==(const CellLook& o) const { return bold == o.bold && background == o.background && text == o.text; }
};
CellLook cellLook(const Plongee& dive, const QString& column, const DiveTablePrefs& prefs);

// The fixed colours of the rules.
QColor tableGreen();     // 0, 0.7, 0
QColor tableDarkBrown(); // 0.4, 0.2, 0
QColor tableNightBlue(); // 0, 0, 0.3
QColor tableBrown();     // 0.6, 0.4, 0.2
QColor tableGray();      // 0.5
QColor tableYellow();    // 1, 1, 0

// ---- in-place edits --------------------------------------------------------------------------

// Stores an edited cell into the dive's field named `column` (text converted to the field's
// number type by the platform's rule, "12abc" giving 12). A text with no leading number leaves
// a number field as it was; dates and series are not edited. Returns whether the dive changed.
bool setCellValue(Plongee& dive, const QString& column, const QVariant& value);
// Whether `text` begins with a number by the platform's rule (blanks, a sign, digits; with
// `fraction`, also a decimal point followed by digits).
bool hasLeadingNumber(const QString& text, bool fraction);

// ---- showing and hiding columns --------------------------------------------------------------

// The column rule of one logbook: `_cols` keeps the table's full column list, taken at the first
// call, so hidden columns can be put back at their place.
class DiveTableColumns {
public:
    // Brings the model's columns in line with the fifteen visibility switches.
    void displayColumnsInTableView(tav::DataSourceTableModel& model);
    // Hides or shows one column; showing puts it back at its position in `_cols`, or last when
    // the table has fewer columns than that.
    void setColumnVisible(tav::DataSourceTableModel& model, const QString& identifier, bool visible);
    QStringList colsIdentifiers() const;

private:
    QList<tav::TableColumn> _cols;
    bool m_taken = false;
};

// ---- find ------------------------------------------------------------------------------------

// The rows of the dives whose text field `key` contains `text`, case-insensitive, in list
// order. An empty text and an empty field never match.
QList<int> findDives(const std::vector<PlongeePtr>& dives, const QString& key, const QString& text);
// "One dive found" for one match, else "Found dives" with the count.
QString foundDivesText(int count);

} // namespace logbook
