#include "exchange/Import.h"

#include "exchange/CalendarDate.h"
#include "exchange/UddfReader.h"
#include "logbook/DiveForm.h"
#include "logbook/Plongee.h"
#include "platform/documents/Alerts.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

#include <QFileInfo>

namespace exchange {
namespace {

const QString kExchange = QStringLiteral("Exchange");

QString S(const char* s) { return QString::fromLatin1(s); }

// Holds the builder's alerts while it runs, instead of showing them.
class AlertCollector {
public:
    AlertCollector()
        : m_previous(tav::setAlertResponder([this](const tav::AlertRequest& r) {
              QString text = r.message;
              if (!r.informativeText.isEmpty())
                  text += QLatin1Char(' ') + r.informativeText;
              m_messages.append(text.replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified());
              return 0;
          }))
    {
    }
    ~AlertCollector() { tav::setAlertResponder(std::move(m_previous)); }
    AlertCollector(const AlertCollector&) = delete;
    AlertCollector& operator=(const AlertCollector&) = delete;
    QStringList take() { return std::exchange(m_messages, QStringList()); }

private:
    QStringList m_messages;
    tav::AlertResponder m_previous;
};

void setIfGiven(DiveForm& f, const char* outlet, const std::optional<QString>& value)
{
    if (value)
        f.setText(S(outlet), *value);
}

void fillForm(DiveForm& f, const ImportedDive& d, int number)
{
    f.setInt(S("plongeeNoField"), number);
    setIfGiven(f, "lieuField", d.place);
    f.setDate(S("dateField"), secondsSince2001(d.date));
    f.setDate(S("heureField"), secondsSince2001(d.time));
    // These positions hold the "not given" items of the four pop-ups.
    f.selectIndex(S("meteoPopUp"), 7);
    f.selectIndex(S("courantPopUp"), 6);
    f.selectIndex(S("visibilitePopUp"), 8);
    f.selectIndex(S("typePlongeePopUp"), 13);
    setIfGiven(f, "tempEauField", d.waterTemperature);
    setIfGiven(f, "tempAirField", d.airTemperature);
    setIfGiven(f, "altitudeField", d.altitude);
    setIfGiven(f, "surfaceField", d.surfaceInterval);
    setIfGiven(f, "profondeurField", d.maxDepth);
    setIfGiven(f, "tempsField", d.diveTime);
    setIfGiven(f, "notesField", d.notes);
    if (d.samplingRate)
        f.selectTag(S("samplingRatePopUp"), *d.samplingRate);
    if (d.gas) {
        if (d.gas->kind >= 0)
            f.selectTag(S("gazPopUp"), d.gas->kind);
        f.setText(S("o2MixField"), d.gas->o2);
        f.setText(S("heMixField"), d.gas->he);
        f.setText(S("n2MixField"), d.gas->n2);
    }
    setIfGiven(f, "volumeBlocField", d.tankVolume);
    setIfGiven(f, "departField", d.startPressure);
    setIfGiven(f, "finField", d.endPressure);

    // After the blank form's zero sample; imported samples are single precision, marks too.
    const qsizetype n = f._plgProfilProfondeur.size() + qsizetype(d.depths.size());
    f._plgProfilProfondeur.reserve(n);
    for (float v : d.depths)
        f._plgProfilProfondeur.append(double(v), 'f');
    // The five mark series get the same zeros: built once, shared by those the blank form left
    // alike.
    const logbook::Series blank = f._plgASC_Flag;
    logbook::Series marks = blank;
    marks.reserve(n);
    for (size_t i = 0; i < d.depths.size(); ++i)
        marks.append(0.0, 'f');
    for (logbook::Series* s : {&f._plgASC_Flag, &f._plgSLOW_Flag, &f._plgCEIL_Flag, &f._plgSURF_Flag, &f._plgGAZ_Flag}) {
        if (*s == blank) {
            *s = marks;
            continue;
        }
        for (size_t i = 0; i < d.depths.size(); ++i)
            s->append(0.0, 'f');
    }
}

} // namespace

ImportOutcome importFile(ImportFormat format, const QString& path, const ImportTarget& target)
{
    ImportOutcome outcome;
    DiveForm& form = *target.form;
    AlertCollector collector;
    // The dives of the group being read; a later group of the file replaces them, and the last
    // one is appended to the logbook at the end.
    std::vector<PlongeePtr> pending;
    const std::optional<int> lastBefore = target.lastDiveNumber();
    // Blanking keeps the sampling rate, so a dive without a known DELTA takes the one shown
    // before it; a dropped earlier group must not leave its own to the last group.
    const QString rateOutlet = S("samplingRatePopUp");
    const int rateBefore = form.selectedTag(rateOutlet);
    DiveSink sink;
    int inGroup = 0; // the dives of the group read so far, the ones left out included
    sink.restart = [&] {
        pending.clear();
        outcome.alerts.clear();
        inGroup = 0;
        form.selectTag(rateOutlet, rateBefore);
    };
    sink.dive = [&](const ImportedDive& d) {
        ++inGroup;
        // A dive without a date would be stored as one of year 0: it is named instead.
        if (!d.date.isValid()) {
            outcome.alerts.append(tav::format(
                tav::localizedFormat(QStringLiteral("Import dive without date"), kExchange, QStringLiteral("%d")),
                inGroup));
            return true;
        }
        form.blankFields();
        const std::optional<int> last = pending.empty() ? lastBefore : std::optional<int>(pending.back()->noPlongee());
        fillForm(form, d, last ? *last + 1 : 1);
        if (target.refresh)
            target.refresh();
        collector.take();
        pending.push_back(form.addDiveToList());
        for (const QString& message : collector.take())
            outcome.alerts.append(tav::format(tav::localizedFormat(QStringLiteral("Import dive alert"), kExchange, QStringLiteral("%d %@")),
                                              pending.back()->noPlongee(), message));
        return true;
    };
    const ReadResult r = format == ImportFormat::Udcf ? readUdcfFile(path, sink) : readUddfFile(path, sink);
    outcome.error = r.error;
    outcome.added = int(pending.size());
    for (PlongeePtr& p : pending)
        target.append(std::move(p));
    return outcome;
}

QStringList importExtensions(ImportFormat format)
{
    return {S("txt"), S("xml"), format == ImportFormat::Udcf ? S("udcf") : S("uddf")};
}

void showImportSummary(const ImportOutcome& outcome, const QString& path)
{
    if (!outcome.needsSummary())
        return;
    const QString name = QFileInfo(path).fileName();
    tav::AlertRequest a;
    a.buttons = QStringList{S("OK")};
    // A fault of the file: what is wrong in plain words, the reader's own words below it.
    const qsizetype lineEnd = outcome.error.indexOf(QLatin1Char('\n'));
    const QString fault = outcome.error.left(lineEnd);
    const QString detail = lineEnd < 0 ? QString() : outcome.error.mid(lineEnd + 1);
    if (!outcome.error.isEmpty()) {
        a.style = tav::AlertStyle::Warning;
        a.message = tav::format(
            tav::localizedFormat(QStringLiteral("Import file error"), kExchange, QStringLiteral("%@ %@")), name, fault);
    } else if (outcome.added == 0) {
        a.style = tav::AlertStyle::Informational;
        a.message = tav::format(tav::localizedFormat(QStringLiteral("Import no dive"), kExchange, QStringLiteral("%@")), name);
    } else {
        a.style = tav::AlertStyle::Informational;
        if (outcome.added == 1)
            a.message = tav::format(
                tav::localizedFormat(QStringLiteral("Import summary one dive"), kExchange, QStringLiteral("%@")), name);
        else
            a.message = tav::format(
                tav::localizedFormat(QStringLiteral("Import summary"), kExchange, QStringLiteral("%d %@")),
                outcome.added, name);
    }
    // A long list is cut: the first lines say what kind of correction was made.
    constexpr int shown = 20;
    QStringList lines;
    if (!detail.isEmpty())
        lines << detail;
    if (!outcome.error.isEmpty())
        lines << tav::format(tav::localizedFormat(QStringLiteral("Import dives added"), kExchange, QStringLiteral("%d")), outcome.added);
    lines << outcome.alerts.mid(0, shown);
    if (outcome.alerts.size() > shown)
        lines << tav::format(tav::localizedFormat(QStringLiteral("Import more alerts"), kExchange, QStringLiteral("%d")), int(outcome.alerts.size() - shown));
    a.informativeText = lines.join(QLatin1Char('\n'));
    tav::runAlert(a);
}

} // namespace exchange
