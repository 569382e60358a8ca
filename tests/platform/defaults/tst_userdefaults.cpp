/*
 * Qt Test cases for UserDefaults, a key-value settings store: lenient conversions between types,
 * stored values over registered ones, and the file that carries values from one object to the
 * next. Cases without a path work in memory; those with one use a temporary directory and read the
 * file back through a second object. Changes are saved from the event loop, on synchronize or when
 * the object is destroyed, so it matters where a scope closes. Expected warnings are announced
 * before the call that emits them, since Qt Test fails if an announced message never comes.
 */
#include "platform/defaults/UserDefaults.h"
#include "support/TestFiles.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QPoint>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimeZone>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using tav::UserDefaults;

class TestUserDefaults : public QObject {
    Q_OBJECT
private slots:
    void conversions_data();
    void conversions();
    void storedOverRegistered();
    void absentKeys();
    void stringArrays_data();
    void stringArrays();
    void storeKeepsTypes_data();
    void storeKeepsTypes();
    void changesAreWrittenOnceAfterTheEvent();
    void unreadableStoreIsKeptAside_data();
    void unreadableStoreIsKeptAside();
    void testsRunInMemory();
    void onlyPropertyListKinds_data();
    void onlyPropertyListKinds();
};

// Each row gives one value and what the four getters return for it. Text is read from its leading
// number, and as a bool it also accepts words such as YES and true. Values of a number type are
// true whenever they are not zero.
void TestUserDefaults::conversions_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("asBool");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<double>("asDouble");
    QTest::addColumn<QString>("asString");
    QTest::newRow("text 3") << QVariant(QStringLiteral("3")) << true << 3 << 3.0 << "3";
    // The comma is not taken as a decimal separator: reading stops after the 0, so even the double
    // is 0.0. The text 0.5 in the next row gives the double 0.5 but is still false, whereas the
    // stored double 0.2 further down is true.
    QTest::newRow("text 0,5") << QVariant(QStringLiteral("0,5")) << false << 0 << 0.0 << "0,5";
    QTest::newRow("text 0.5") << QVariant(QStringLiteral("0.5")) << false << 0 << 0.5 << "0.5";
    QTest::newRow("text with unit") << QVariant(QStringLiteral(" 18 mois")) << true << 18 << 18.0 << " 18 mois";
    QTest::newRow("text YES") << QVariant(QStringLiteral("YES")) << true << 0 << 0.0 << "YES";
    QTest::newRow("text true") << QVariant(QStringLiteral("true")) << true << 0 << 0.0 << "true";
    QTest::newRow("text NO") << QVariant(QStringLiteral("NO")) << false << 0 << 0.0 << "NO";
    QTest::newRow("empty text") << QVariant(QString()) << false << 0 << 0.0 << "";
    QTest::newRow("bool true") << QVariant(true) << true << 1 << 1.0 << "1";
    QTest::newRow("bool false") << QVariant(false) << false << 0 << 0.0 << "0";
    QTest::newRow("int") << QVariant(230) << true << 230 << 230.0 << "230";
    QTest::newRow("zero") << QVariant(0) << false << 0 << 0.0 << "0";
    QTest::newRow("double") << QVariant(0.2) << true << 0 << 0.2 << "0.2";
    QTest::newRow("double truncates") << QVariant(-3.7) << true << -3 << -3.7 << "-3.7";
    // 1e20 does not fit an int, so the integer getter stops at the int maximum, while the double
    // and the text keep the full value. The 2^40 row below is clamped the same way. NaN is true,
    // yet reads as 0 through both number getters.
    QTest::newRow("huge double saturates") << QVariant(1e20) << true << std::numeric_limits<int>::max() << 1e20 << "1e+20";
    QTest::newRow("nan") << QVariant(std::nan("")) << true << 0 << 0.0 << "nan";
    QTest::newRow("long long saturates") << QVariant(qlonglong(1) << 40) << true << std::numeric_limits<int>::max()
                                         << 1099511627776.0 << "1099511627776";
    QTest::newRow("unsigned") << QVariant(qulonglong(5)) << true << 5 << 5.0 << "5";
    // Lists and byte data have no scalar reading: even bytes that spell 3 are not parsed as text.
    QTest::newRow("list") << QVariant(QVariantList{1}) << false << 0 << 0.0 << "";
    QTest::newRow("data") << QVariant(QByteArray("3")) << false << 0 << 0.0 << "";
}

void TestUserDefaults::conversions()
{
    QFETCH(QVariant, value);
    UserDefaults d;
    d.setObject(QStringLiteral("k"), value);
    QTEST(d.boolForKey(QStringLiteral("k")), "asBool");
    QTEST(d.integerForKey(QStringLiteral("k")), "asInt");
    QTEST(d.doubleForKey(QStringLiteral("k")), "asDouble");
    QTEST(d.stringForKey(QStringLiteral("k")), "asString");
}

// Registered values lie under the stored ones: 3 is found with nothing stored, a stored 4 hides
// it, and removal uncovers 3 again. None of this touches the registration domain, which ends with
// the 3 keys from both calls.
void TestUserDefaults::storedOverRegistered()
{
    UserDefaults d;
    d.registerDefaults({{QStringLiteral("stop interval"), QStringLiteral("3")}, {QStringLiteral("fill plot"), true}});
    d.registerDefaults({{QStringLiteral("x minor ticks"), true}}); // registration adds, keeps the rest
    QCOMPARE(d.integerForKey(QStringLiteral("stop interval")), 3);
    QVERIFY(d.boolForKey(QStringLiteral("fill plot")));
    QVERIFY(d.boolForKey(QStringLiteral("x minor ticks")));
    QVERIFY(!d.hasStoredValue(QStringLiteral("stop interval")));
    d.setObject(QStringLiteral("stop interval"), QStringLiteral("4"));
    QCOMPARE(d.integerForKey(QStringLiteral("stop interval")), 4);
    d.removeObject(QStringLiteral("stop interval"));
    QCOMPARE(d.integerForKey(QStringLiteral("stop interval")), 3);
    d.setObject(QStringLiteral("stop interval"), 5);
    d.setObject(QStringLiteral("stop interval"), QVariant()); // an invalid value removes
    QCOMPARE(d.integerForKey(QStringLiteral("stop interval")), 3);
    QCOMPARE(d.registrationDomain().size(), 3);
}

void TestUserDefaults::absentKeys()
{
    UserDefaults d;
    const QString k = QStringLiteral("never stored");
    QVERIFY(!d.objectForKey(k).isValid());
    QVERIFY(!d.boolForKey(k));
    QCOMPARE(d.integerForKey(k), 0);
    QCOMPARE(d.doubleForKey(k), 0.0);
    // isNull is stricter than isEmpty: a missing key must give a null string, not merely an empty
    // one.
    QVERIFY(d.stringForKey(k).isNull());
    QVERIFY(d.arrayForKey(k).isEmpty());
    QVERIFY(d.dictionaryForKey(k).isEmpty());
    QVERIFY(d.dataForKey(k).isEmpty());
}

// Conversion is all or nothing: one number among the texts yields an empty list and false, not the
// remaining texts. Only the flag separates a stored empty list from a value that is no list of
// texts, since both return an empty list.
void TestUserDefaults::stringArrays_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<bool>("ok");
    QTest::newRow("string list") << QVariant(QStringList{"a", "b"}) << QStringList{"a", "b"} << true;
    QTest::newRow("variant list of texts") << QVariant(QVariantList{"a"}) << QStringList{"a"} << true;
    QTest::newRow("empty list") << QVariant(QVariantList{}) << QStringList{} << true;
    QTest::newRow("list with a number") << QVariant(QVariantList{"a", 3}) << QStringList{} << false;
    QTest::newRow("a text") << QVariant(QStringLiteral("a")) << QStringList{} << false;
    QTest::newRow("a number") << QVariant(3) << QStringList{} << false;
    QTest::newRow("data") << QVariant(QByteArray("a")) << QStringList{} << false;
}

void TestUserDefaults::stringArrays()
{
    QFETCH(QVariant, value);
    QFETCH(QStringList, list);
    QFETCH(bool, ok);
    UserDefaults d;
    d.setObject(QStringLiteral("lieux"), value);
    // Starts as the opposite of the expected flag, so the check fails if the call leaves it
    // untouched.
    bool isList = !ok;
    QCOMPARE(d.stringArrayForKey(QStringLiteral("lieux"), &isList), list);
    QCOMPARE(isList, ok);
}

void TestUserDefaults::storeKeepsTypes_data()
{
    QTest::addColumn<QVariant>("value");
    // A one-element list must come back as a list, not folded into a single text; likewise the
    // text 3 below must not return as a number.
    QTest::newRow("one-element list") << QVariant(QStringList{QStringLiteral("Marseille")});
    QTest::newRow("empty list") << QVariant(QVariantList{});
    QTest::newRow("empty string list") << QVariant(QStringList{});
    QTest::newRow("int") << QVariant(15);
    QTest::newRow("double") << QVariant(0.2);
    QTest::newRow("bool") << QVariant(true);
    QTest::newRow("text that looks like a number") << QVariant(QStringLiteral("3"));
    QTest::newRow("empty text") << QVariant(QStringLiteral(""));
    QTest::newRow("data") << QVariant(QByteArray("\x04\x0btypedstream\x81\xe8\x03", 16));
    QTest::newRow("dictionary") << QVariant(QVariantMap{{QStringLiteral("dives"), 120}, {QStringLiteral("hours"), 95.5}});
    QTest::newRow("unicode text") << QVariant(QStringLiteral("\u00e9pave O\u2082"));
}

void TestUserDefaults::storeKeepsTypes()
{
    QFETCH(QVariant, value);
    QTemporaryDir dir;
    // The sub directory does not exist yet, so saving has to create it.
    const QString path = dir.filePath(QStringLiteral("sub/defaults.dat"));
    {
        UserDefaults d(path);
        d.setObject(QStringLiteral("k"), value);
        QVERIFY(d.synchronize());
    }
    UserDefaults again(path);
    const QVariant back = again.objectForKey(QStringLiteral("k"));
    // The type is checked separately because QVariant equality compares numbers by value: an int
    // 15 read back as a double 15.0 would pass the next line.
    QCOMPARE(back.typeId(), value.typeId());
    QCOMPARE(back, value);
}

void TestUserDefaults::changesAreWrittenOnceAfterTheEvent()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.dat"));
    {
        UserDefaults d(path);
        for (int i = 0; i < 50; ++i)
            d.setObject(QStringLiteral("key %1").arg(i), i);
        QVERIFY(!QFile::exists(path)); // not yet: written once control returns to the loop
        QTRY_VERIFY(QFile::exists(path));
        d.setObject(QStringLiteral("last"), 1); // left pending: written when d goes away
    }
    UserDefaults again(path);
    QCOMPARE(again.integerForKey(QStringLiteral("key 49")), 49);
    QCOMPARE(again.integerForKey(QStringLiteral("last")), 1);
    // A pending save of an object that went away never runs against it.
    {
        UserDefaults gone(path);
        gone.setObject(QStringLiteral("x"), 2);
    }
    // Runs the event loop after gone is destroyed, so that a save still queued for it would fire
    // here.
    QTest::qWait(1);
}

void TestUserDefaults::unreadableStoreIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("garbage") << QByteArray("not a store at all");
    // The explicit length 12 keeps the embedded zero bytes, which would otherwise end the text
    // after TAVD. The header is followed by a map count of 5 and no entries, so reading runs out
    // of data.
    QTest::newRow("truncated") << QByteArray("TAVD\0\0\0\x01\0\0\0\x05", 12);
}

void TestUserDefaults::unreadableStoreIsKeptAside()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.dat"));
    QVERIFY(tst::writeFile(path, content));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be read")));
    UserDefaults d(path);
    QVERIFY(!d.objectForKey(QStringLiteral("k")).isValid());
    QFile aside(path + QStringLiteral(".unreadable"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), content);
    // The failed read must not block later saves: the new value goes to the original path, where a
    // second object finds it while d is still alive.
    d.setObject(QStringLiteral("k"), 1);
    QVERIFY(d.synchronize());
    QCOMPARE(UserDefaults(path).integerForKey(QStringLiteral("k")), 1);
}

void TestUserDefaults::testsRunInMemory()
{
    QVERIFY(qEnvironmentVariableIsSet("TAVELO_TEST"));
    QVERIFY(UserDefaults::standard().storePath().isEmpty());
    // setStandard hands back the former instance, which the test owns until it moves it back. The
    // last check shows that the value went only into the temporary one.
    auto previous = UserDefaults::setStandard(std::make_unique<UserDefaults>());
    UserDefaults::standard().setBool(QStringLiteral("us units"), true);
    QVERIFY(UserDefaults::standard().boolForKey(QStringLiteral("us units")));
    UserDefaults::setStandard(std::move(previous));
    QVERIFY(!UserDefaults::standard().boolForKey(QStringLiteral("us units")));
}

void TestUserDefaults::onlyPropertyListKinds_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("kept");
    QTest::newRow("date-time") << QVariant(QDateTime::fromSecsSinceEpoch(978307200, QTimeZone::utc())) << true;
    QTest::newRow("nested") << QVariant(QVariantMap{{"a", QVariantList{1, "x", QVariantMap{{"b", true}}}}}) << true;
    QTest::newRow("point") << QVariant(QPoint(1, 2)) << false;
    QTest::newRow("list holding a point") << QVariant(QVariantList{1, QPoint(1, 2)}) << false;
    // One list wrapped 40 times makes 41 levels, more than the store accepts, although each kind
    // of value in it is allowed.
    QVariant deep = QVariantList{1};
    for (int i = 0; i < 40; ++i)
        deep = QVariantList{deep};
    QTest::newRow("nested too deep") << deep << false;
}

void TestUserDefaults::onlyPropertyListKinds()
{
    QFETCH(QVariant, value);
    QFETCH(bool, kept);
    UserDefaults d;
    // Storing 1 first shows that a refused value leaves the old one in place, unlike an invalid
    // QVariant, which removes the key.
    d.setObject(QStringLiteral("k"), 1);
    if (!kept)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not stored")));
    d.setObject(QStringLiteral("k"), value);
    QCOMPARE(d.objectForKey(QStringLiteral("k")), kept ? value : QVariant(1));
    // A store file holding such a value (written by something else) drops just that key.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.dat"));
    {
        QSaveFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QDataStream out(&f);
        out.setVersion(QDataStream::Qt_6_0);
        // Writes the store layout by hand, bypassing the check in setObject: two 32-bit header
        // numbers, then the map. QDataStream is big-endian by default, so the first number gives
        // the same TAVD bytes as the truncated row above.
        out << quint32(0x54415644) << quint32(1) << QVariantMap{{QStringLiteral("k"), value}, {QStringLiteral("ok"), 2}};
        QVERIFY(f.commit());
    }
    if (!kept)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unknown kind")));
    UserDefaults fromFile(path);
    QCOMPARE(fromFile.objectForKey(QStringLiteral("k")).isValid(), kept);
    // The neighbouring key shows that one refused value does not make the whole file count as
    // unreadable.
    QCOMPARE(fromFile.integerForKey(QStringLiteral("ok")), 2);
}

// This main creates the QCoreApplication that the deferred-save test needs for its event loop.
QTEST_GUILESS_MAIN(TestUserDefaults)
#include "tst_userdefaults.moc"
