// A styled text shown in a view (styles given to the blocks' layouts) reads and looks like the
// same text rendered for printing (styles on the characters): the same characters, blocks and
// line breaks, and at every character the same colour and underline.
#include "application/StyledText.h"
#include "support/TestText.h"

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

} // namespace

Q_DECLARE_METATYPE(StyledText)

class TestStyledText : public QObject {
    Q_OBJECT
private slots:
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
};

QTEST_MAIN(TestStyledText)
#include "tst_styledtext.moc"
