// The typed-stream archive: Apple-written samples read and reproduced byte for byte, other byte
// orders and streamer versions, and damaged input.
#include "platform/archive/Archiver.h"
#include "platform/archive/ColorData.h"
#include "platform/archive/Foundation.h"
#include "platform/archive/Unarchiver.h"
#include <QBuffer>
#include <QFile>
#include <QtTest>
#include <cstring>

using namespace tav;

namespace {

// The Apple-written samples are read where they are shipped beside the project (test data only,
// never copied in); a machine without them skips the tests that need them.
QString samplesDir() { return QStringLiteral(TAVELO_SHARED_DIR "/formats/typedstream-samples/"); }
// One file stands for the whole set: when NSString is there, the others are expected too, and a
// missing one then fails its test instead of skipping it.
bool samplesAvailable() { return QFile::exists(samplesDir() + QStringLiteral("NSString")); }
// QSKIP returns from the function it stands in, so this must be used directly in a test function;
// in a helper it would leave the helper alone. The do-while makes it one statement that takes a
// semicolon.
#define REQUIRE_SAMPLES()                                                                   \
    do {                                                                                    \
        if (!samplesAvailable())                                                            \
            QSKIP("the Apple-written typed-stream samples are not on this machine");        \
    } while (false)

// Returns an empty array when the file can't be opened, which the caller has to tell apart from
// content.
QByteArray sample(const QString& name)
{
    QFile f(samplesDir() + name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Classes of the samples that this layer keeps only as read.
ClassSet sampleClasses()
{
    // Foundation's classes plus six that are read without a type of their own. Such objects keep
    // their class chain and their groups of values, which is enough to write them back unchanged.
    // ROI is the one that HugeWithRefs needs.
    ClassSet s = ClassSet::foundation();
    for (const char* n : {"NSURL", "NSSet", "NSMutableSet", "NSAttributedString", "ROI", "MyPoint"})
        s.allowGeneric(n);
    return s;
}

// Spaces are dropped, so the test bytes can be grouped by meaning. The groups have no effect on
// the result.
QByteArray hex(const char* h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }
// Sixteen bytes: streamer version 4, the length 11, the eleven letters, then 1000 as a two-byte
// integer with the low byte first. Tests that skip the header or expect an error at byte 16 depend
// on this size.
QByteArray header() { return hex("040b") + "streamtyped" + hex("81e803"); }
// The big-endian header has the other signature text and the high byte of 1000 first. The rest of
// such a stream must then use this byte order as well.
QByteArray bigHeader() { return hex("040b") + "typedstream" + hex("8103e8"); }

// The same bytes read from a file in blocks, small ones that cut every value somewhere, give
// the same object or the same error as read whole. Empty when they do.
QString differenceFromDevice(const QByteArray& bytes, const ClassSet& classes)
{
    QString wholeError;
    QStringList wholeWarnings;
    int wholeSkipped = 0;
    // Reading from memory sets the standard. The block reads below are held against its error, its
    // warnings, its skipped count and its object.
    const ObjectPtr whole = Unarchiver::unarchiveObjectWithData(bytes, classes, &wholeError, &wholeWarnings, &wholeSkipped);
    for (qsizetype block : {16, 61, 4096}) {
        // QBuffer works on a non-const array that must outlive it, and reading moves its position,
        // so every block size gets its own copy and its own buffer.
        QByteArray copy = bytes;
        QBuffer file(&copy);
        file.open(QIODevice::ReadOnly);
        QString error;
        QStringList warnings;
        int skipped = 0;
        const ObjectPtr streamed = Unarchiver::unarchiveObjectFromDevice(file, classes, &error, &warnings, &skipped, block);
        // The texts are compared in full, including the byte position in them, so a block reader
        // must count positions from the start of the file and not from the start of its block.
        if (error != wholeError)
            return QStringLiteral("blocks of %1: '%2', read whole: '%3'").arg(block).arg(error, wholeError);
        if (warnings != wholeWarnings || skipped != wholeSkipped)
            return QStringLiteral("blocks of %1: other warnings").arg(block);
        // Object trees are compared by archiving both again, which also brings out differences in
        // sharing. Whether both exist is tested first, so a null root isn't passed to the
        // archiver.
        if (bool(streamed) != bool(whole)
            || (whole && Archiver::archivedDataWithRootObject(streamed) != Archiver::archivedDataWithRootObject(whole)))
            return QStringLiteral("blocks of %1: another object").arg(block);
    }
    return QString();
}

ObjectPtr str(const char* s, bool m = false) { return std::make_shared<StringObject>(QString::fromUtf8(s), m); }
ObjectPtr q(qint64 v) { return NumberObject::fromInt(v, 'q'); }
ObjectPtr array(std::vector<ObjectPtr> items, bool m = false) { return std::make_shared<ArrayObject>(std::move(items), m); }
// The entries are a list of pairs and not a map, because the order is part of the archived bytes.
// The NSDictionary sample has k2 before k1, and a sorted container would not reproduce it.
ObjectPtr dict(std::vector<std::pair<ObjectPtr, ObjectPtr>> entries, bool m = false)
{
    auto d = std::make_shared<DictionaryObject>();
    d->entries = std::move(entries);
    d->isMutable = m;
    return d;
}
ObjectPtr data(const char* h, bool m = false) { return std::make_shared<DataObject>(hex(h), m); }
ObjectPtr date(double s) { return std::make_shared<DateObject>(Date(s)); }

// The input each sample was made from, built with our classes.
ObjectPtr inputOf(const QString& name)
{
    // Names and branches go together: samplesFromTheSameInput_data may list a name here and no
    // other, since the null at the end fails the test. Mutability and number type are given
    // explicitly because they change the bytes.
    if (name == "NSString") return str("Hello, world");
    if (name == "NSMutableString") return str("Hello, world", true);
    if (name == "NSData") return data("deadbeef007f");
    if (name == "NSMutableData") return data("deadbeef", true);
    // A boolean is archived as a number of type 'c' with the value 1 or 0, so there is no separate
    // class for it.
    if (name == "NumberBool") return NumberObject::fromInt(1, 'c');
    if (name == "NumberInt") return NumberObject::fromInt(42, 'i');
    if (name == "NumberFloat") return NumberObject::fromDouble(3.5, 'f');
    if (name == "NumberDouble") return NumberObject::fromDouble(100.5, 'd');
    if (name == "NumberInt64") return q(-9000000000LL);
    if (name == "NSArray") return array({str("a"), q(1), str("b")});
    if (name == "NSMutableArray") return array({str("x"), q(2)}, true);
    if (name == "NSArrayEmpty") return array({});
    if (name == "NSArrayWithNull") return array({str("x"), std::make_shared<NullObject>(), str("y")});
    if (name == "NSArrayNested") return array({str("top"), array({q(1), q(2)})});
    if (name == "NSDictionary") return dict({{str("k2"), str("v")}, {str("k1"), q(1)}});
    if (name == "NSDate") return date(21692800);
    if (name == "NSDateFractional") return date(700000000.523);
    if (name == "NestedStrings") return array({str("imm"), str("mut", true)});
    if (name == "NestedData") return array({data("0102"), data("030405", true)});
    return nullptr;
}

} // namespace

// The tests that compare with shipped samples skip themselves when those are absent. The others
// build their bytes here, so the format is still checked on such a machine.
class TypedStreamTest : public QObject {
    Q_OBJECT
private slots:
    void samplesReadAndWriteBack_data();
    void samplesReadAndWriteBack();
    void samplesFromTheSameInput_data();
    void samplesFromTheSameInput();
    void sampleValues();
    void integersAndReals_data();
    void integersAndReals();
    void workedExampleGroups();
    void valuesAndVersions();
    void bigEndian_data();
    void bigEndian();
    void firstStreamerVersion();
    void damaged_data();
    void damaged();
    void everyTruncationFails();
    void deepNesting();
    void wrongTypeCode();
    void seriesOfOtherObjects();
    void imageOfTheOtherPlatformIsSkipped();
    void stringsReadAsTheirTexts();
    void colorData_data();
    void colorData();
    void colorRoundTrip();
};

// The second column is the class of the root, which often differs from the name of the sample: the
// five Number samples are NSNumber and the Nested ones NSArray.
void TypedStreamTest::samplesReadAndWriteBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rootClass");
    const char* rows[][2] = {
        {"NSString", "NSString"}, {"NSMutableString", "NSMutableString"}, {"NSAttributedString", "NSAttributedString"},
        {"NSData", "NSData"}, {"NSMutableData", "NSMutableData"}, {"NumberBool", "NSNumber"},
        {"NumberInt", "NSNumber"}, {"NumberFloat", "NSNumber"}, {"NumberDouble", "NSNumber"},
        {"NumberInt64", "NSNumber"}, {"NSArray", "NSArray"}, {"NSMutableArray", "NSMutableArray"},
        {"NSArrayEmpty", "NSArray"}, {"NSArrayWithNull", "NSArray"}, {"NSArrayNested", "NSArray"},
        {"NSDictionary", "NSDictionary"}, {"NSDate", "NSDate"}, {"NSDateFractional", "NSDate"},
        {"NestedStrings", "NSArray"}, {"NestedData", "NSArray"}, {"NestedContainers", "NSArray"},
        {"NestedScalars", "NSArray"}, {"HugeWithRefs", "NSMutableArray"},
    };
    for (auto& r : rows)
        QTest::newRow(r[0]) << QString(r[0]) << QString(r[1]);
}

void TypedStreamTest::samplesReadAndWriteBack()
{
    REQUIRE_SAMPLES();
    QFETCH(QString, name);
    QFETCH(QString, rootClass);
    const QByteArray bytes = sample(name);
    QVERIFY2(!bytes.isEmpty(), qPrintable(name));
    QString error;
    const ObjectPtr root = Unarchiver::unarchiveObjectWithData(bytes, sampleClasses(), &error);
    QVERIFY2(root, qPrintable(error));
    QCOMPARE(QString::fromLatin1(root->className()), rootClass);
    // Equal bytes demand more than equal values: the writer must share texts and objects in the
    // same places and choose the same integer sizes as the writer of the sample.
    QCOMPARE(Archiver::archivedDataWithRootObject(root).toHex(' '), bytes.toHex(' '));
    const QString difference = differenceFromDevice(bytes, sampleClasses());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// The same names as in the test above without NSAttributedString, NestedContainers, NestedScalars
// and HugeWithRefs, for which inputOf has no branch.
void TypedStreamTest::samplesFromTheSameInput_data()
{
    QTest::addColumn<QString>("name");
    for (const char* n : {"NSString", "NSMutableString", "NSData", "NSMutableData", "NumberBool", "NumberInt",
                          "NumberFloat", "NumberDouble", "NumberInt64", "NSArray", "NSMutableArray", "NSArrayEmpty",
                          "NSArrayWithNull", "NSArrayNested", "NSDictionary", "NSDate", "NSDateFractional",
                          "NestedStrings", "NestedData"})
        QTest::newRow(n) << QString(n);
}

// Nothing is read before writing here. The test above could pass because the reader preserved a
// detail; this one shows that the archiver arrives at the same bytes from freshly built objects.
void TypedStreamTest::samplesFromTheSameInput()
{
    REQUIRE_SAMPLES();
    QFETCH(QString, name);
    const ObjectPtr input = inputOf(name);
    QVERIFY(input);
    QCOMPARE(Archiver::archivedDataWithRootObject(input).toHex(' '), sample(name).toHex(' '));
}

void TypedStreamTest::sampleValues()
{
    REQUIRE_SAMPLES();
    const ClassSet classes = sampleClasses();
    // No error text is asked for, so a failed read shows up as a null object in the checks that
    // follow.
    auto read = [&](const char* name) { return Unarchiver::unarchiveObjectWithData(sample(name), classes, nullptr); };

    auto frac = objectAs<DateObject>(read("NSDateFractional"));
    QVERIFY(frac);
    const double expected = 700000000.523;
    QCOMPARE(frac->date, Date(expected)); // bit for bit
    // Doubles of this size are about 0.0000001 apart, so .523 is held only approximately. The
    // conversion must round to the nearest millisecond, as cutting off could give 522.
    QCOMPARE(frac->date.toDateTime(), QDateTime(QDate(2023, 3, 8), QTime(20, 26, 40, 523), Qt::UTC));

    auto big = objectAs<NumberObject>(read("NumberInt64"));
    QVERIFY(big);
    QCOMPARE(big->objCType, 'q');
    QCOMPARE(big->integer, -9000000000LL);

    auto f = objectAs<NumberObject>(read("NumberFloat"));
    QCOMPARE(f->objCType, 'f');
    QCOMPARE(f->real, 3.5);

    auto strings = objectAs<ArrayObject>(read("NestedStrings"));
    // The size is checked along with the pointer, because the lines below index both items. One
    // string is immutable and the other mutable, and the flag has to follow the item.
    QVERIFY(strings && strings->items.size() == 2);
    QVERIFY(!objectAs<StringObject>(strings->items[0])->isMutable);
    QVERIFY(objectAs<StringObject>(strings->items[1])->isMutable);
    QCOMPARE(objectAs<StringObject>(strings->items[1])->text, QString("mut"));

    auto nulls = objectAs<ArrayObject>(read("NSArrayWithNull"));
    // A null inside an array is an object of its own class, not a null pointer, so the array keeps
    // its three items.
    QVERIFY(objectAs<NullObject>(nulls->items[1]));

    // Back-references come back as the same object.
    auto huge = objectAs<ArrayObject>(read("HugeWithRefs"));
    QVERIFY(huge);
    QCOMPARE(huge->items.size(), size_t(1));
}

// One column of doubles serves all four types. That is exact here, since even -9e9 is far below
// the limit of 2^53 for whole numbers in a double.
void TypedStreamTest::integersAndReals_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("i 0") << "i" << 0.0 << hex("00");
    QTest::newRow("i 127") << "i" << 127.0 << hex("7f");
    QTest::newRow("i -1") << "i" << -1.0 << hex("ff");
    // The lowest value that fits in one byte. Its byte is 92, and those from 80 to 91 are kept for
    // tags, so -111, whose byte would be 91, takes the tag 81 and two bytes instead.
    QTest::newRow("i -110") << "i" << -110.0 << hex("92");
    QTest::newRow("i -111") << "i" << -111.0 << hex("8191ff");
    // As a single byte this would be 80, which falls among the tags, so one-byte values end at
    // 127.
    QTest::newRow("i 128") << "i" << 128.0 << hex("818000");
    QTest::newRow("i 40000") << "i" << 40000.0 << hex("82409c0000");
    // The value would fit in two bytes, but the four-byte form is what must be written. Reading
    // can't reveal this, because both forms give the same number.
    QTest::newRow("i -32768") << "i" << -32768.0 << hex("820080ffff");
    QTest::newRow("q -9e9") << "q" << -9e9 << hex("8700e68ee7fdffffff");
    QTest::newRow("f 1.5") << "f" << 1.5 << hex("830000c03f");
    QTest::newRow("f 30") << "f" << 30.0 << hex("1e");
    // Stored as the integer 0, so the sign is lost. The comparison after reading still holds,
    // because 0.0 and -0.0 are equal as numbers.
    QTest::newRow("f -0") << "f" << -0.0 << hex("00");
    // This is 2^31 - 128, the last float below 2^31. It still fits in a 32-bit integer and uses
    // that form; the next row, 2^31 itself, doesn't fit and is written as float bits after the tag
    // 83.
    QTest::newRow("f largest as integer") << "f" << 2147483520.0 << hex("8280ffff7f");
    QTest::newRow("f 2^31") << "f" << 2147483648.0 << hex("8300000 04f");
    // A double without a fraction is stored as an integer when a float can hold it too: 826 is
    // 033a in hex, written low byte first. The value 0.01 has a fraction and takes all eight
    // bytes.
    QTest::newRow("d 826") << "d" << 826.0 << hex("813a03");
    QTest::newRow("d largest as integer") << "d" << 2147483520.0 << hex("8280ffff7f");
    QTest::newRow("d 0.01") << "d" << 0.01 << hex("837b14ae47e17a843f");
    QTest::newRow("d 740140200 (no float holds it)") << "d" << 740140200.0 << hex("83000000 54d20ec641");
}

void TypedStreamTest::integersAndReals()
{
    QFETCH(QString, type);
    QFETCH(double, value);
    QFETCH(QByteArray, bytes);
    Archiver a;
    if (type == "i") a.encodeInt(qint32(value));
    if (type == "q") a.encodeInt64(qint64(value));
    if (type == "f") a.encodeFloat(float(value));
    if (type == "d") a.encodeDouble(value);
    // A single value is its type and then its number. The type is new in this stream, so it is
    // written out as 84, its length 1 and the letter.
    const QByteArray expected = header() + hex("8401") + type.toLatin1() + bytes;
    QCOMPARE(a.data().toHex(' '), expected.toHex(' '));

    // An empty class set is enough, because plain values involve no objects.
    Unarchiver u(a.data(), ClassSet());
    double read = 0;
    if (type == "i") read = u.decodeInt();
    if (type == "q") read = double(u.decodeInt64());
    if (type == "f") read = u.decodeFloat();
    if (type == "d") read = u.decodeDouble();
    QVERIFY2(!u.failed(), qPrintable(u.errorString()));
    QCOMPARE(read, value);
    // Reading the right value isn't sufficient: a decoder that left a byte behind would put the
    // next value out of step.
    QVERIFY(u.atEnd());
}

void TypedStreamTest::workedExampleGroups()
{
    // "i" 42 then "f" 1.5: each call is its own group; the second "i" refers to the first.
    Archiver a;
    const qint32 one = 1, answer = 42;
    const float depth = 1.5f;
    a.encodeValueOfObjCType("i", &one);
    a.encodeValueOfObjCType("i", &answer);
    a.encodeValueOfObjCType("f", &depth);
    // Skips the 16-byte header. The first group writes out the type "i" and the second refers to
    // it with 92, the number of the first text, so 42 takes two bytes in all. The "f" is new and
    // is written out.
    QCOMPARE(a.data().mid(16).toHex(' '), hex("840169 01 92 2a 840166 830000c03f").toHex(' '));

    Unarchiver u(a.data(), ClassSet());
    qint32 i = 0;
    QVERIFY(u.decodeValueOfObjCType("i", &i) && i == 1);
    QVERIFY(u.decodeValueOfObjCType("i", &i) && i == 42);
    // The type is compared before any value is taken. The error stays with the unarchiver, and its
    // text names the type that was found.
    QVERIFY(!u.decodeValueOfObjCType("i", &i)); // an "f" stands here
    QVERIFY(u.errorString().contains("found type 'f'"));
}

void TypedStreamTest::valuesAndVersions()
{
    // An NSValue of a structure keeps its type and its fields (doubles compacted as integers).
    const QByteArray bytes = header() + hex("840140 848484 07") + "NSValue" + hex("00 8484 08") + "NSObject"
        + hex("00 85 84012a 8484 0b") + "{CGSize=dd}" + hex("96 813a03 816702 86");
    QString error;
    const ObjectPtr root = Unarchiver::unarchiveObjectWithData(bytes, ClassSet::foundation(), &error);
    auto value = objectAs<ValueObject>(root);
    QVERIFY2(value, qPrintable(error));
    // The type is kept as the text from the stream, and the values are stored under that same
    // text: the 96 in the bytes refers back to it instead of repeating it.
    QCOMPARE(value->value.type, QByteArray("{CGSize=dd}"));
    QCOMPARE(value->value.values.size(), size_t(2));
    // The integer form applies inside structures too: 3a 03 is 826 and 67 02 is 615, both read as
    // doubles.
    QCOMPARE(value->value.values[0].real, 826.0);
    QCOMPARE(value->value.values[1].real, 615.0);
    QCOMPARE(Archiver::archivedDataWithRootObject(root).toHex(' '), bytes.toHex(' '));

    // Foundation's class versions: NSString 1, the others 0.
    const ClassRegistry& r = ClassRegistry::shared();
    QCOMPARE(r.versionForClassName("NSString"), 1);
    QCOMPARE(r.versionForClassName("NSMutableString"), 1);
    for (const char* n : {"NSObject", "NSArray", "NSMutableArray", "NSDictionary", "NSNumber", "NSValue", "NSDate",
                          "NSData", "NSMutableData", "NSNull", "NSColor"})
        QCOMPARE(r.versionForClassName(n), 0);
    // A class version is never negative in these checks, so -1 can mean that the class isn't
    // known.
    QCOMPARE(r.versionForClassName("NoSuchClass"), -1);
    // Stands in the middle on purpose of order: what comes before needs no sample and has already
    // run when the test is skipped.
    REQUIRE_SAMPLES();
    Unarchiver u(sample("NSMutableString"), ClassSet::foundation());
    // Reading comes first, because the unarchiver learns the stored versions from the class chains
    // it meets. It answers for this document alone: NSArray is in the registry but not in the
    // sample, so the answer is -1.
    QVERIFY(u.decodeObject());
    QCOMPARE(u.versionForClassName("NSMutableString"), 1);
    QCOMPARE(u.versionForClassName("NSObject"), 0);
    QCOMPARE(u.versionForClassName("NSArray"), -1);
}

void TypedStreamTest::bigEndian_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // The common start of the number rows, up to the length of the type text. A row adds the
    // letter, then 97, which refers back to that letter as the type of the value, and then the
    // value with its high byte first.
    const QByteArray number = hex("840140 848484 08") + "NSNumber" + hex("00 8484 07") + "NSValue" + hex("00 8484 08")
        + "NSObject" + hex("00 85 84012a 8484 01");
    QTest::newRow("double") << bigHeader() + number + "d" + hex("97 83 4059200000000000 86") << "d 100.5";
    QTest::newRow("int16") << bigHeader() + number + "i" + hex("97 81 03e8 86") << "i 1000";
    QTest::newRow("int32") << bigHeader() + number + "i" + hex("97 82 00009c40 86") << "i 40000";
    QTest::newRow("int64") << bigHeader() + number + "q" + hex("97 87 fffffffde78ee600 86") << "q -9000000000";
    QTest::newRow("float") << bigHeader() + number + "f" + hex("97 83 40600000 86") << "f 3.5";
    QTest::newRow("date") << bigHeader() + hex("840140 848484 06") + "NSDate" + hex("00 8484 08") + "NSObject"
            + hex("00 85 840164 83 41c4dc938042f1aa 86")
                          << "date 700000000.523";
}

void TypedStreamTest::bigEndian()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QString error;
    const ObjectPtr root = Unarchiver::unarchiveObjectWithData(bytes, ClassSet::foundation(), &error);
    QVERIFY2(root, qPrintable(error));
    QString got;
    if (auto n = objectAs<NumberObject>(root))
        got = QString(QChar(n->objCType)) + ' ' + (n->isFloating() ? QString::number(n->real) : QString::number(n->integer));
    // The date is compared directly and the text is set by hand, because QString::number keeps six
    // significant digits and would lose the fraction.
    if (auto d = objectAs<DateObject>(root)) {
        QCOMPARE(d->date, Date(700000000.523));
        got = "date 700000000.523";
    }
    QCOMPARE(got, expected);
}

void TypedStreamTest::firstStreamerVersion()
{
    // Version 3: no "@" before the root, and an extra 0 after each new object's class chain.
    const QByteArray bytes = hex("030b") + "streamtyped" + hex("81e803 848484 08") + "NSString" + hex("01 8484 08")
        + "NSObject" + hex("00 85 00 84012b 03") + "abc" + hex("86");
    QString error;
    // The same entry point serves both streamer versions, so the layout has to be chosen from the
    // first byte, 03 here and 04 elsewhere.
    auto s = objectAs<StringObject>(Unarchiver::unarchiveObjectWithData(bytes, ClassSet::foundation(), &error));
    QVERIFY2(s, qPrintable(error));
    QCOMPARE(s->text, QString("abc"));
}

void TypedStreamTest::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // An array cut off just before its item count. Its objects are already numbered: the array is
    // 0, class NSArray is 1 and class NSObject is 2. The reference rows below count from there.
    const QByteArray arrayStart = header() + hex("840140 848484 07") + "NSArray" + hex("00 8484 08") + "NSObject" + hex("00 85");
    QTest::newRow("empty") << QByteArray() << "empty";
    QTest::newRow("not an archive") << QByteArray("hello world, this is text") << "not a typed-stream archive";
    QTest::newRow("bad signature") << hex("040b") + "streamtypex" + hex("81e803") << "bad signature";
    QTest::newRow("header only") << header() << "truncated";
    // References count from 92, so 9a is text 8, and this stream has none yet. In the next row a0
    // is object 14 in the same way.
    QTest::newRow("bad string reference") << header() + hex("9a") << "reference to string #8";
    QTest::newRow("bad object reference") << arrayStart + hex("840169 01 92 a0 86") << "reference to object #14";
    // The first 92 is the type "@" and the second is object 0, the array itself, which is not
    // finished while its items are being read. The next row has 93, object 1, which is a class and
    // can't be an item.
    QTest::newRow("reference to itself") << arrayStart + hex("840169 01 92 92 86") << "still being read";
    QTest::newRow("reference to a class") << arrayStart + hex("840169 01 92 93 86") << "class or C string";
    // The count is 2147483647 with one byte left. It is held against the remaining data, so a
    // damaged count is reported as such and not followed item by item. The same message covers a
    // count of -1.
    QTest::newRow("count beyond the data") << arrayStart + hex("840169 82ffffff7f 86") << "more than the data left";
    QTest::newRow("negative count") << arrayStart + hex("840169 ff 86") << "more than the data left";
    // The string claims 127 bytes, while its three letters and the end mark are all that is left.
    QTest::newRow("string beyond the data") << header() + hex("840140 848484 08") + "NSString" + hex("01 8484 08")
            + "NSObject" + hex("00 85 84012b 7f") + "abc" + hex("86")
                                            << "more than the data left";
    // The count says there are no items, yet another group stands where the end of the object
    // should be.
    QTest::newRow("unread contents") << arrayStart + hex("840169 00 840169 00 86") << "holds more than it should";
    // Rows that need a sample are added when the samples are present, so the other rows still run
    // without them.
    if (samplesAvailable())
        QTest::newRow("trailing bytes") << sample("NSString") + "x" << "after the archived object";
    QTest::newRow("tag in integer place") << arrayStart + hex("840169 88 86") << "tag 0x88";
    QTest::newRow("unknown class") << header() + hex("840140 848484 07") + "NSThing" + hex("00 8484 08") + "NSObject"
            + hex("00 85 86")
                                   << "unknown class NSThing";
    // NSDictionary is a class of the archive layer and reads well in other tests. It is refused
    // here because the set for records leaves it out, which gives a different message from an
    // unknown name.
    if (samplesAvailable())
        QTest::newRow("class outside the allow-list") << sample("NSDictionary") << "class NSDictionary is not expected";
    if (samplesAvailable())
        QTest::newRow("unknown record class") << sample("HugeWithRefs") << "unknown class ROI";
    QTest::newRow("colour of another kind") << header() + hex("840140 848484 07") + "NSColor" + hex("00 8484 08")
            + "NSObject" + hex("00 85 840163 09 86")
                                            << "kind 9";
}

void TypedStreamTest::damaged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QString error;
    // The rows are written for this set of classes; with ClassSet::foundation() the NSDictionary
    // row would read without an error.
    const ObjectPtr root = Unarchiver::unarchiveObjectWithData(bytes, ClassSet::recordFoundation(), &error);
    QVERIFY(!root);
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY2(error.contains("at byte"), qPrintable(error));
    // Damaged input must give the same message from blocks, byte position included, even when the
    // damage lies across the edge of a block.
    const QString difference = differenceFromDevice(bytes, ClassSet::recordFoundation());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TypedStreamTest::everyTruncationFails()
{
    REQUIRE_SAMPLES();
    const ClassSet classes = sampleClasses();
    for (const char* name : {"NestedContainers", "NestedScalars", "NSDictionary", "NumberInt64"}) {
        const QByteArray whole = sample(name);
        // Every shorter length is tried, from no bytes to one byte missing, and each of them again
        // in three block sizes. The samples cover nested containers, several scalar types, a
        // dictionary and an eight-byte integer.
        for (qsizetype n = 0; n < whole.size(); ++n) {
            QString error;
            QVERIFY(!Unarchiver::unarchiveObjectWithData(whole.left(n), classes, &error));
            QVERIFY(!error.isEmpty());
            const QString difference = differenceFromDevice(whole.left(n), classes);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }
}

void TypedStreamTest::deepNesting()
{
    ObjectPtr nested = array({});
    // Makes 501 arrays, one inside another. Writing them works; it is reading that has a limit on
    // depth and answers with an error.
    for (int i = 0; i < 500; ++i)
        nested = array({nested});
    QString error;
    QVERIFY(!Unarchiver::unarchiveObjectWithData(Archiver::archivedDataWithRootObject(nested), ClassSet::foundation(), &error));
    QVERIFY2(error.contains("nested too deeply"), qPrintable(error));
}

void TypedStreamTest::wrongTypeCode()
{
    Archiver a;
    a.encodeInt(42);
    Unarchiver u(a.data(), ClassSet());
    QCOMPARE(u.decodeFloat(), 0.0f);
    QVERIFY(u.failed());
    // The position is that of the type, directly after the 16 header bytes, and not that of the
    // value behind it.
    QCOMPARE(u.errorString(), QString("a value of type 'f' was expected, found type 'i' (at byte 16)"));
    // An int does stand in the stream, but the first error is final: later reads give zero or
    // null. A caller may therefore decode several values and check failed() once at the end.
    QCOMPARE(u.decodeInt(), 0); // later reads give nothing
}

void TypedStreamTest::seriesOfOtherObjects()
{
    // The arrays are written as objects and read back with decodeNumberArray, so the test can put
    // things into them that a NumberArray can't hold.
    auto numbers = [](std::vector<ObjectPtr> items) {
        Archiver a;
        a.encodeObject(array(std::move(items), true));
        return a.data();
    };
    {
        Unarchiver u(numbers({NumberObject::fromDouble(1.5), str("x")}), ClassSet::recordFoundation());
        // The first item is a proper number, but the result is empty all the same: a series with a
        // wrong item isn't handed over in part.
        QVERIFY(u.decodeNumberArray().isEmpty());
        QVERIFY2(u.errorString().contains("class NSString, not a number"), qPrintable(u.errorString()));
    }
    {
        auto odd = std::make_shared<GenericObject>();
        auto info = std::make_unique<ClassInfo>();
        info->name = "NSDecimalNumber";
        // The class descends from NSNumber, yet it is still refused as an item of a series. The
        // chain takes ownership of the new ClassInfo, while the superclass pointer refers to the
        // shared description of NSNumber.
        info->superclass = &foundation::NSNumber();
        odd->chain.push_back(std::move(info));
        Unarchiver u(numbers({odd}), ClassSet::recordFoundation());
        u.decodeNumberArray();
        QVERIFY2(u.errorString().contains("NSDecimalNumber"), qPrintable(u.errorString()));
    }
    {
        // Back-references to numbers and a plain NSArray read fine.
        const ObjectPtr one = NumberObject::fromInt(1, 'i');
        Archiver a;
        a.encodeObject(array({one, NumberObject::fromDouble(2.25), one}));
        a.encodeObject(one); // a reference into the series, read as an object
        Unarchiver u(a.data(), ClassSet::recordFoundation());
        const NumberArray n = u.decodeNumberArray();
        QVERIFY2(!u.failed(), qPrintable(u.errorString()));
        QCOMPARE(n.toDoubles(), QList<double>({1, 2.25, 1}));
        QCOMPARE(n.typeAt(0), 'i');
        QCOMPARE(n.typeAt(1), 'd');
        // The series turned its items into plain values, so the unarchiver must still be able to
        // supply the object when a later reference asks for it.
        auto again = objectAs<NumberObject>(u.decodeObject());
        QVERIFY(again);
        QCOMPARE(again->integer, 1);
        QVERIFY(u.atEnd());
    }
}

void TypedStreamTest::imageOfTheOtherPlatformIsSkipped()
{
    auto image = std::make_shared<GenericObject>();
    auto info = std::make_unique<ClassInfo>();
    info->name = "NSImage";
    info->superclass = &foundation::NSObject();
    image->chain.push_back(std::move(info));
    ArchivedGroup g;
    // The letters of the type and the entries of values match one to one: 'i' goes with the 3 and
    // '@' with the data object. The nested object means that a reader has to go through the
    // contents to find where the image ends.
    g.type = "i@";
    g.values.resize(2);
    g.values[0].type = 'i';
    g.values[0].integer = 3;
    g.values[1].type = '@';
    g.values[1].object = std::make_shared<DataObject>(QByteArray("TIFF..."));
    image->groups.push_back(g);

    Archiver a;
    a.encodeObject(image);
    a.encodeInt(7);
    a.encodeObject(image); // back-references to the skipped image, as an object and as a series
    a.encodeObject(image);
    Unarchiver u(a.data(), ClassSet::recordFoundation());
    QVERIFY(u.decodeImage().isNull());
    // Shows that the skip ended at the right byte: a reader that stopped early or late would not
    // find the 7 here.
    QCOMPARE(u.decodeInt(), 7);
    // A reference to the skipped image gives a null object and, on the next line, an empty series.
    // Neither counts as an error.
    QVERIFY(!u.decodeObject());
    QVERIFY(u.decodeNumberArray().isEmpty());
    QVERIFY2(!u.failed(), qPrintable(u.errorString()));
    // One warning for the image itself and none for the two references to it.
    QCOMPARE(u.warnings().size(), 1);
}

// A string asked for as a string is read as its text alone; a later reference to it, as an
// object or as a string, still finds it, mutable or not; another class is still an error.
void TypedStreamTest::stringsReadAsTheirTexts()
{
    // The first letter takes two bytes in UTF-8, so the text has 16 characters but 17 bytes. A
    // reader that confused the two lengths would go wrong here.
    const ObjectPtr mutableText = str("Épave du Donator", true);
    const ObjectPtr plain = str("");
    // Longer than the blocks used below, so the text has to be put together from many of them, and
    // its length no longer fits in one byte.
    const QString longText(5000, QLatin1Char('y'));
    const ObjectPtr longString = std::make_shared<StringObject>(longText), number = NumberObject::fromInt(3, 'i');
    Archiver a; // the objects outlive it: it tells them apart by address
    a.encodeObject(mutableText);
    a.encodeObject(plain);
    a.encodeObject(longString);
    a.encodeObject(mutableText); // references, read as an object, then as strings
    a.encodeObject(mutableText);
    a.encodeObject(plain);
    a.encodeObject(number);
    // A block of 0 stands for reading from memory; the other two read through the device.
    for (qsizetype block : {qsizetype(0), qsizetype(16), qsizetype(61)}) {
        // Declared before the unarchiver, as is the buffer, so both are still there when it is
        // destroyed at the end of the round.
        QByteArray bytes = a.data();
        QBuffer file(&bytes);
        file.open(QIODevice::ReadOnly);
        std::unique_ptr<Unarchiver> u = block ? std::make_unique<Unarchiver>(file, ClassSet::recordFoundation(), block)
                                              : std::make_unique<Unarchiver>(a.data(), ClassSet::recordFoundation());
        bool isMutable = false;
        QCOMPARE(u->decodeString(&isMutable), QStringLiteral("Épave du Donator"));
        QVERIFY(isMutable);
        const QString empty = u->decodeString(&isMutable);
        // An empty text is not null, since null would mean nil. The flag was true after the first
        // string and must be set back to false by this call.
        QVERIFY(!empty.isNull() && empty.isEmpty() && !isMutable);
        QCOMPARE(u->decodeString(), longText);
        // The first string was taken as text alone. Asked for as an object, the reference to it
        // must still give a StringObject with its text and its mutable flag.
        const auto object = objectAs<StringObject>(u->decodeObject());
        QVERIFY(object && object->isMutable);
        QCOMPARE(object->text, QStringLiteral("Épave du Donator"));
        QCOMPARE(u->decodeString(&isMutable), QStringLiteral("Épave du Donator"));
        QVERIFY(isMutable);
        QVERIFY(!u->decodeString(&isMutable).isNull() && !isMutable);
        QVERIFY2(!u->failed(), qPrintable(u->errorString()));
        // A number in the place of a string gives a null text and an error. It comes last because
        // the reads after an error return nothing.
        const QString notAString = u->decodeString();
        QVERIFY2(notAString.isNull(), qPrintable(notAString + u->errorString()));
        QVERIFY2(u->errorString().contains("a string was expected, found an object of class NSNumber"),
                 qPrintable(u->errorString()));
    }
}

void TypedStreamTest::colorData_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QColor>("color");
    // The common start of the colour rows ends with the type "c", whose value is the kind of
    // colour. The kind decides how many floats follow.
    const QByteArray color = header() + hex("840140 848484 07") + "NSColor" + hex("00 8484 08") + "NSObject" + hex("00 85 840163");
    // Kind 1 has four floats, the last being the opacity. Here 3f109091 gives 0.5647, while the
    // full opacity of 1 is written as a plain 01.
    QTest::newRow("calibrated RGB") << color + hex("01 840466666666 83 9190103f 83 efee6e3f 83 9190103f 01 86")
                                    << QColor::fromRgbF(0.5647059f, 0.9333334f, 0.5647059f, 1);
    QTest::newRow("device RGB") << color + hex("02 840466666666 01 00 00 83 0000003f 86") << QColor::fromRgbF(1, 0, 0, 0.5f);
    QTest::newRow("calibrated white") << color + hex("03 84026666 83 0000003f 01 86") << QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1);
    QTest::newRow("device CMYK") << color + hex("05 84056666666666 00 01 00 00 01 86") << QColor::fromCmykF(0, 1, 0, 0, 1);
    // Kind 6 holds three objects: the texts "System" and "textColor" and a second colour of kind
    // 3. The result comes from that second colour, white 0 with opacity 1, which is black, so the
    // name needn't be known on this platform.
    QTest::newRow("named") << color + hex("06 8403404040 848484 08") + "NSString" + hex("01 94 84012b 06") + "System"
            + hex("86 84 96 98 09") + "textColor" + hex("86 84 93 95 03 84026666 00 01 86 86")
                           << QColor::fromRgbF(0, 0, 0, 1);
    if (samplesAvailable())
        QTest::newRow("not a colour") << sample("NSString") << QColor();
    // The length 15 takes in the closing zero of the literal, so the header breaks off after one
    // of the two bytes that the tag 81 calls for.
    QTest::newRow("garbage") << QByteArray("\x04\x0bstreamtyped\x81", 15) << QColor();
}

void TypedStreamTest::colorData()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QColor, color);
    bool ok = false;
    const QColor got = colorFromArchivedData(bytes, &ok);
    // An invalid colour in the row means that reading must fail, so one comparison covers both
    // kinds of row.
    QCOMPARE(ok, color.isValid());
    QCOMPARE(got, color);
}

void TypedStreamTest::colorRoundTrip()
{
    // The calibrated RGB colour of the fact sheet, byte for byte.
    float r, g;
    quint32 rb = 0x3f109091, gb = 0x3f6eeeef;
    // Copies the bits, because decimal constants might not give exactly these floats and the
    // expected bytes below depend on every bit.
    std::memcpy(&r, &rb, 4);
    std::memcpy(&g, &gb, 4);
    const QByteArray expected = header() + hex("840140 848484 07") + "NSColor" + hex("00 8484 08") + "NSObject"
        + hex("00 85 840163 01 840466666666 83 9190103f 83 efee6e3f 83 9190103f 01 86");
    QCOMPARE(Archiver::archivedDataWithRootObject(ColorObject::calibratedRGB(r, g, r, 1)).toHex(' '), expected.toHex(' '));
    // Only the tail is compared, from the end of the class chain on: kind 3, two floats, 0.5 as
    // float bits, 1 as an integer and the end mark.
    QVERIFY(Archiver::archivedDataWithRootObject(ColorObject::calibratedWhite(0.5f, 1))
                .endsWith(hex("85 840163 03 84026666 83 0000003f 01 86")));

    // The three cover plain channel limits, a half-transparent colour with uneven channels, and
    // white with its equal channels. The comparison is exact, so the way through floats must not
    // shift a channel.
    for (const QColor& c : {QColor(255, 0, 0), QColor(12, 200, 99, 128), QColor(Qt::white)}) {
        bool ok = false;
        QCOMPARE(colorFromArchivedData(archivedColorData(c), &ok), c);
        QVERIFY(ok);
    }
}

// QColor works without a GUI application object, so no display is needed to run these tests.
QTEST_GUILESS_MAIN(TypedStreamTest)
#include "tst_typedstream.moc"
