#pragma once
// The preferences as the window's controls hold them: texts for the fields, 0/1 states for
// the switches, colours for the wells, the selected index of the theme pop-up. The user
// defaults are the only store; the model loads every control from them, stores them
// (savePrefs), puts the factory values back (resetPreferences) and posts the notifications
// that make open logbooks re-read their settings. The window (widgets/Preferences) is a view.
#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class PreferencesModel : public QObject {
    Q_OBJECT
public:
    enum class ControlKind {
        NumberField, // stored as a number when its text is one (a formatted field)
        TextField,   // stored as its text
        Switch,      // stored as its state, a number 0 or 1
        ColourWell,  // stored as archived colour data
        PopUp,       // stored as the selected item's tag
    };
    // What a user's change of the control posts once it is stored.
    enum class Poster { None, TableView, ColumnsTableView, EditDive, Profile, Deco, Rebreather, Interface };

    struct Control {
        QString outlet;
        QString key;
        ControlKind kind;
        int pane; // 1 to 6
        Poster poster;
    };
    // Every control, in the order savePrefs stores them.
    static const QList<Control>& controls();
    static const Control* control(const QString& outlet);
    // The theme pop-up's items: title and tag (0 place, 1 site, other visibility).
    struct PopUpItem {
        QString title;
        int tag;
    };
    static const QList<PopUpItem>& themeItems();
    // Dependent control -> the switch that enables it.
    static const QHash<QString, QString>& enablingSwitches();

    explicit PreferencesModel(QObject* parent = nullptr);

    // The value as the control holds it: QString, int state, QColor, int index.
    QVariant value(const QString& outlet) const { return m_values.value(outlet); }
    QString text(const QString& outlet) const { return m_values.value(outlet).toString(); }
    int state(const QString& outlet) const { return m_values.value(outlet).toInt(); }
    QColor color(const QString& outlet) const { return m_values.value(outlet).value<QColor>(); }
    void setValue(const QString& outlet, const QVariant& value);
    // A user's edit: sets the control, stores its key, then posts the control's notification.
    void userEdited(const QString& outlet, const QVariant& value);

    // Dependent controls are enabled when their switch is exactly on.
    bool isEnabled(const QString& outlet) const;
    // The unit word beside the temperature fields; follows the stored "us units".
    QString fahrTempText() const { return m_fahrTemp; }

    // Every control shows the stored (else registered) value of its key.
    void loadFromDefaults();
    // Only the fourteen column switches (the window does it once, when it loads).
    void loadColumnSwitches();
    // The control's value in the form its key is stored (invalid: nothing, the key is removed).
    QVariant storedForm(const QString& outlet) const;
    void storeControl(const QString& outlet);

    // The text a field shows for a stored value, and the value a field's text stores.
    static QString fieldText(const QVariant& stored);
    static QVariant numberFieldValue(const QString& text);

public slots:
    void updateUI();
    void savePrefs();
    void resetPreferences();
    void updateInterface(const QObject* sender = nullptr);
    void updateTableViewNotification(const QObject* sender = nullptr);
    void updateColumnsTableViewNotification(const QObject* sender = nullptr);
    void updateEditDiveNotification(const QObject* sender = nullptr);
    void updateProfileNotification(const QObject* sender = nullptr);
    void updateDecoNotification(const QObject* sender = nullptr);
    void updateRebreatherNotification(const QObject* sender = nullptr);

signals:
    void valueChanged(const QString& outlet);
    // After updateUI: enabled states and the unit label may have changed.
    void refreshed();

private:
    void loadControl(const Control& c);
    void post(Poster poster, const QObject* sender);
    QHash<QString, QVariant> m_values;
    QString m_fahrTemp;
};
