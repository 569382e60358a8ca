/*
 * Writes a list of dives as UDCF or UDDF XML into memory. Both exports drive a Writer, which owns
 * the buffer and the XML stream: they open the root element, write their own header, then the dive
 * count and one group holding all the dives, and finally take the bytes with finish(). The dive
 * element is shared by both formats, which differ there only in the case of the date and time
 * names. Every start() needs its end() in the right place, since nesting follows from the order of
 * the calls alone.
 */
#include "exchange/CalendarDate.h"
#include "exchange/Exports.h"
#include "exchange/ExportSupport.h"
#include "logbook/Plongee.h"
#include "profiles/SamplingRate.h"
#include "platform/documents/Clock.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <QBuffer>
#include <QXmlStreamWriter>

namespace exchange {
namespace {

const QString kHomepage = QStringLiteral("https://tavelo.example.org");
const QString kEmail = QStringLiteral("contact@tavelo.example.org");

// Characters XML 1.0 cannot hold (most control characters, lone surrogates, U+FFFE/U+FFFF)
// are left out; the rest of the text is written.
QString xmlText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        // A valid pair is copied whole and the index moves past its second half, which would
        // otherwise be dropped as a lone surrogate.
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
            continue;
        }
        // Must come before the range test below, since surrogates lie between 0x20 and 0xFFFD and
        // would pass it.
        if (c.isSurrogate())
            continue;
        if (u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xFFFD))
            out += c;
    }
    return out;
}

// The DELTA of a sampling-rate code; a code outside the table writes the first one's.
QString deltaText(int code)
{
    const QString t = SamplingRate::deltaText(code);
    return t.isEmpty() ? SamplingRate::deltaText(0) : t;
}

// Gives "Nitrox 32" or "Trimix 18/45". Any code other than 0, 1 and 2 is written as Heliox, with
// the oxygen share alone.
QString mixName(const Plongee& p)
{
    switch (p.gaz()) {
    case 0: return tav::localizedString(QStringLiteral("Air"), QStringLiteral("Carnet"));
    case 1: return tav::format(QStringLiteral("Nitrox %d"), p.o2Mix());
    case 2: return tav::format(QStringLiteral("Trimix %d/%d"), p.o2Mix(), p.heMix());
    default: return tav::format(QStringLiteral("Heliox %d"), p.o2Mix());
    }
}

// A percentage of 32 is written as 0.32 with two decimals and 0.320 with three.
QString fraction(double percent, int decimals) { return fixedText(percent / 100.0, decimals); }

class Writer {
public:
    Writer()
    {
        // The buffer has to be open before the document start is written to it.
        m_buffer.open(QIODevice::WriteOnly);
        m_xml.setDevice(&m_buffer);
        m_xml.setAutoFormatting(true);
        m_xml.writeStartDocument();
    }
    QXmlStreamWriter& xml() { return m_xml; }
    // The stream writer escapes markup characters such as < and & but does not remove characters
    // XML forbids, so free text from a dive goes through here rather than straight to xml().
    void text(const char* name, const QString& value) { m_xml.writeTextElement(QLatin1String(name), xmlText(value)); }
    void number(const char* name, long long v) { m_xml.writeTextElement(QLatin1String(name), QString::number(v)); }
    void start(const char* name) { m_xml.writeStartElement(QLatin1String(name)); }
    void end() { m_xml.writeEndElement(); }

    void comments(const QString& generator)
    {
        m_xml.writeComment(generator);
        m_xml.writeComment(QStringLiteral(" Visit ") + kHomepage + QStringLiteral(" for more information "));
        // XML comments may not contain two hyphens in a row or end in one; the single hyphens and
        // the closing blank of this pattern keep to that.
        m_xml.writeComment(tav::now().toString(QStringLiteral(" dd-MM-yyyy - HH:mm:ss ")));
    }

    void totalDives(const DiveList& dives)
    {
        start("ADDINFO");
        number("TOTALDIVES", qsizetype(dives.size()));
        end();
    }

    // One DIVE; the date and time elements are upper case in UDCF, lower case in UDDF.
    void dive(const Plongee& p, bool lowerCaseDate)
    {
        const auto name = [&](const char* upper, const char* lower) { return lowerCaseDate ? lower : upper; };
        start("DIVE");
        // Place and site share one element; the UDCF reader puts the joined text into the place
        // field.
        text("PLACE", p.lieu() + QStringLiteral(" - ") + p.site());
        start(name("DATE", "date"));
        text(name("YEAR", "year"), dateText(p.date(), QStringLiteral("yyyy")));
        text(name("MONTH", "month"), dateText(p.date(), QStringLiteral("MM")));
        text(name("DAY", "day"), dateText(p.date(), QStringLiteral("dd")));
        end();
        start(name("TIME", "time"));
        text(name("HOUR", "hour"), dateText(p.heure(), QStringLiteral("HH")));
        text(name("MINUTE", "minute"), dateText(p.heure(), QStringLiteral("mm")));
        end();
        // Whole metres only, while the samples below carry one decimal.
        number("MAXDEPTH", tav::saturatingInt(p.profondeur()));
        number("DIVETIME", p.temps());
        // The same text is written for every dive; the UDCF reader shows it as "--:--".
        text("SURFACEINTERVAL", QStringLiteral("infinity"));
        number("TEMPERATURE", p.tempEau());
        number("ALTITUDE", p.altitude());
        start("GASES");
        start("MIX");
        text("MIXNAME", mixName(p));
        // The tank is nested in the mix, because that is where the UDCF reader looks for the
        // volume and pressures.
        start("TANK");
        number("TANKVOLUME", p.volumeBloc());
        number("PSTART", p.pressionDepart());
        number("PEND", p.pressionFin());
        end();
        text("O2", fraction(p.o2Mix(), 2));
        // Nitrogen is not read from the dive but is what the other two gases leave: 18 oxygen and
        // 45 helium give 0.37.
        text("N2", fraction(100.0 - p.o2Mix() - p.heMix(), 2));
        text("HE", fraction(p.heMix(), 2));
        end();
        end();
        m_xml.writeEmptyElement(QStringLiteral("DELTAMODE"));
        samples(p);
        end();
    }

    // Call this last: it ends the document, and the bytes are complete only after that.
    QByteArray finish()
    {
        m_xml.writeEndDocument();
        return m_buffer.data();
    }

private:
    // The profile is framed by a zero depth at each end, so three stored samples give five D
    // elements.
    void samples(const Plongee& p)
    {
        static const QString zero = QStringLiteral("0.0");
        start("SAMPLES");
        text("DELTA", deltaText(p.samplingRate()));
        text("SWITCH", QStringLiteral("1"));
        m_xml.writeTextElement(QStringLiteral("D"), zero);
        const logbook::Series depth = p.profilProfondeur();
        // A mark series that stops early marks nothing past its end.
        const struct {
            logbook::Series series;
            QString word;
        } marks[] = {{p.ASC_Flag(), QStringLiteral("deco")},
                     {p.SLOW_Flag(), QStringLiteral("ascent")},
                     {p.SURF_Flag(), QStringLiteral("surface")},
                     {p.CEIL_Flag(), QStringLiteral("error")}};
        for (qsizetype i = 0; i < depth.size(); ++i) {
            m_xml.writeTextElement(QStringLiteral("D"), fixedText(depth.at(i), 1));
            // An alarm follows the D it belongs to, and one depth can carry several, in the order
            // of the table. Only a mark of exactly 1 counts. Unlike in the CSV profile export, a
            // series of another length is still used as far as it reaches.
            for (const auto& m : marks)
                if (i < m.series.size() && m.series.at(i) == 1.0)
                    m_xml.writeTextElement(QStringLiteral("ALARM"), m.word);
        }
        m_xml.writeTextElement(QStringLiteral("D"), zero);
        end();
    }

    // Declared before the stream writer so that it is destroyed after it; the writer holds a
    // pointer to this buffer.
    QBuffer m_buffer;
    QXmlStreamWriter m_xml;
};

} // namespace

// The error argument is never set: the stream writes UTF-8, which can hold the characters that
// make the Mac OS Roman exports fail.
QByteArray exportUDCFFormat(const DiveList& dives, QString*)
{
    Writer w;
    w.start("PROFILE");
    // An attribute can be written only straight after its start element, so this comes before the
    // comments.
    w.xml().writeAttribute(QStringLiteral("UDCF"), QStringLiteral("1"));
    w.comments(QStringLiteral(" This file was generated by Tavelo 1.10.0 (20141025)"));
    w.text("UNITS", QStringLiteral("METRIC"));
    w.start("DEVICE");
    w.text("VENDOR", QStringLiteral("Tavelo 1.10.0"));
    w.text("MODEL", QStringLiteral("Tavelo"));
    w.text("VERSION", QStringLiteral("1.10.0 (20141025)"));
    w.end();
    w.totalDives(dives);
    w.start("REPGROUP");
    for (const Plongee* p : dives)
        w.dive(*p, false);
    w.end();
    w.end();
    return w.finish();
}

QByteArray exportUDDFFormat(const DiveList& dives, QString*)
{
    Writer w;
    w.start("uddf");
    w.xml().writeAttribute(QStringLiteral("version"), QStringLiteral("2.2.0"));
    w.comments(QStringLiteral(" This file was generated by Tavelo 1.0.8 (20130412)"));
    w.start("generator");
    w.text("name", QStringLiteral("Tavelo 1.0.8"));
    w.start("manufacturer");
    w.text("name", QStringLiteral("Tavelo"));
    w.start("contact");
    w.text("email", kEmail);
    w.text("homepage", kHomepage);
    // Closes contact, and the next call closes manufacturer, so the version and date that follow
    // belong to generator.
    w.end();
    w.end();
    w.text("version", QStringLiteral("1.0.8"));
    w.start("date");
    w.text("year", QStringLiteral("2013"));
    w.text("month", QStringLiteral("04"));
    w.text("day", QStringLiteral("12"));
    w.end();
    w.end();
    // The gas of the first dive; an empty logbook has none to give.
    w.start("gasdefinitions");
    if (!dives.empty()) {
        // The check above matters because front() on an empty list is undefined; an empty logbook
        // writes an empty gasdefinitions element.
        const Plongee& first = *dives.front();
        w.start("mixid");
        w.text("name", QStringLiteral("Trimix"));
        w.text("o2", fraction(first.o2Mix(), 3));
        w.text("n2", fraction(100.0 - first.o2Mix() - first.heMix(), 3));
        w.text("he", fraction(first.heMix(), 3));
        w.end();
    }
    w.end();
    w.totalDives(dives);
    w.start("REPGROUP");
    for (const Plongee* p : dives)
        w.dive(*p, true);
    // Closes the group, then the root element.
    w.end();
    w.end();
    return w.finish();
}

} // namespace exchange
