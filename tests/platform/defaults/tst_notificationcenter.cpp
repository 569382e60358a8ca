/*
 * Qt Test cases that pin how NotificationCenter delivers named posts: who receives one, in what
 * order, and what happens when observers, owners or senders come and go around a delivery. Most
 * cases build their own center, register lambdas that append to a log or bump a counter, post, and
 * compare the result with the exact expected sequence. One case uses the shared default center
 * instead, so it must leave no observer behind. The lambdas capture locals by reference, which
 * works because delivery finishes inside post.
 */
#include "platform/defaults/NotificationCenter.h"

#include <QTest>

using tav::NotificationCenter;

class TestNotificationCenter : public QObject {
    Q_OBJECT
private slots:
    void names();
    void bySender_data();
    void bySender();
    void synchronousAndInOrder();
    void removalDuringDelivery();
    void ownerDestroyedDuringDelivery();
    void autoRemovalWhenOwnerGoes();
    void addedDuringDeliveryWaits();
    void deadSenderNeverMatches();
    void reRegisteringKeepsOneWatch();
    void nestedPosts();
};

// The constants are compared with literal strings, so changing the text behind one fails here even
// if everything still compiles.
void TestNotificationCenter::names()
{
    namespace n = tav::notifications;
    const QStringList names{n::updateTableView, n::updateColumnsTableView, n::updateEditDive, n::profile,
                            n::updateDeco, n::updateRebreather, n::renumDives};
    QCOMPARE(names, (QStringList{"updateTableView", "updateColumnsTableView", "updateEditDive", "profile",
                                 "updateDeco", "updateRebreather", "renumDives"}));
}

// A null observed sender accepts a post from anyone, including one without a sender. With A
// observed, posts from B and from nobody both stay undelivered.
void TestNotificationCenter::bySender_data()
{
    QTest::addColumn<bool>("observeOne");   // observe sender A only (else any sender)
    QTest::addColumn<int>("postedBy");      // 0 none, 1 A, 2 B
    QTest::addColumn<bool>("delivered");
    QTest::newRow("any, from none") << false << 0 << true;
    QTest::newRow("any, from A") << false << 1 << true;
    QTest::newRow("A, from A") << true << 1 << true;
    QTest::newRow("A, from B") << true << 2 << false;
    QTest::newRow("A, from none") << true << 0 << false;
}

void TestNotificationCenter::bySender()
{
    QFETCH(bool, observeOne);
    QFETCH(int, postedBy);
    QFETCH(bool, delivered);
    NotificationCenter c;
    QObject owner, a, b;
    // Starts at an address that no row posts, so a delivered null sender can be told apart from a
    // callback that never wrote here.
    const QObject* got = &owner;
    int calls = 0;
    c.addObserver(&owner, QStringLiteral("profile"), observeOne ? &a : nullptr, [&](const tav::Notification& n) {
        ++calls;
        got = n.sender;
    });
    const QObject* sender = postedBy == 1 ? &a : postedBy == 2 ? &b : nullptr;
    c.post(QStringLiteral("updateDeco"), sender); // another name never arrives
    c.post(QStringLiteral("profile"), sender);
    QCOMPARE(calls, delivered ? 1 : 0);
    if (delivered)
        QCOMPARE(got, sender);
}

void TestNotificationCenter::synchronousAndInOrder()
{
    NotificationCenter c;
    QObject o1, o2;
    QStringList log;
    c.addObserver(&o1, QStringLiteral("updateTableView"), nullptr, [&](const tav::Notification&) { log << "1"; });
    c.addObserver(&o2, QStringLiteral("updateTableView"), nullptr, [&](const tav::Notification& n) {
        log << "2:" + n.userInfo.value(QStringLiteral("x")).toString();
    });
    c.post(QStringLiteral("updateTableView"), nullptr, {{QStringLiteral("x"), QStringLiteral("y")}});
    QCOMPARE(log, (QStringList{"1", "2:y"})); // every observer has run when post returns
    QCOMPARE(c.observerCount(QStringLiteral("updateTableView")), 2);
    c.removeObserver(&o1, QStringLiteral("updateTableView"));
    QCOMPARE(c.observerCount(QStringLiteral("updateTableView")), 1);
}

void TestNotificationCenter::removalDuringDelivery()
{
    NotificationCenter c;
    QObject o1, o2, o3;
    QStringList log;
    c.addObserver(&o1, QStringLiteral("profile"), nullptr, [&](const tav::Notification&) {
        log << "1";
        c.removeObserver(&o1);  // itself
        c.removeObserver(&o2);  // one still to come in this delivery
    });
    c.addObserver(&o2, QStringLiteral("profile"), nullptr, [&](const tav::Notification&) { log << "2"; });
    c.addObserver(&o3, QStringLiteral("profile"), nullptr, [&](const tav::Notification&) { log << "3"; });
    // The first post logs 1, skips o2 because it was removed before its turn, and goes on to o3;
    // the second finds only o3. That gives 1, 3, 3.
    c.post(QStringLiteral("profile"));
    c.post(QStringLiteral("profile"));
    QCOMPARE(log, (QStringList{"1", "3", "3"}));
    QCOMPARE(c.observerCount(QStringLiteral("profile")), 1);
}

void TestNotificationCenter::ownerDestroyedDuringDelivery()
{
    NotificationCenter c;
    auto* self = new QObject;
    auto* other = new QObject;
    QStringList log;
    // Both objects are deleted in the callback and nowhere else in the test. The center has to
    // keep the running callback usable until it returns, though its owner is already gone, and
    // must skip the entry of the deleted other.
    c.addObserver(self, QStringLiteral("renumDives"), nullptr, [&, self](const tav::Notification&) {
        log << "self";
        delete other; // an observer still to come goes away
        delete self;  // and the one running
    });
    c.addObserver(other, QStringLiteral("renumDives"), nullptr, [&](const tav::Notification&) { log << "other"; });
    c.post(QStringLiteral("renumDives"));
    QCOMPARE(log, QStringList{"self"});
    QCOMPARE(c.observerCount(QStringLiteral("renumDives")), 0);
}

void TestNotificationCenter::autoRemovalWhenOwnerGoes()
{
    NotificationCenter& c = NotificationCenter::defaultCenter();
    int calls = 0;
    {
        // The inner scope destroys logbook without a removeObserver call. That alone must drop the
        // entries under both names, or the shared center would keep lambdas that refer to the
        // local counter after the test returns.
        QObject logbook;
        for (const QString& name : {tav::notifications::updateTableView, tav::notifications::profile})
            c.addObserver(&logbook, name, nullptr, [&](const tav::Notification&) { ++calls; });
        c.post(tav::notifications::profile);
        QCOMPARE(calls, 1);
    }
    c.post(tav::notifications::profile);
    c.post(tav::notifications::updateTableView);
    QCOMPARE(calls, 1);
    QCOMPARE(c.observerCount(tav::notifications::profile), 0);
}

void TestNotificationCenter::addedDuringDeliveryWaits()
{
    NotificationCenter c;
    QObject o1, o2;
    int late = 0;
    c.addObserver(&o1, QStringLiteral("updateDeco"), nullptr, [&](const tav::Notification&) {
        // The count is 1 only during the first post, so exactly one late observer is added. It
        // misses that post (late is 0) and gets the second (late is 1), when the count is already
        // 2.
        if (c.observerCount(QStringLiteral("updateDeco")) == 1)
            c.addObserver(&o2, QStringLiteral("updateDeco"), nullptr, [&](const tav::Notification&) { ++late; });
    });
    c.post(QStringLiteral("updateDeco"));
    QCOMPARE(late, 0);
    c.post(QStringLiteral("updateDeco"));
    QCOMPARE(late, 1);
}

void TestNotificationCenter::deadSenderNeverMatches()
{
    NotificationCenter c;
    QObject owner;
    int calls = 0;
    auto* sender = new QObject;
    c.addObserver(&owner, QStringLiteral("profile"), sender, [&](const tav::Notification&) { ++calls; });
    // The test passes the old address on without dereferencing it. The count stays 0 only if the
    // entry neither matches that address nor turns into one that accepts any sender.
    const QObject* stale = sender;
    delete sender;
    c.post(QStringLiteral("profile"), stale); // whatever now lives at that address
    QCOMPARE(calls, 0);
}

void TestNotificationCenter::reRegisteringKeepsOneWatch()
{
    // receivers() is protected in QObject, so it takes a subclass to count the connections to
    // destroyed.
    struct Owner : QObject {
        int watchers() const { return receivers(SIGNAL(destroyed(QObject*))); }
    };
    NotificationCenter c;
    int calls = 0;
    {
        Owner owner;
        // Three add-and-remove rounds plus the final add must end with one connection; leaving one
        // behind in each round would make it 4.
        for (int i = 0; i < 3; ++i) {
            c.addObserver(&owner, QStringLiteral("profile"), nullptr, [&](const tav::Notification&) { ++calls; });
            c.removeObserver(&owner);
        }
        c.addObserver(&owner, QStringLiteral("profile"), nullptr, [&](const tav::Notification&) { ++calls; });
        QCOMPARE(owner.watchers(), 1);
        c.post(QStringLiteral("profile"));
    }
    c.post(QStringLiteral("profile"));
    QCOMPARE(calls, 1);
}

void TestNotificationCenter::nestedPosts()
{
    // The reset posts several names in a row from inside one action; an observer may post too.
    NotificationCenter c;
    QObject a, b;
    QStringList log;
    // Deliveries nest: a logs table, the inner post runs b's profile callback to its end, and then
    // b is removed under both names. Back in the outer post, b's turn is skipped, so "b table" is
    // never logged.
    c.addObserver(&a, QStringLiteral("updateTableView"), nullptr, [&](const tav::Notification&) {
        log << "table";
        c.post(QStringLiteral("profile"));
        c.removeObserver(&b); // removed inside the inner delivery's caller
    });
    c.addObserver(&b, QStringLiteral("profile"), nullptr, [&](const tav::Notification&) { log << "profile"; });
    c.addObserver(&b, QStringLiteral("updateTableView"), nullptr, [&](const tav::Notification&) { log << "b table"; });
    c.post(QStringLiteral("updateTableView"));
    QCOMPARE(log, (QStringList{"table", "profile"}));
    QCOMPARE(c.observerCount(QStringLiteral("profile")), 0);
}

// The moc include after this line is required because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestNotificationCenter)
#include "tst_notificationcenter.moc"
