// A damaged user-defaults store never stops the program: each file of the table is given to
// the real program at start (a separate process, so a crash shows as one), which must start,
// keep the file aside as ".unreadable" and run on the built-in values. Every damaged store is
// kept, and a store that cannot be written is said once.
#include "ComboBoxes/PickLists.h"
#include "platform/defaults/UserDefaults.h"
#include "support/AlertRecorder.h"
#include "support/TestFiles.h"

#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// Builds stores by hand, byte by byte as QDataStream lays them out, so that a count, a length or a
// type id can lie about what follows it. The helpers compose: numbers make headers, value heads
// and texts, and these make a store of one key. The tests write such bytes to a temporary home,
// then look at what the program or a store object in this process makes of them, and at the files
// left beside it.
QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

const QByteArray kHeader = be32(0x54415644) + be32(1); // "TAVD", format 1

// A QVariant in a QDataStream opens with its type id on four bytes and a null flag on one; 0 here,
// so a value follows.
QByteArray valueHead(int typeId) { return be32(quint32(typeId)) + QByteArray(1, '\0'); }
QByteArray text(const QString& s)
{
    // The length counts bytes, not characters, and each character is two bytes: "k" becomes 00 00
    // 00 02 00 6B.
    QByteArray b = be32(quint32(2 * s.size()));
    for (QChar c : s)
        b += be32(c.unicode()).right(2);
    return b;
}
QByteArray intValue(int v) { return valueHead(QMetaType::Int) + be32(quint32(v)); }

// A store of one key whose value is `value`.
QByteArray store(const QByteArray& value) { return kHeader + be32(1) + text(QStringLiteral("k")) + value; }

// Each level is a container of one element, with the integer 1 innermost. The bytes are well
// formed at any depth, so only the depth can get such a store refused. A list level takes 9 bytes,
// so 50,000 of them take 450,000.
QByteArray nested(int typeId, int depth)
{
    QByteArray b;
    for (int i = 0; i < depth; ++i)
        b += valueHead(typeId) + be32(1) + (typeId == QMetaType::QVariantMap ? text(QStringLiteral("k")) : QByteArray());
    return store(b + intValue(1));
}

QByteArray wholeStore()
{
    QByteArray b;
    QDataStream out(&b, QIODevice::WriteOnly);
    // Fixes the layout whichever Qt version runs the test. The stream is big-endian by default, so
    // the first eight bytes equal kHeader.
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(0x54415644) << quint32(1)
        << QVariantMap{{QStringLiteral("stop interval"), QStringLiteral("6")},
                       {QStringLiteral("lieux"), QStringList{QStringLiteral("Marseille"), QStringLiteral("Nice")}},
                       {QStringLiteral("statistics values"), QVariantMap{{QStringLiteral("dives"), 120}}}};
    return b;
}

} // namespace

class TestDamagedSettings : public QObject {
    Q_OBJECT
private slots:
    void programStartsOnBuiltInValues_data();
    void programStartsOnBuiltInValues();
    void everyDamagedStoreIsKept();
    void unwritableStoreIsSaidOnce_data();
    void unwritableStoreIsSaidOnce();
};

void TestDamagedSettings::programStartsOnBuiltInValues_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("readable");
    const QByteArray whole = wholeStore();
    // The control row: it shows that the refusals below come from the damage and not from the
    // header or the place of the file.
    QTest::newRow("whole store") << whole << true;
    QTest::newRow("lists nested 50,000 deep") << nested(QMetaType::QVariantList, 50000) << false;
    QTest::newRow("maps nested 50,000 deep") << nested(QMetaType::QVariantMap, 50000) << false;
    QTest::newRow("lists nested 65 deep") << nested(QMetaType::QVariantList, 65) << false;
    QTest::newRow("huge key count") << kHeader + be32(0xFFFFFFFF) + text(QStringLiteral("k")) + intValue(1) << false;
    QTest::newRow("huge list count") << store(valueHead(QMetaType::QVariantList) + be32(0xFFFFFFFF) + intValue(1)) << false;
    QTest::newRow("huge text-list count") << store(valueHead(QMetaType::QStringList) + be32(0x7FFFFFFF) + text("a")) << false;
    // 0xFFFFFFF0 announces 4,294,967,280 bytes where two follow. 0xFFFFFFFF would not do here, as
    // QDataStream reads that length as a null string.
    QTest::newRow("huge text length") << store(valueHead(QMetaType::QString) + be32(0xFFFFFFF0) + "ab") << false;
    QTest::newRow("huge data length") << store(valueHead(QMetaType::QByteArray) + be32(0xFFFFFFF0) + "ab") << false;
    // The length is even, as UTF-16 text needs, so the size alone is wrong.
    QTest::newRow("huge key length") << kHeader + be32(1) + be32(0x7FFFFFFE) + intValue(1) << false;
    QTest::newRow("huge count in an unbounded kind")
        << store(valueHead(QMetaType::QVariantHash) + be32(0xFFFFFFFF)) << false;
    // 65536 is QMetaType::User: the type is then given by a name, here four bytes long, which Qt
    // would have to look up.
    QTest::newRow("a type by name") << store(be32(65536) + QByteArray(1, '\0') + be32(4) + "QFoo") << false;
    QTest::newRow("truncated in a value") << whole.left(whole.size() - 3) << false;
    // Keeps the four bytes of the mark and two of the four of the format number.
    QTest::newRow("truncated in the header") << whole.left(6) << false;
    QTest::newRow("bytes after the store") << whole + "x" << false;
    // 33 << 20 is 34,603,008 zero bytes after the header.
    QTest::newRow("larger than any store") << kHeader + QByteArray(33 << 20, '\0') << false;
}

void TestDamagedSettings::programStartsOnBuiltInValues()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, readable);
    QTemporaryDir home;
    const QString storePath = home.filePath(QStringLiteral(".config/Tavelo/defaults.dat"));
    const auto writeStore = [&] {
        QDir().mkpath(QFileInfo(storePath).absolutePath());
        QVERIFY(tst::writeFile(storePath, content));
    };
    // The kept file must exist exactly when the store is unreadable, and hold the same bytes as
    // the damaged one.
    const auto keptAside = [&] {
        const QString aside = storePath + QStringLiteral(".unreadable");
        QCOMPARE(QFile::exists(aside), !readable);
        QVERIFY(readable || tst::readFile(aside) == content);
    };

    // The real program, started on its own store.
    writeStore();
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TAVELO_TEST")); // the standard store on disk, as a user runs it
    env.insert(QStringLiteral("HOME"), home.path());
    // Set as well as HOME because an inherited value would win over it; the folder must be the one
    // storePath lies in.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TAVELO_PROGRAM), {QStringLiteral("--quit")});
    QVERIFY(program.waitForFinished(60000));
    // Comes before the exit code, which means something only after a normal exit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.readAllStandardError().contains("could not be read"), !readable);
    keptAside();

    // The same start-up registration in this process: every registered key reads its built-in
    // value, and nothing of the damaged store is in force.
    QFile::remove(storePath + QStringLiteral(".unreadable"));
    // The second round starts from the same bytes, whatever the first run left in the store.
    writeStore();
    // Must precede the construction of the store. QtTest also fails the test if an expected
    // message never comes, so this checks the warning too.
    if (!readable)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be read")));
    auto previous = tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>(storePath));
    registerBuiltInDefaultsAndPickLists();
    tav::UserDefaults& d = tav::UserDefaults::standard();
    const QVariantMap registered = d.registrationDomain();
    // Without this, an empty registration would let the loop below pass without checking a thing.
    QVERIFY(registered.contains(QStringLiteral("stop interval")));
    if (readable) {
        // The store holds the text "6", so this covers the conversion to a number as well.
        QCOMPARE(d.integerForKey(QStringLiteral("stop interval")), 6);
        QCOMPARE(d.stringArrayForKey(QStringLiteral("lieux")), (QStringList{"Marseille", "Nice"}));
    } else {
        for (auto it = registered.begin(); it != registered.end(); ++it) {
            // A stored value that happened to equal the built-in one would pass the comparison
            // below, hence both checks.
            QVERIFY2(!d.hasStoredValue(it.key()), qPrintable(it.key()));
            QCOMPARE(d.objectForKey(it.key()), it.value());
        }
        QVERIFY(!d.objectForKey(QStringLiteral("k")).isValid());
    }
    keptAside();
    tav::UserDefaults::setStandard(std::move(previous));
}

void TestDamagedSettings::everyDamagedStoreIsKept()
{
    QTemporaryDir home;
    const QString storePath = home.filePath(QStringLiteral("defaults.dat"));
    const QByteArray whole = wholeStore();
    // Three different contents, so that a kept file overwritten by a later one would show.
    const QList<QByteArray> damaged{whole.left(6), whole + "x", whole.left(whole.size() - 3)};
    for (const QByteArray& content : damaged) {
        QVERIFY(tst::writeFile(storePath, content));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be read")));
        tav::UserDefaults d(storePath);
        // In the second store every entry is intact and only a byte follows them, yet none may be
        // used.
        QVERIFY(!d.hasStoredValue(QStringLiteral("stop interval")));
    }
    QCOMPARE(tst::readFile(storePath + QStringLiteral(".unreadable")), damaged[0]);
    QCOMPARE(tst::readFile(storePath + QStringLiteral(".unreadable-2")), damaged[1]);
    QCOMPARE(tst::readFile(storePath + QStringLiteral(".unreadable-3")), damaged[2]);
}

void TestDamagedSettings::unwritableStoreIsSaidOnce_data()
{
    QTest::addColumn<QString>("obstacle"); // what stands in the way of the store
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder in its place") << "folder"
                                           << "a folder of that name is in its place";
    QTest::newRow("a file in its folder's place") << "file"
                                                  << "is a file where a folder should be";
    QTest::newRow("read-only folder") << "read-only"
                                      << "its folder is read-only";
}

void TestDamagedSettings::unwritableStoreIsSaidOnce()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, reason);
    QTemporaryDir home;
    QString storePath = home.filePath(QStringLiteral("Tavelo/defaults.dat"));
    // Declared after home, so it is destroyed before the temporary folder is removed.
    std::unique_ptr<tst::ReadOnly> readOnly;
    if (obstacle == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(storePath));
    } else if (obstacle == QLatin1String("file")) {
        // The store's parent is now a plain file, so its folder cannot be created.
        QVERIFY(tst::writeFile(home.filePath(QStringLiteral("Tavelo")), "not a folder"));
    } else {
        QVERIFY(QDir().mkpath(QFileInfo(storePath).absolutePath()));
        readOnly = std::make_unique<tst::ReadOnly>(QFileInfo(storePath).absolutePath());
        if (!readOnly->ok())
            QSKIP(tst::ReadOnly::why());
    }
    tst::AlertRecorder alerts;
    {
        // The inner block ends the store's life before the alerts are counted, so one raised at
        // its destruction would count too.
        tav::UserDefaults d(storePath);
        // Two changes, each written once control returns to the event loop: one alert.
        d.setInteger(QStringLiteral("stop interval"), 4);
        // Running the events between the two changes keeps them from being merged into a single
        // write.
        QCoreApplication::processEvents();
        d.setInteger(QStringLiteral("stop interval"), 5);
        QCoreApplication::processEvents();
        QCOMPARE(d.integerForKey(QStringLiteral("stop interval")), 5); // in force until the end
    }
    QCOMPARE(alerts.count(), 1);
    const tav::AlertRequest& a = alerts.asked[0];
    QCOMPARE(a.message, QStringLiteral("Your settings cannot be saved."));
    QVERIFY2(a.informativeText.startsWith(
                 QStringLiteral("“%1” could not be written: ").arg(QDir::toNativeSeparators(storePath))),
             qPrintable(a.informativeText));
    QVERIFY2(a.informativeText.contains(reason), qPrintable(a.informativeText));
    QVERIFY2(a.informativeText.endsWith(QStringLiteral("Changes to the preferences last only until you quit.")),
             qPrintable(a.informativeText));
}

QTEST_GUILESS_MAIN(TestDamagedSettings)
#include "tst_damagedsettings.moc"
