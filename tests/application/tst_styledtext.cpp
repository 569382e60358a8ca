// A styled text shown in a view (styles given to the blocks' layouts) reads and looks like the
// same text rendered for printing (styles on the characters): the same characters, blocks and
// line breaks, and at every character the same colour and underline. A long card (the
// compressor and rebreather logs have no blank line between their records) is rendered in
// paragraphs of bounded size with the text, colours, lines and pages of one paragraph.
#include "administration/Compresseur.h"
#include "administration/MaintComp.h"
#include "administration/Rebreather.h"
#include "administration/RebreatherServ.h"
#include "application/StyledText.h"
#include "support/TestClock.h"
#include "support/TestText.h"

#include <QAbstractTextDocumentLayout>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

using tst::S;

namespace {

struct Style {
    QColor color;
    bool underline = false;
    bool operator==(const Style&) const = default;
};

Style styleOf(const QTextCharFormat& f)
{
    return {f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(), f.fontUnderline()};
}

// The style at each position of a document rendered by renderInto (none at a block's end).
QList<Style> characterStyles(const QTextDocument& doc)
{
    QList<Style> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it)
            for (int i = 0; i < it.fragment().length(); ++i)
                out.append(styleOf(it.fragment().charFormat()));
        out.append(Style{});
    }
    return out;
}

// The style at each position of a document rendered by renderForView.
QList<Style> layoutStyles(const QTextDocument& doc)
{
    QList<Style> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QList<Style> block(b.length());
        for (const QTextLayout::FormatRange& r : b.layout()->formats())
            for (int i = r.start; i < r.start + r.length; ++i)
                block[i] = styleOf(r.format);
        out += block;
    }
    return out;
}

// What a rendered document shows, character by character: a line or paragraph break as "\n",
// any other character with its style.
struct Shown {
    QString text;
    QList<Style> styles; // of the characters that are not breaks
    bool operator==(const Shown&) const = default;
};

Shown shownByCharacters(const QTextDocument& doc)
{
    Shown out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b != doc.begin())
            out.text += QLatin1Char('\n');
        for (auto it = b.begin(); !it.atEnd(); ++it)
            for (const QChar c : it.fragment().text()) {
                out.text += c == QChar::LineSeparator ? QChar(QLatin1Char('\n')) : c;
                if (c != QChar::LineSeparator)
                    out.styles.append(styleOf(it.fragment().charFormat()));
            }
    }
    return out;
}

Shown shownByLayouts(const QTextDocument& doc)
{
    Shown out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b != doc.begin())
            out.text += QLatin1Char('\n');
        QList<Style> block(b.length());
        for (const QTextLayout::FormatRange& r : b.layout()->formats())
            for (int i = r.start; i < r.start + r.length; ++i)
                block[i] = styleOf(r.format);
        const QString text = b.text();
        for (int i = 0; i < text.size(); ++i) {
            out.text += text[i] == QChar::LineSeparator ? QChar(QLatin1Char('\n')) : text[i];
            if (text[i] != QChar::LineSeparator)
                out.styles.append(block[i]);
        }
    }
    return out;
}

// What the runs say: "\r", "\n" and "\r\n" within a run are one break each.
Shown shownByRuns(const StyledText& text)
{
    Shown out;
    for (const StyledText::Run& r : text.runs()) {
        const QString t = QString(r.text).replace(S("\r\n"), S("\n"));
        for (const QChar c : t) {
            const bool isBreak = c == QLatin1Char('\r') || c == QLatin1Char('\n');
            out.text += isBreak ? QChar(QLatin1Char('\n')) : c;
            if (!isBreak)
                out.styles.append({r.color, r.underline});
        }
    }
    return out;
}

// The card as one paragraph between its blank lines, unstyled (styles do not move the text):
// the lines and pages the card has always had.
void renderAsOneParagraph(const StyledText& text, QTextDocument& doc)
{
    QString all;
    for (const StyledText::Run& r : text.runs()) {
        QString t = QString(r.text).replace(S("\r\n"), S("\n"));
        for (qsizetype i = 0; i < t.size(); ++i)
            if (t[i] == QLatin1Char('\r') || t[i] == QLatin1Char('\n')) {
                const bool blank = i + 1 < t.size() && (t[i + 1] == QLatin1Char('\r') || t[i + 1] == QLatin1Char('\n'));
                t[i] = blank ? QChar(QChar::ParagraphSeparator) : QChar(QChar::LineSeparator);
            }
        all += t;
    }
    QTextCursor(&doc).insertText(all);
}

struct Pages {
    int count = 0;
    double height = 0;
    bool operator==(const Pages&) const = default;
};

Pages pagesOf(QTextDocument& doc)
{
    doc.setPageSize(QSizeF(500, 700));
    return {doc.pageCount(), doc.documentLayout()->documentSize().height()};
}

int longestBlock(const QTextDocument& doc)
{
    int longest = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        longest = std::max(longest, b.length());
    return longest;
}

std::vector<tav::RecordPtr> services(int n)
{
    std::vector<tav::RecordPtr> out;
    for (int i = 0; i < n; ++i) {
        auto c = std::make_shared<Compresseur>();
        c->setMarque(S("Bauer"));
        c->setDate(tav::Date::fromDateTime(tst::localTime(2024, 1, 1).addDays(i)));
        c->setCumulTemps(S("%1 h").arg(i * 3));
        c->setVidange(i % 2);
        c->setFiltreAir(1);
        c->setCartouche(i % 3 == 0);
        c->setSoupapes(1);
        c->setAnCO2(i % 5 ? 12.0f : -1.0f);
        c->setNotes(S("Oil changed, filter replaced."));
        out.push_back(c);
    }
    return out;
}

std::vector<tav::RecordPtr> rebreatherCards(int n)
{
    std::vector<tav::RecordPtr> out;
    for (int i = 0; i < n; ++i) {
        auto r = std::make_shared<Rebreather>();
        r->setDate(tav::Date::fromDateTime(tst::localTime(2024, 1, 1).addDays(i)));
        r->setRebreatherTime(S("%1 h").arg(i));
        r->setSofnolime(i % 2);
        r->setBattery(1);
        r->setMpO2(1);
        r->setMpO2Value(1.3f);
        r->setNotes(S("Flushed and dried the loop."));
        out.push_back(r);
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(StyledText)

class TestStyledText : public QObject {
    Q_OBJECT
private slots:
    void init() { tst::freshDefaultsAndClock(); }

    void viewAndPrintAlike_data()
    {
        QTest::addColumn<StyledText>("text");
        StyledText card;
        card.appendGreen(S("Title"));
        card.appendPlain(S("\r----\r"));
        card.appendBlack(S("Name : "));
        card.appendBlue(S("Donator"));
        card.appendRed(S("\r\rHeading"), true);
        card.appendBlack(S("\rLine : "));
        card.appendBlue(S("two\r\nlines\rand\n\nmore"));
        card.appendPlain(S(" "));
        card.appendBlue(S(""));
        card.appendRed(S("\r\r"), true);
        card.appendGreen(S("\rFile dir : \r\rEdition date : now"));
        QTest::newRow("a card") << card;
        StyledText one;
        one.appendBlue(S("\r"));
        QTest::newRow("a lone break") << one;
        QTest::newRow("empty") << StyledText();
        StyledText plain;
        plain.appendPlain(S("no style\r\rat all"));
        QTest::newRow("no style") << plain;
    }
    void viewAndPrintAlike()
    {
        QFETCH(StyledText, text);
        QTextDocument printed, viewed;
        text.renderInto(printed);
        viewed.setPlainText(S("what the view held before"));
        text.renderForView(viewed);
        QCOMPARE(viewed.toPlainText(), printed.toPlainText());
        QCOMPARE(viewed.blockCount(), printed.blockCount());
        QCOMPARE(layoutStyles(viewed), characterStyles(printed));
    }

    void breaks()
    {
        StyledText t;
        t.appendBlue(S("a\rb\r\rc\r\nd"));
        QTextDocument doc;
        t.renderForView(doc);
        // A break before a blank line ends a paragraph; the others break the line in it.
        QCOMPARE(doc.blockCount(), 2);
        QCOMPARE(doc.begin().text(), S("a\u2028b"));
        QCOMPARE(doc.begin().next().text(), S("\u2028c\u2028d"));
    }

    void longCardInBoundedParagraphs_data()
    {
        QTest::addColumn<StyledText>("card");
        tav::Ready<MaintComp> compressor;
        compressor.setRecords(services(400));
        compressor.fillSynthesisWindow();
        QTest::newRow("compressor log, 400 services") << compressor.synthesisCard();
        tav::Ready<RebreatherServ> rebreather;
        rebreather.setRecords(rebreatherCards(400));
        rebreather.fillSynthesisWindow();
        QTest::newRow("rebreather log, 400 cards") << rebreather.synthesisCard();
        StyledText lines;
        for (int i = 0; i < 3000; ++i) {
            lines.appendBlack(S("\rline : "));
            lines.appendBlue(QString::number(i));
        }
        QTest::newRow("3,000 lines, no blank line") << lines;
    }
    void longCardInBoundedParagraphs()
    {
        QFETCH(StyledText, card);
        const Shown expected = shownByRuns(card);
        QVERIFY(expected.text.size() > 20000);
        QTextDocument printed, viewed, before;
        card.renderInto(printed);
        card.renderForView(viewed);
        renderAsOneParagraph(card, before);
        QCOMPARE(shownByCharacters(printed), expected);
        QCOMPARE(shownByLayouts(viewed), expected);
        // Many paragraphs, none of them long, where one paragraph held the records before.
        QVERIFY(longestBlock(before) > expected.text.size() / 2);
        for (const QTextDocument* doc : {&printed, &viewed}) {
            QVERIFY2(doc->blockCount() > expected.text.size() / 2000, qPrintable(QString::number(doc->blockCount())));
            QVERIFY2(longestBlock(*doc) <= 1100, qPrintable(QString::number(longestBlock(*doc))));
        }
        // Its lines and pages as before.
        QCOMPARE(pagesOf(printed), pagesOf(before));
        QCOMPARE(pagesOf(viewed), pagesOf(before));
    }
};

QTEST_MAIN(TestStyledText)
#include "tst_styledtext.moc"
