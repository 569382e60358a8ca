#pragma once
// The edit form as a model. A document declares the form's table once: one row (Field) per
// control, saying its outlet, its kind, the record field it shows (its key, empty for a
// display-only control), the conversion between the two, its blank value, and for pop-ups and
// radio groups their items. The form then holds every control's value as the control would
// (texts as text, pop-ups and radio groups as an item table with a selected index, check boxes
// 0/1, sliders an integer, pickers an instant, level indicators their maximum, value and
// ticks, image views a tav::ImageData) and each control's enabled and hidden state.
//
// From the table alone: blank() gives every control its blank value, load() shows a record,
// store() writes the form into a record. A form with specials (the logbook's DiveForm)
// subclasses FormModel, overrides blank() and load() and calls them first, then writes only
// what the table cannot say.
//
// Windows bind each control to the row of its objectName (FormBinder): they show value() and
// write the user's edits back with userSetValue(). The document fills the form with setValue(),
// setText(), selectTag()..., which are not user edits; userEdited() and isEdited() tell it that
// the form no longer shows exactly what it was filled with.
#include "platform/archive/ArchiveValues.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace tav {
class Record;
class FieldTable;
struct Field;
} // namespace tav

class FormModel : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Text,     // text field: a QString
        Combo,    // combo box: a QString, offered items from a list
        TextView, // multi-line text: a QString
        Label,    // display-only text: a QString (a lone "\r" is a line break)
        Box,      // titled box: its title as the text
        PopUp,    // pop-up button: items (title, tag) and the selected index, -1 for none
        Radio,    // radio group: items (title, tag) and the selected index, -1 for none
        Check,    // check box or switch: 0 or 1
        Integer,  // slider, stepper: an int, kept within minimum..maximum when maximum > minimum
        Date,     // date picker: an instant (seconds since 2001-01-01 00:00 UTC) or none
        Time,     // time-of-day picker: an instant, of which only the time shows
        Level,    // level indicator: maximum, value and tick marks
        Button,   // a button: only its enabled and hidden states
        Image,    // image view: a tav::ImageData (the picture file's own bytes), null for none
    };

    // How a row's control shows its record field, and how the record takes it back.
    enum class Conversion {
        None,           // not stored (no record field)
        Text,           // a string field; nil shows as "", the text is stored (never nil)
        TextKeepingNil, // a string field as it is: nil shows as nil and is stored back as nil
        IntegerText,    // an int field shown as its number; stored as the text's integer value
        FloatText,      // a float field shown in its shortest text; stored as the text's float value
        Integer,        // an int field as the control's integer (slider; check box 0/1)
        PopUpIndex,     // an int field selecting the item at that index; stored as the selected tag
        PopUpTag,       // an int field selecting the item with that tag; stored as the selected tag
        Date,           // a date field as the picker's instant; nil leaves the picker as it was
        DateOrNil,      // a date field; nil empties the picker, and an empty picker stores nil
        Image,          // an image field as the view's picture, bytes unchanged both ways
    };

    // A row's blank value (blank()).
    struct Blank {
        enum class Kind {
            Keep,            // blank() leaves the control as it is
            Value,           // `data`, as setValue() takes it (a text, an index, an int, a date)
            Tag,             // pop-ups and radio groups: the item whose tag is `data`
            Now,             // pickers: the current date and time (tav::now())
            DefaultsInteger, // the integer the user-defaults key `key` holds, times `factor`: as
                             // a number's text in text controls, a tag in pop-ups, else the value
            DefaultsText,    // the text the user-defaults key `key` holds
            Localized,       // the text of `key` in the string table `table`
        };
        Kind kind = Kind::Keep;
        QVariant data{};
        QString key{};
        QString table{};
        int factor = 1;

        static Blank keep() { return {}; }
        static Blank value(const QVariant& v) { return {Kind::Value, v, {}, {}, 1}; }
        static Blank text(const QString& t); // never a null text
        static Blank tag(int tag) { return {Kind::Tag, tag, {}, {}, 1}; }
        static Blank now() { return {Kind::Now, {}, {}, {}, 1}; }
        static Blank defaultsInteger(const QString& key, int factor = 1) { return {Kind::DefaultsInteger, {}, key, {}, factor}; }
        static Blank defaultsText(const QString& key) { return {Kind::DefaultsText, {}, key, {}, 1}; }
        static Blank localized(const QString& key, const QString& table) { return {Kind::Localized, {}, key, table, 1}; }
    };

    struct Item {
        QString title{};
        int tag = 0;
    };

    // One row of the table.
    struct Field {
        QString outlet{};
        Kind kind = Kind::Text;
        QString key{};                      // the record field shown; empty: none
        Conversion conversion = Conversion::None;
        Blank blank{};
        QList<Item> items{};                // pop-ups, radio groups; a combo box's fixed list
        int minimum = 0, maximum = 0;       // Integer
        // Pop-ups and radio groups: a code that no item carries stays the value (nothing is
        // selected, selectedTag() gives the code), so a record holding it is stored back
        // unchanged. Otherwise no selection reads as tag -1.
        bool keepsUnmatchedCode = false;
    };

    struct Level {
        double maximum = 0, value = 0;
        int ticks = 0;
        friend bool operator==(const Level&, const Level&) = default;
    };

    explicit FormModel(QObject* parent = nullptr);
    ~FormModel() override;

    // ---- the table ------------------------------------------------------------------------
    // Adds rows, each control at its initial value; an outlet already declared is skipped.
    void addField(const Field& field);
    void addFields(const std::vector<Field>& fields);
    // A row of a table written as a list: `outlet` shows the record field `key` (empty: none)
    // through `conversion`, and blank() gives it `blank`.
    static Field row(const char* outlet, Kind kind, const char* key, Conversion conversion, const Blank& blank);
    bool hasField(const QString& outlet) const { return indexOf(outlet) >= 0; }
    const Field* field(const QString& outlet) const;
    const std::vector<Field>& fields() const { return m_fields; }
    Kind kind(const QString& outlet) const;

    // ---- blank, load, store ---------------------------------------------------------------
    // Every row to its blank value; the form is then not edited.
    virtual void blank();
    // Every row with a record field from `record`, through its conversion; the form is then
    // not edited. A key the record does not have is skipped.
    virtual void load(const tav::Record& record);
    // Every row with a record field into `record`, through its conversion.
    void store(tav::Record& record) const;

    // ---- values ---------------------------------------------------------------------------
    // The value as the control holds it: a QString (texts), the selected index (pop-ups, radio
    // groups), an int (check boxes, sliders), a QDateTime (pickers; invalid when empty), the
    // value of a level indicator.
    QVariant value(const QString& outlet) const;
    // A programmatic change: not a user edit.
    void setValue(const QString& outlet, const QVariant& v);
    // A change the user made in a control: when it changes the value, the form is edited and
    // userEdited() is emitted.
    void userSetValue(const QString& outlet, const QVariant& v);

    // The text of texts, labels and boxes; the selected title of pop-ups and radio groups; the
    // number of check boxes and sliders. Setting it on a check box or slider sets its number.
    QString text(const QString& outlet) const;
    void setText(const QString& outlet, const QString& text);
    void setInt(const QString& outlet, int v);
    // value() as an int (a pop-up's selected index).
    int integer(const QString& outlet) const { return value(outlet).toInt(); }
    // The platform's readings of a control: a pop-up's or radio group's tag, a check box's
    // state, a slider's value, a text's number.
    int intValue(const QString& outlet) const;
    double doubleValue(const QString& outlet) const;
    float floatValue(const QString& outlet) const;

    // Pop-ups and radio groups.
    QList<Item> items(const QString& outlet) const;
    int selectedIndex(const QString& outlet) const;
    void selectIndex(const QString& outlet, int index); // out of range: no selection
    int selectedTag(const QString& outlet) const;
    void selectTag(const QString& outlet, int tag);
    QString selectedTitle(const QString& outlet) const;

    // Check boxes.
    int state(const QString& outlet) const;
    void setState(const QString& outlet, int on);

    // Pickers: the instant, or the seconds since 2001-01-01 00:00 UTC (0 when empty).
    QDateTime date(const QString& outlet) const { return value(outlet).toDateTime(); }
    double dateSeconds(const QString& outlet) const;
    void setDateSeconds(const QString& outlet, double seconds);

    // Image views: the picture's bytes (null: none). value() holds it as a tav::ImageData too.
    tav::ImageData image(const QString& outlet) const;
    void setImage(const QString& outlet, const tav::ImageData& image);

    // Level indicators.
    Level level(const QString& outlet) const;
    void setLevel(const QString& outlet, double maximum, double value, int ticks);

    // Enabled and hidden states: every control starts enabled and shown. Controls that are not
    // rows (buttons of the layout) can be given states too.
    bool isEnabled(const QString& outlet) const;
    void setEnabled(const QString& outlet, bool enabled);
    bool isHidden(const QString& outlet) const;
    void setHidden(const QString& outlet, bool hidden);
    // A control's text colour (a warning in red); invalid, the default: the layout's.
    QColor textColor(const QString& outlet) const;
    void setTextColor(const QString& outlet, const QColor& color);

    // Asks the window to give a control the keyboard focus (and select its text).
    void requestFocus(const QString& outlet, bool selectAll = true);

    // Holds the change signals while many programmatic changes run (an import fills and builds
    // every dive through the form): valueChanged, controlStateChanged and focusRequested wait,
    // and when the outermost hold ends each control that changed is announced once and the
    // last focus request passed on, so a window shows the end state without following each step.
    void holdChangeSignals();
    void releaseChangeSignals();

    // Whether the user changed the form since it was blanked or loaded (or setEdited(false)).
    bool isEdited() const { return m_edited; }
    void setEdited(bool edited) { m_edited = edited; }
    // A user's edit made outside userSetValue (an action of the form, the profile editor).
    void noteUserEdit(const QString& outlet = QString());

signals:
    void valueChanged(const QString& outlet);
    void controlStateChanged(const QString& outlet); // enabled, hidden or text colour
    void userEdited(const QString& outlet);
    void focusRequested(const QString& outlet, bool selectAll);

private:
    struct State {
        bool enabled = true;
        bool hidden = false;
        QColor textColor;
    };
    // A row's value, as its kind holds it.
    struct Slot {
        QString text;         // texts, labels, box titles
        int number = 0;       // the selected index (-1: none), a check box's state, a slider's value
        int unmatchedTag = 0; // pop-ups keeping an unmatched code: that code
        double seconds = 0;   // pickers
        bool hasDate = false;
        Level level;
        tav::ImageData image; // image views
        State state;
    };
    int indexOf(const QString& outlet) const { return m_index.value(outlet, -1); }
    int rowOf(const QString& outlet) const; // warns for an unknown outlet
    bool setValueAt(int row, const QVariant& v);
    bool setTextAt(int row, const QString& text);
    bool selectIndexAt(int row, int index);
    bool selectTagAt(int row, int tag);
    // Selects item `index` (-1: none); with none selected, a row keeping unmatched codes keeps `code`.
    bool selectAt(int row, int index, int code);
    bool setNumberAt(int row, int v);
    bool setDateAt(int row, bool has, double seconds);
    bool setImageAt(int row, const tav::ImageData& image);
    int selectedTagAt(int row) const;
    void changed(int row);
    void stateChanged(const QString& outlet);
    const std::vector<const tav::Field*>& recordFields(const tav::Record& record) const;

    std::vector<Field> m_fields;
    std::vector<Slot> m_slots;
    QHash<QString, int> m_index;
    QHash<QString, State> m_otherStates; // controls that are not rows
    bool m_edited = false;
    // While held: the rows whose value changed, the controls whose states changed, the last
    // focus request.
    int m_holds = 0;
    std::vector<bool> m_valueWaits, m_stateWaits;
    QStringList m_statesWaiting;
    QString m_focusWaiting;
    bool m_focusSelectsAll = true;
    mutable const tav::FieldTable* m_resolvedFor = nullptr;
    mutable std::vector<const tav::Field*> m_recordFields;
};
