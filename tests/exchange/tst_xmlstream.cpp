// The exchange readers' XML input: the nodes handed out, the blanks kept and dropped, skipping,
// and the same nodes and fault whatever sizes the device gives its bytes in.
#include "exchange/XmlStream.h"
#include "support/TestFiles.h"
#include "support/TrickleDevice.h"

#include <QBuffer>
#include <QTest>

using namespace exchange;

namespace {

// libxml2's largest text node without XML_PARSE_HUGE.
constexpr int kMaxText = 10000000;

// Every node in a line of its own ("<name@depth", ">name@depth", "'text'"), then the fault.
QString nodesOf(QIODevice& device)
{
    XmlStream s(device);
    QStringList out;
    while (s.read()) {
        switch (s.kind()) {
        case XmlStream::Start: out << QStringLiteral("<%1@%2").arg(QString::fromUtf8(s.name())).arg(s.depth()); break;
        case XmlStream::End: out << QStringLiteral(">%1@%2").arg(QString::fromUtf8(s.name())).arg(s.depth()); break;
        case XmlStream::Text: out << QLatin1Char('\'') + QString::fromUtf8(s.value().data(), qsizetype(s.value().size())) + QLatin1Char('\''); break;
        }
    }
    out << QStringLiteral("fault %1: %2").arg(int(s.fault())).arg(s.errorMessage());
    return out.join(QLatin1Char('\n'));
}

QString nodesOf(const QByteArray& bytes)
{
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    return nodesOf(b);
}

// The text of the document's element: all its descendants' texts, in order.
QString rootText(const QByteArray& bytes)
{
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    XmlStream s(b);
    NameTable names({}, NameTable::exact);
    ElementTree t;
    while (s.read() && s.kind() != XmlStream::Start) {
    }
    if (s.kind() != XmlStream::Start || !t.readElement(s, names))
        return QStringLiteral("(not read)");
    return t.string(t.root());
}

} // namespace

class TestXmlStream : public QObject {
    Q_OBJECT
private slots:
    void blanksAndTexts_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("text");
        QTest::newRow("blanks between elements") << QByteArray("<a>\n  <b>x</b>\n  <c>y</c>\n</a>") << "xy";
        QTest::newRow("blanks as a whole content") << QByteArray("<a><b>  </b></a>") << "  ";
        QTest::newRow("text first keeps blanks") << QByteArray("<a>t<b>x</b> </a>") << "tx ";
        QTest::newRow("blanks around a text") << QByteArray("<a>\n <b> x </b>\n</a>") << " x ";
        QTest::newRow("preserve") << QByteArray("<a xml:space=\"preserve\"> <b>x</b> </a>") << " x ";
        QTest::newRow("mixed by its type")
            << QByteArray("<!DOCTYPE a [<!ELEMENT a (#PCDATA|b)*>]><a> <b>x</b> </a>") << " x ";
        QTest::newRow("elements only by its type")
            << QByteArray("<!DOCTYPE a [<!ELEMENT a (b)>]><a> <b>x</b> </a>") << "x";
        QTest::newRow("cdata as text") << QByteArray("<a>1<![CDATA[<2>]]>3</a>") << "1<2>3";
        QTest::newRow("character references") << QByteArray("<a>&amp;&#65;&lt;</a>") << "&A<";
        QTest::newRow("comments and instructions") << QByteArray("<a>1<!-- c --><?p i?>2</a>") << "12";
        // Entities are not substituted, not even an internal one holding elements.
        QTest::newRow("internal entity")
            << QByteArray("<!DOCTYPE a [<!ENTITY e \"<b>in</b>\">]><a>1&e;2&e;</a>") << "12";
        QTest::newRow("empty element") << QByteArray("<a><b/>x</a>") << "x";
        QTest::newRow("prefixed") << QByteArray("<p:a xmlns:p=\"urn:x\"><p:b>x</p:b></p:a>") << "x";
    }
    void blanksAndTexts()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, text);
        QCOMPARE(rootText(xml), text);
    }

    void nodesAndDepths()
    {
        QCOMPARE(nodesOf(QByteArray("<?xml version=\"1.0\"?><!-- c --><p:a xmlns:p=\"urn:x\"><b/>\n<c>t</c></p:a>")),
                 QStringLiteral("<p:a@0\n<b@1\n>b@1\n<c@1\n't'\n>c@1\n>p:a@0\nfault 0: "));
    }

    void skipLandsAfterTheSubtree()
    {
        QBuffer b;
        b.setData("<r><a><a><a/></a>x</a><b>y</b></r>");
        b.open(QIODevice::ReadOnly);
        XmlStream s(b);
        QVERIFY(s.read() && s.read());
        QCOMPARE(QByteArray(s.name()), QByteArray("a"));
        QVERIFY(s.skip());
        QCOMPARE(s.kind(), XmlStream::Start);
        QCOMPARE(QByteArray(s.name()), QByteArray("b"));
        QCOMPARE(s.depth(), 1);
    }

    // Names and texts across the ends of the parser's blocks (of 64 KB) are whole.
    void nodesAcrossBlocks()
    {
        QByteArray xml = "<r>";
        for (int i = 0; i < 20000; ++i)
            xml += "<w><d>" + QByteArray::number(i) + "</d></w>\n";
        xml += "<long>" + QByteArray(200 * 1000, 'y') + "</long></r>";
        QBuffer b;
        b.setData(xml);
        b.open(QIODevice::ReadOnly);
        XmlStream s(b);
        int next = 0;
        qsizetype longText = -1;
        while (s.read()) {
            if (s.kind() == XmlStream::Start && s.depth() == 2) {
                QCOMPARE(QByteArray(s.name()), QByteArray("d"));
                QVERIFY(s.read() && s.kind() == XmlStream::Text);
                QCOMPARE(QByteArray(s.value().data(), qsizetype(s.value().size())), QByteArray::number(next++));
            } else if (s.kind() == XmlStream::Start && QByteArray(s.name()) == "long") {
                QVERIFY(s.read() && s.kind() == XmlStream::Text);
                longText = qsizetype(s.value().size());
                QVERIFY(s.value().find_first_not_of('y') == std::string_view::npos);
            }
        }
        QCOMPARE(s.fault(), XmlStream::Fault::None);
        QCOMPARE(next, 20000);
        QCOMPARE(longText, 200 * 1000);
    }

    // Whatever sizes the device gives its bytes in, the same nodes, texts and fault: over the
    // shared samples, a file of several blocks and faulty files.
    void sameNodesInAnyPieces_data()
    {
        QTest::addColumn<QByteArray>("xml");
        for (const char* name : {"divinglog5-upper.udcf", "divinglog5-v220.uddf", "subsurface-v320.uddf"}) {
            const QString path = tst::exchangeSample(name);
            if (!path.isEmpty())
                QTest::newRow(name) << tst::readFile(path);
        }
        QByteArray big = "<r>";
        for (int i = 0; i < 4000; ++i)
            big += "<w><d>" + QByteArray::number(i) + "</d>\n <t>" + QByteArray(i % 97, 'x') + "</t></w>\n";
        QTest::newRow("several blocks") << big + "</r>";
        QTest::newRow("cut off") << big.left(150 * 1000);
        QTest::newRow("bad nesting") << QByteArray("<a><b></a></b>");
        QTest::newRow("fault, then more") << QByteArray("<a><b>1</b><c>2</d><d>3</d></a>");
        QTest::newRow("undeclared prefix") << QByteArray("<a><b>1</b><x:c>2</x:c><d>3</d></a>");
        QTest::newRow("two roots") << QByteArray("<a/><a/>");
        QTest::newRow("blanks only") << QByteArray(" \n ");
        QTest::newRow("utf-16") << QByteArray("\xff\xfe<\0a\0>\0\xe9\0<\0/\0a\0>\0", 22);
        QTest::newRow("latin-1")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9t\xe9</a>");
    }
    void sameNodesInAnyPieces()
    {
        QFETCH(QByteArray, xml);
        const QString whole = nodesOf(xml);
        for (qint64 step : {1, 3, 61, 4096}) {
            tst::TrickleDevice d(xml, step);
            QCOMPARE(nodesOf(d), whole);
        }
    }

    void faultsStopTheNodes()
    {
        // Nothing after a fault of the XML is handed out, nor the text of an element it cuts.
        const QString bad = nodesOf(QByteArray("<a><b>1</b><c>2</d><e>3</e></a>"));
        QVERIFY2(bad.startsWith(QStringLiteral("<a@0\n<b@1\n'1'\n>b@1\n<c@1\nfault %1:")
                                    .arg(int(XmlStream::Fault::NotWellFormed))),
                 qPrintable(bad));
        // An undeclared prefix is not one: the names are matched as they are written.
        QCOMPARE(nodesOf(QByteArray("<a><x:c>2</x:c></a>")), QStringLiteral("<a@0\n<x:c@1\n'2'\n>x:c@1\n>a@0\nfault 0: "));
        // A file that ends inside an element is cut off, one with a fault before its end is not.
        QVERIFY(nodesOf(QByteArray("<a><b>1</b><c>")).contains(QStringLiteral("fault %1:").arg(int(XmlStream::Fault::CutOff))));
        QVERIFY(nodesOf(QByteArray("<a><b></a></b>")).contains(QStringLiteral("fault %1:").arg(int(XmlStream::Fault::NotWellFormed))));
    }

    void limits()
    {
        const QByteArray deep = QByteArray("<a>").repeated(257) + QByteArray("</a>").repeated(257);
        QVERIFY(nodesOf(deep).endsWith(QStringLiteral("fault 0: ")));
        const QByteArray deeper = QByteArray("<a>").repeated(258) + QByteArray("</a>").repeated(258);
        QVERIFY2(nodesOf(deeper).contains(QStringLiteral("fault %1").arg(int(XmlStream::Fault::TooDeep))),
                 qPrintable(nodesOf(deeper).right(200)));
        const QByteArray big = "<a>" + QByteArray(kMaxText, 'x') + "</a>";
        QVERIFY(nodesOf(big).endsWith(QStringLiteral("fault 0: ")));
        const QByteArray huge = "<a>" + QByteArray(kMaxText + 1, 'x') + "</a>";
        QVERIFY(nodesOf(huge).contains(QStringLiteral("fault %1").arg(int(XmlStream::Fault::TextTooLarge))));
    }
};

QTEST_GUILESS_MAIN(TestXmlStream)
#include "tst_xmlstream.moc"
