#pragma once
// The edit form as a model: one value per control, keyed by the control's outlet name,
// held as the control would hold it (a text field's text, a pop-up's selected index, a
// slider's or switch's integer, a date picker's date, a text view's text).
//
// Windows bind each control to the field of its objectName: they show value() and write the
// user's edits back with userSetValue(). The document fills the form with setValue(), which
// is not a user edit; userEdited() lets the document know the form no longer shows exactly
// what it loaded.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class FormModel : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Text,      // line edit or combo box: a QString
        PopUp,     // pop-up button: the selected index (int); items carry titles and tags
        Integer,   // slider, switch, stepper: an int
        Date,      // date picker: a QDateTime
        TextView,  // multi-line text: a QString
    };
    struct Field {
        QString outlet;
        Kind kind = Kind::Text;
        QStringList itemTitles;  // pop-ups
        QList<int> itemTags;     // pop-ups; same length as itemTitles
        int minimum = 0;         // Integer fields (sliders)
        int maximum = 0;
    };

    explicit FormModel(QObject* parent = nullptr);

    void addField(const Field& f);
    void addText(const QString& outlet) { addField({outlet, Kind::Text, {}, {}, 0, 0}); }
    void addTextView(const QString& outlet) { addField({outlet, Kind::TextView, {}, {}, 0, 0}); }
    void addDate(const QString& outlet) { addField({outlet, Kind::Date, {}, {}, 0, 0}); }
    void addInteger(const QString& outlet, int min, int max) { addField({outlet, Kind::Integer, {}, {}, min, max}); }
    void addPopUp(const QString& outlet, const QStringList& titles, const QList<int>& tags);

    bool hasField(const QString& outlet) const { return indexOf(outlet) >= 0; }
    const Field* field(const QString& outlet) const;
    const std::vector<Field>& fields() const { return m_fields; }

    QVariant value(const QString& outlet) const;
    QString text(const QString& outlet) const { return value(outlet).toString(); }
    int integer(const QString& outlet) const { return value(outlet).toInt(); }
    QDateTime date(const QString& outlet) const { return value(outlet).toDateTime(); }

    // Programmatic change (the document loading or blanking the form).
    void setValue(const QString& outlet, const QVariant& v);
    // A change made by the user in a control; emits userEdited().
    void userSetValue(const QString& outlet, const QVariant& v);

    // Pop-ups: the tag of the selected item (-1 when none), select by tag or by index.
    int selectedTag(const QString& outlet) const;
    void selectItemWithTag(const QString& outlet, int tag);

    // Whether a control is enabled (previous and next buttons, ...). Every field starts enabled;
    // buttons that are not fields can be given a state too.
    bool isEnabled(const QString& outlet) const;
    void setEnabled(const QString& outlet, bool enabled);

signals:
    void valueChanged(const QString& outlet);
    void enabledChanged(const QString& outlet);
    void userEdited(const QString& outlet);

private:
    int indexOf(const QString& outlet) const;
    QVariant normalised(const Field& f, const QVariant& v) const;
    std::vector<Field> m_fields;
    std::vector<QVariant> m_values;
    QHash<QString, bool> m_enabled;
};
