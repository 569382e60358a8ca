#pragma once
// The profile data editor's model: for each of the seven working series of the dive in the
// edit form, its text (one value per line), its count label and its switch, and the switch
// `eraseAllSwitch`. The editor window shows it and writes the user's edits back.
#include "platform/archive/ArchiveValues.h"

#include <QObject>
#include <QString>
#include <array>

class DiveForm;

class ProfileEditor : public QObject {
    Q_OBJECT
public:
    // The editor's order of the series.
    enum SeriesIndex { Depth = 0, Asc, Slow, Ceil, Surf, Gaz, Press, SeriesCount };

    struct Outlets {
        const char* textView;
        const char* countLabel;
        const char* eraseSwitch;
    };
    static const Outlets& outlets(int series);

    explicit ProfileEditor(QObject* parent = nullptr);

    QString text(int series) const { return m_text.at(series); }
    void setText(int series, const QString& text);
    QString countText(int series) const { return m_count.at(series); }
    bool switchOn(int series) const { return m_switch.at(series); }
    void setSwitch(int series, bool on);
    bool eraseAll() const { return m_eraseAll; }
    void setEraseAll(bool on);
    QString title() const { return m_title; }

    // The working series of `form` that a row of the editor shows.
    static tav::NumberArray& workingSeries(DiveForm& form, int series);
    static const tav::NumberArray& workingSeries(const DiveForm& form, int series);
    static bool isReal(int series) { return series == Depth || series == Press; }

    // Fills the editor from the form's working series and dive number; every switch off.
    void updateProfilInfo(const DiveForm& form);
    // The replacement step of the import: each series whose switch is on becomes one sample
    // per line of its text. Returns whether any series was replaced.
    bool replaceSwitchedSeries(DiveForm& form) const;
    // Clears the seven texts and turns the seven series switches on.
    void selectAllSwitches();

    // The text form of a series: one value per line, "%.1f" with precision 1, the number's
    // own text with precision 0; no line feed after the last value.
    static QString editProfil(const tav::NumberArray& values, int precision);
    // One sample per line: decimal numbers for depth and pressure, whole numbers read
    // leniently for the marks and codes. An empty text gives one sample.
    static tav::NumberArray parseSeries(const QString& text, bool real);

signals:
    // The texts, counts, switches or title changed (the window reloads its controls).
    void changed();

private:
    std::array<QString, SeriesCount> m_text;
    std::array<QString, SeriesCount> m_count;
    std::array<bool, SeriesCount> m_switch{};
    bool m_eraseAll = false;
    QString m_title;
};
