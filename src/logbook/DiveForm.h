#pragma once
// The dive edit form: the FormModel of the six edit pages. Its table (DiveFormControls.cpp)
// names every control's kind, Plongee field, conversion and blank value, so blanking, showing
// a dive and building one run from it; this class adds the form's specials: the working
// profile series, what showing a dive needs beyond the table (codes shown as "-", deco levels
// without a depth, the gas rule of tank 1), the range checks and alerts of the record
// builder, the gas resets and the difficulty word. The edit window binds it (FormBinder);
// imports fill it directly.
#include "application/FormModel.h"
#include "logbook/Plongee.h"

#include <QString>
#include <QStringList>
#include <vector>

class ProfileViewFeed;

class DiveForm : public FormModel {
    Q_OBJECT
public:
    using Control = FormModel::Field;
    using LevelValue = FormModel::Level;

    explicit DiveForm(QObject* parent = nullptr);
    ~DiveForm() override;

    // Every control in the table's order: blanking and loading follow this order.
    static const std::vector<Control>& controls();

    // Date and time pickers: seconds since 2001-01-01 00:00 UTC.
    double date(const QString& outlet) const { return dateSeconds(outlet); }
    void setDate(const QString& outlet, double seconds) { setDateSeconds(outlet, seconds); }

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

    // The blank state of a new dive: the table's blank values (the bail-out fields and the
    // sampling rate keep theirs), one zero per working series, the difficulty word, the focus
    // on the dive number.
    void blank() override;
    void blankFields() { blank(); }
    // Puts a stored dive into the controls and the working series (gas rule, series copies,
    // default content), without feeding the graph or refreshing.
    void load(const tav::Record& record) override;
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

signals:
    // Asks the document for its general refresh (updateUI).
    void refreshRequested();
};
