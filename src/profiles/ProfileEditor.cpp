/*
 * Turns the working number series of a dive form into editable text and back. updateProfilInfo
 * fills the texts, counts and title from the form and puts the switches off; edits then arrive
 * through the setters, and replaceSwitchedSeries parses back only the series that are switched on.
 * Both directions reach the form through workingSeries, so one index means the same series
 * everywhere. Filling the form leaves the editor's own state as it was and emits nothing.
 */
#include "profiles/ProfileEditor.h"

#include "logbook/DiveForm.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <QStringList>

namespace {
const QString kTable = QStringLiteral("Carnet");

// Rows must stay in the order of SeriesIndex, because outlets() uses the series number directly as
// the index.
const ProfileEditor::Outlets kOutlets[ProfileEditor::SeriesCount] = {
    {"importProfondeurField", "countProfondeurField", "eraseProfondeurSwitch"},
    {"importASC_Field", "countASC_Field", "eraseASC_Switch"},
    {"importSLOW_Field", "countSLOW_Field", "eraseSLOW_Switch"},
    {"importCEIL_Field", "countCEIL_Field", "eraseCEIL_Switch"},
    {"importSURF_Field", "countSURF_Field", "eraseSURF_Switch"},
    {"importGAZ_Field", "countGAZ_Field", "eraseGAZ_Switch"},
    {"importPRESS_Field", "countPRESS_Field", "erasePRESS_Switch"},
};

// The number's own decimal text: an integer as itself, a stored float or double with the
// shortest text that reads back to it.
QString ownText(const tav::NumberArray& a, qsizetype i)
{
    // A stored float is narrowed back before formatting: 0.1f read as a double is about
    // 0.100000001, and the float text gives 0.1 again.
    switch (a.typeAt(i)) {
    case 'f': return tav::shortestFloatText(float(a.at(i)));
    case 'd': return tav::shortestDoubleText(a.at(i));
    default: return QString::number(a.intAt(i));
    }
}
} // namespace

const ProfileEditor::Outlets& ProfileEditor::outlets(int series)
{
    return kOutlets[series];
}

ProfileEditor::ProfileEditor(QObject* parent)
    : QObject(parent)
{
}

void ProfileEditor::setText(int series, const QString& text)
{
    // An unchanged text emits nothing, so a listener that writes the same text back during
    // changed() does not start another round.
    if (m_text.at(series) == text)
        return;
    m_text.at(series) = text;
    emit changed();
}

void ProfileEditor::setSwitch(int series, bool on)
{
    if (m_switch.at(series) == on)
        return;
    m_switch.at(series) = on;
    emit changed();
}

void ProfileEditor::setEraseAll(bool on)
{
    if (m_eraseAll == on)
        return;
    m_eraseAll = on;
    emit changed();
}

tav::NumberArray& ProfileEditor::workingSeries(DiveForm& form, int series)
{
    // Press has no case of its own and is reached through the default.
    switch (series) {
    case Depth: return form._plgProfilProfondeur;
    case Asc: return form._plgASC_Flag;
    case Slow: return form._plgSLOW_Flag;
    case Ceil: return form._plgCEIL_Flag;
    case Surf: return form._plgSURF_Flag;
    case Gaz: return form._plgGAZ_Flag;
    default: return form._plgPRESS_Data;
    }
}

const tav::NumberArray& ProfileEditor::workingSeries(const DiveForm& form, int series)
{
    return workingSeries(const_cast<DiveForm&>(form), series);
}

void ProfileEditor::updateProfilInfo(const DiveForm& form)
{
    m_title = tav::format(tav::localizedFormat(QStringLiteral("Dive number profile datas title"), kTable,
                                               QStringLiteral("%d")),
                          form.intValue(QStringLiteral("plongeeNoField")));
    // A switch left on would let the next import rewrite a series from its shown text, which for
    // depth and pressure is rounded: 12.34 would come back as 12.3.
    m_switch.fill(false);
    m_eraseAll = false;
    for (int s = 0; s < SeriesCount; ++s) {
        const tav::NumberArray& a = workingSeries(form, s);
        // A single sample is what a dive without a profile holds: shown as nothing.
        m_text[s] = a.size() >= 2 ? editProfil(a, isReal(s) ? 1 : 0) : QString();
        // The count describes the form's series, not the text, so edits leave it alone until the
        // next refill.
        m_count[s] = a.size() > 1
            ? tav::format(tav::localizedFormat(QStringLiteral("Datas"), kTable, QStringLiteral("%lu")),
                          (unsigned long)a.size())
            : tav::localizedString(QStringLiteral("No datas"), kTable);
    }
    emit changed();
}

bool ProfileEditor::replaceSwitchedSeries(DiveForm& form) const
{
    bool any = false;
    for (int s = 0; s < SeriesCount; ++s) {
        if (!m_switch[s])
            continue;
        workingSeries(form, s) = parseSeries(m_text[s], isReal(s));
        any = true;
    }
    return any;
}

void ProfileEditor::selectAllSwitches()
{
    for (int s = 0; s < SeriesCount; ++s) {
        // With its text empty and its switch on, each series becomes a single sample at the next
        // import, which updateProfilInfo then shows as no data.
        m_text[s].clear();
        m_switch[s] = true;
    }
    emit changed();
}

QString ProfileEditor::editProfil(const tav::NumberArray& values, int precision)
{
    QString out;
    out.reserve(values.size() * 5);
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += QLatin1Char('\n');
        out += precision == 1 ? tav::format(QStringLiteral("%.1f"), values.at(i)) : ownText(values, i);
    }
    return out;
}

tav::NumberArray ProfileEditor::parseSeries(const QString& text, bool real)
{
    // Empty lines are kept and count as samples: "5\n6\n" gives three.
    const QStringList lines = text.split(QLatin1Char('\n'));
    tav::NumberArray out;
    out.reserve(lines.size());
    for (const QString& line : lines) {
        if (real)
            out.append(tav::parseDouble(line), 'd');
        else
            out.appendInt(tav::parseInt(line), 'i');
    }
    return out;
}
