#pragma once
// The dive edit form as a model: every control of the six edit pages holds its value as the
// control would (texts as text, pop-ups as an item table with a selected index, switches as
// 0/1, dates as the archive's seconds). The edit window shows it and writes the user's edits
// back; imports fill it directly. The record builder turns it into a new dive.
#include "logbook/Plongee.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class ProfileViewFeed;

class DiveForm : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Text,     // text field
        Combo,    // combo box (text, with a list of items)
        TextView, // multi-line text
        PopUp,    // pop-up (item table, selected index)
        Radio,    // radio-button group (item table, selected index)
        Check,    // check box (state 0/1)
        Date,     // date picker (seconds since 2001)
        Time,     // time-of-day picker (seconds since 2001)
        Slider,   // integer value
        Label,    // display-only text
        Level,    // level indicator (maximum, value, tick marks)
        Button,   // enabled / hidden only
        Box,      // titled box (title in text)
    };
    struct Item {
        QString title;
        int tag;
    };
    struct Control {
        const char* outlet;
        Kind kind;
        const char* field; // the Plongee field it shows, or nullptr
    };

    explicit DiveForm(QObject* parent = nullptr);
    ~DiveForm() override;

    // Every control in the table's order.
    static const std::vector<Control>& controls();
    bool has(const QString& outlet) const { return indexOf(outlet) >= 0; }
    Kind kind(const QString& outlet) const;

    // Text of text fields, combo boxes, text views, labels and boxes; a number's text for a
    // slider, the selected title for a pop-up.
    QString text(const QString& outlet) const;
    void setText(const QString& outlet, const QString& text);
    // The platform's readings of a control's text (a slider: its value; a pop-up: its tag).
    int intValue(const QString& outlet) const;
    double doubleValue(const QString& outlet) const;
    float floatValue(const QString& outlet) const;
    void setInt(const QString& outlet, int v) { setText(outlet, QString::number(v)); }

    // Pop-ups and radio groups.
    QList<Item> items(const QString& outlet) const;
    int selectedIndex(const QString& outlet) const;
    void selectIndex(const QString& outlet, int index); // out of range: no selection
    // The tag of the selected item. A stored code that no item carries stays the value, so a
    // dive with such a code is stored back unchanged.
    int selectedTag(const QString& outlet) const;
    void selectTag(const QString& outlet, int tag);
    QString selectedTitle(const QString& outlet) const;

    // Check boxes.
    int state(const QString& outlet) const;
    void setState(const QString& outlet, int on);

    // Date and time pickers: seconds since 2001-01-01 00:00 UTC.
    double date(const QString& outlet) const;
    void setDate(const QString& outlet, double seconds);

    // Sliders.
    int sliderValue(const QString& outlet) const { return intValue(outlet); }
    void setSliderValue(const QString& outlet, int v) { setInt(outlet, v); }

    // Level indicators.
    struct LevelValue {
        double maximum = 0, value = 0;
        int ticks = 0;
    };
    LevelValue level(const QString& outlet) const;
    void setLevel(const QString& outlet, double maximum, double value, int ticks);

    bool isEnabled(const QString& outlet) const;
    void setEnabled(const QString& outlet, bool on);
    bool isHidden(const QString& outlet) const;
    void setHidden(const QString& outlet, bool hidden);

    // The items of a combo box: its fixed list (tank volumes, service pressures, deco programs
    // and algorithms) or its pick list (places, sites, buddies...); empty for the others.
    QStringList comboItems(const QString& outlet) const;
    // The user-defaults key of a pick-list combo box ("lieux"), empty for the others.
    static QString pickListKey(const QString& outlet);

    // Working profile series of the dive in the form, and the integers that feed the graph.
    logbook::Series _plgProfilProfondeur, _plgASC_Flag, _plgSLOW_Flag, _plgSURF_Flag, _plgCEIL_Flag,
        _plgGAZ_Flag, _plgPRESS_Data;
    int _plgPressDepart = 0, _plgPressFin = 0, _plgSamplingRate = 0;
    int _plgEAN_5m = 0, _plgEAN_10m = 0, _plgEAN_15m = 0, _plgEAN_20m = 0, _plgEAN_25m = 0, _plgEAN_30m = 0;
    int _plgPpO2 = 0; // the loaded dive's ppO2 code, fed as the graph's ppO2
    int fracO2() const { return intValue(QStringLiteral("o2MixField")); }
    int ppO2() const { return _plgPpO2; }

    // The blank state of a new dive; the bail-out fields and the sampling rate keep their values.
    void blankFields();
    // Puts a stored dive into the controls and the working series (gas rule, series copies,
    // default content), without feeding the graph or refreshing.
    void loadDive(const Plongee& dive);
    // The eighteen setters of the profile graph, in order, then its redisplay.
    void feedProfileView(ProfileViewFeed& view) const;
    // Gives each empty working series its single zero sample.
    void profilArraysDefaultContent();
    // A new dive from the controls, with the range checks (fields corrected in place) and the
    // pressure and helium alerts, then the difficulty word and a refresh.
    PlongeePtr addDiveToList();

    // Gas resets of tank 1 and the difficulty word; each ends with a refresh request.
    void razAir();
    void razNitrox();
    void razHeliox();
    void updateSlider();
    static QString difficultyWord(int value);

    // Whether the user changed a control since the form was loaded, blanked or stored.
    bool isEdited() const { return m_edited; }
    void setEdited(bool e) { m_edited = e; }
    // The window calls this after writing a user's edit into the model.
    void noteUserEdit();

    static QStringList tankVolumes();
    static QStringList servicePressures();
    static QStringList decoPrograms();
    static QStringList decoAlgorithms();

signals:
    void controlChanged(const QString& outlet);
    // Asks the document for its general refresh (updateUI).
    void refreshRequested();
    void focusRequested(const QString& outlet, bool selectAll);
    void edited();
    // The user ended editing a combo box (the pick-list rule runs on it).
    void comboEditingEnded(const QString& outlet);
    // A combo box's items changed (reload them).
    void comboItemsChanged(const QString& outlet);

private:
    struct State;
    int indexOf(const QString& outlet) const;
    State& at(const QString& outlet);
    const State& at(const QString& outlet) const;
    void changed(int index);
    std::vector<State> m_states;
    std::unique_ptr<State> m_scratch;
    bool m_edited = false;
};
