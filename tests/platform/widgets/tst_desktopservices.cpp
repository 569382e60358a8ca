// The QMessageBox alert responder, the window presenter, resizeWindowToSize and remembered
// window places kept on screen.
#include "platform/documents/Alerts.h"
#include "platform/documents/Windows.h"
#include "platform/widgets/DesktopServices.h"
#include "platform/widgets/WindowResize.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>

// Exercises the alert, window and resize functions on live Qt widgets and compares what those
// widgets show afterwards. The alert tests arrange the answer before they call runAlert, which
// comes back once its box is answered, and then read the recorded buttons, title and default from
// m_seen. The tests that put a window near an edge measure from the primary screen's available
// area, and keptOnScreen is given its screens as plain rectangles, so neither depends on one
// desktop's layout. Window animations are a setting outside the widgets, so the tests that turn
// them on turn them off again.
class TestDesktopServices : public QObject {
    Q_OBJECT

    // Clicks the button titled `title` of the next message box, and records its buttons.
    void answerNextBox(const QString& title, bool escape = false)
    {
        // Shared with the timer's callback, which fills the list after this method has returned;
        // m_seen then reads the same strings.
        auto seen = std::make_shared<QStringList>();
        // A zero timer fires when an event loop next runs, here the one that serves the box. So
        // this method has to be called before runAlert: afterwards there would be nobody to
        // answer.
        QTimer::singleShot(0, [=] {
            // Without an active modal message box the cast gives null; then nothing is clicked and
            // the list stays empty.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The button texts go first, then the title, then the default. The tests rely on this
            // layout: they read the first three entries as the buttons and the last one as the
            // default.
            for (QAbstractButton* b : box->buttons())
                *seen << b->text();
            *seen << QStringLiteral("title:") + box->windowTitle();
            *seen << QStringLiteral("default:") + (box->defaultButton() ? box->defaultButton()->text() : QString());
            if (escape) {
                // The key goes to the box, which picks the answer itself; `title` plays no part on
                // this path.
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            // A title that matches no button clicks nothing, and the box stays open.
            for (QAbstractButton* b : box->buttons())
                if (b->text() == title)
                    b->click();
        });
        m_seen = seen;
    }
    std::shared_ptr<QStringList> m_seen;

private slots:
    void initTestCase() { tav::installDesktopServices(); }

    void alertButtonsInOrder_data()
    {
        QTest::addColumn<QString>("click");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<int>("answer");
        QTest::newRow("first") << QStringLiteral("Save") << false << 0;
        QTest::newRow("second") << QStringLiteral("Don't Save") << false << 1;
        QTest::newRow("third") << QStringLiteral("Cancel") << false << 2;
        // The 2 is the place of Cancel among the three buttons, so Escape gives neither the first
        // button nor the default one.
        QTest::newRow("escape is Cancel") << QString() << true << 2;
    }
    void alertButtonsInOrder()
    {
        QFETCH(QString, click);
        QFETCH(bool, escape);
        QFETCH(int, answer);
        answerNextBox(click, escape);
        tav::AlertRequest r;
        r.message = QStringLiteral("\r\rSave changes?");
        r.buttons = {QStringLiteral("Save"), QStringLiteral("Don't Save"), QStringLiteral("Cancel")};
        // The answer is an index into r.buttons: a click on "Don't Save", the second text, gives
        // 1.
        QCOMPARE(tav::runAlert(r), answer);
        QCOMPARE(m_seen->mid(0, 3), r.buttons);
        // The first button is the default whichever way the box is answered.
        QCOMPARE(m_seen->last(), QStringLiteral("default:Save"));
    }

    void alertTitledWithTheApplicationName()
    {
        // The application name belongs to the whole process, so it is put back at the end for the
        // tests that follow.
        const QString before = QApplication::applicationName();
        QApplication::setApplicationName(QStringLiteral("Dive Log Test"));
        // The request below names no buttons, yet the box has to offer an "OK", with index 0, for
        // this click to find.
        answerNextBox(QStringLiteral("OK"));
        tav::AlertRequest r;
        r.message = QStringLiteral("The file is empty.");
        QCOMPARE(tav::runAlert(r), 0);
        QVERIFY2(m_seen->contains(QStringLiteral("title:Dive Log Test")), qPrintable(m_seen->join(u',')));
        QApplication::setApplicationName(before);
    }

    void presenterShowsAndHides()
    {
        QWidget w;
        QVERIFY(!tav::isWindowVisible(&w));
        tav::bringWindowToFront(&w);
        QVERIFY(w.isVisible());
        QVERIFY(tav::isWindowVisible(&w));
        tav::closeWindow(&w);
        QVERIFY(!w.isVisible());
    }

    void resizeKeepsTopLeft_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        // The height shrinks by 400 in this row and grows by 440 in the next, so a resize that
        // held the bottom edge in place would move the top in both.
        QTest::newRow("tall to short") << QSize(500, 600) << QSize(400, 200);
        QTest::newRow("short to tall") << QSize(300, 200) << QSize(520, 640);
    }
    void resizeKeepsTopLeft()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        QMainWindow w;
        // The tool bar takes room in the window outside the central widget. Window size and
        // content size therefore differ, and it is the content's that has to match.
        auto* bar = new QToolBar(QStringLiteral("bar"));
        bar->addAction(QStringLiteral("x"));
        w.addToolBar(bar);
        auto* content = new QWidget;
        w.setCentralWidget(content);
        w.move(100, 120);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // This first call only sets the starting size; the place is read after it, as the
        // reference for the second call.
        tav::resizeWindowToSize(&w, from);
        const QPoint topLeft = w.pos();
        QCOMPARE(content->size(), from);
        tav::resizeWindowToSize(&w, to);
        QCOMPARE(content->size(), to);
        QCOMPARE(w.pos(), topLeft);
    }

    void resizeDuringAnAnimationEndsInPlace()
    {
        tav::setWindowAnimationsEnabled(true);
        QWidget w;
        w.move(40, 30);
        w.resize(200, 200);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // geometry() leaves the frame out, so this is the corner of the window's inside.
        const QPoint clientTopLeft = w.geometry().topLeft();
        tav::resizeWindowToSize(&w, QSize(400, 500));
        tav::resizeWindowToSize(&w, QSize(300, 250)); // replaces the running one
        // An animated size is reached while events are handled, so it is polled for; the corner is
        // compared once the size is there.
        QTRY_COMPARE(w.size(), QSize(300, 250));
        QCOMPARE(w.geometry().topLeft(), clientTopLeft);
        tav::setWindowAnimationsEnabled(false);
    }

    // Before its first show a window is only resized: no place is forced on it, so the window
    // manager places it; a place the program gave it stays.
    void resizeBeforeTheFirstShowPlacesNothing()
    {
        QMainWindow w;
        w.setCentralWidget(new QWidget);
        tav::resizeWindowToSize(&w, QSize(300, 200));
        // Qt sets WA_Moved when a program moves a window; without it the first show leaves the
        // place to the window manager.
        QVERIFY(!w.testAttribute(Qt::WA_Moved));
        // The size asked for is the central widget's, so the window itself may be larger.
        QVERIFY(w.width() >= 300 && w.height() >= 200);
        QMainWindow placed;
        placed.move(120, 80);
        tav::resizeWindowToSize(&placed, QSize(300, 200));
        QCOMPARE(placed.pos(), QPoint(120, 80));
    }

    void rememberedPlacesKeptOnScreen_data()
    {
        QTest::addColumn<QPoint>("remembered");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("kept");
        const QSize frame(600, 400);
        QTest::newRow("on the first screen") << QPoint(100, 100) << frame << QPoint(100, 100);
        QTest::newRow("on the second screen") << QPoint(1500, 200) << frame << QPoint(1500, 200);
        // Only the coordinate that is off changes: x goes from -3000 to 0, the left edge of the
        // first area, and y stays 100.
        QTest::newRow("left of every screen") << QPoint(-3000, 100) << frame << QPoint(0, 100);
        QTest::newRow("above the panel") << QPoint(200, -500) << frame << QPoint(200, 30);
        // The first area ends at 30 + 994 = 1024, so a frame 400 high can start no lower than 1024
        // - 400 = 624.
        QTest::newRow("below the first screen") << QPoint(100, 5000) << frame << QPoint(100, 624);
        // The second area ends at 1280 + 1920 = 3200, which leaves 3200 - 600 = 2600 for the
        // frame's left side. The next row lies past both screens and comes to the same x.
        QTest::newRow("partly off the right") << QPoint(3100, 100) << frame << QPoint(2600, 100);
        QTest::newRow("on a screen that is gone") << QPoint(6000, 300) << frame << QPoint(2600, 300);
        // A frame too large for the area is put at its top-left corner and crosses the right and
        // bottom edges instead.
        QTest::newRow("larger than the screen") << QPoint(-50, -50) << QSize(2000, 1500) << QPoint(0, 30);
    }
    void rememberedPlacesKeptOnScreen()
    {
        QFETCH(QPoint, remembered);
        QFETCH(QSize, frame);
        QFETCH(QPoint, kept);
        // A screen with a panel along its top, and a second one on its right.
        const QList<QRect> areas{QRect(0, 30, 1280, 994), QRect(1280, 0, 1920, 1080)};
        QCOMPARE(tav::keptOnScreen(remembered, frame, areas), kept);
    }

    void windowMovedOnScreen()
    {
        QWidget w;
        w.resize(200, 150);
        tav::moveWindowOnScreen(&w, QPoint(-5000, -4000));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(area.contains(w.frameGeometry()));
        // A place that already fits is taken as it is.
        tav::moveWindowOnScreen(&w, area.topLeft() + QPoint(30, 40));
        QCOMPARE(w.pos(), area.topLeft() + QPoint(30, 40));
    }

    // A place remembered for a window's frame is where the frame shows, also for a window never
    // shown: its inside is put within the frame the other windows have, as the window system may
    // take a place given before the first show for the inside's.
    void rememberedPlaceBeforeTheFirstShowIsTheFrames_data()
    {
        QTest::addColumn<QPoint>("remembered");
        QTest::addColumn<QPoint>("offset"); // of the frame from the area's top-left corner
        QTest::newRow("on screen") << QPoint(100, 80) << QPoint(100, 80);
        // y is raised from -500 to the top of the area, offset 0, while x stays.
        QTest::newRow("title bar above the screen") << QPoint(100, -500) << QPoint(100, 0);
    }
    void rememberedPlaceBeforeTheFirstShowIsTheFrames()
    {
        QFETCH(QPoint, remembered);
        QFETCH(QPoint, offset);
        QWidget framed;
        framed.resize(200, 100);
        framed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&framed));
        // The frame's thickness at the left and the top, measured on a window that is shown, as
        // `w` has no frame yet to measure.
        const QPoint inside = framed.geometry().topLeft() - framed.frameGeometry().topLeft();
        // Without a frame both corners coincide, and the test could not tell the inside's place
        // from the frame's.
        if (inside.isNull())
            QSKIP("this platform draws no window frames");
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget w;
        w.resize(200, 150);
        tav::moveWindowOnScreen(&w, area.topLeft() + remembered);
        // With a frame of 4 by 30, say, a place of 100, 80 puts the inside at 104, 110 from the
        // area's corner.
        QCOMPARE(w.geometry().topLeft(), area.topLeft() + offset + inside);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.frameGeometry().topLeft(), area.topLeft() + offset);
    }

    // A window grown past the right or bottom edge of its screen moves back onto it; one larger
    // than the screen keeps its top-left corner.
    void resizeKeepsTheWindowOnScreen_data()
    {
        QTest::addColumn<QPoint>("fromRightBottom"); // the window's inside, back from the area's corner
        QTest::addColumn<QSize>("to");
        QTest::addColumn<bool>("animate");
        // Starting 220 back from the right edge, a width of 200 fits, but one of 400 would pass
        // the edge by 179, frame aside. The 400 left below keeps the vertical place out of it.
        QTest::newRow("wider") << QPoint(220, 400) << QSize(400, 150) << false;
        QTest::newRow("taller") << QPoint(400, 200) << QSize(200, 350) << false;
        QTest::newRow("both, animated") << QPoint(220, 200) << QSize(400, 350) << true;
    }
    void resizeKeepsTheWindowOnScreen()
    {
        QFETCH(QPoint, fromRightBottom);
        QFETCH(QSize, to);
        QFETCH(bool, animate);
        tav::setWindowAnimationsEnabled(animate);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget w;
        w.resize(200, 150);
        w.move(area.bottomRight() - fromRightBottom);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect before = w.frameGeometry();
        tav::resizeWindowToSize(&w, to);
        QTRY_COMPARE(w.size(), to);
        tav::setWindowAnimationsEnabled(false);
        const QRect after = w.frameGeometry();
        QVERIFY(area.contains(after));
        // Back by just what it would cross, and only along the edge it crosses.
        QCOMPARE(after.right() == area.right(), before.left() + after.width() - 1 > area.right());
        // right() is the last column inside, left + width - 1. Both sides of the check are truth
        // values, so the same lines serve the rows that shift a window along an edge and those
        // that must leave it alone.
        QCOMPARE(after.left() == before.left(), before.left() + after.width() - 1 <= area.right());
        QCOMPARE(after.bottom() == area.bottom(), before.top() + after.height() - 1 > area.bottom());
        QCOMPARE(after.top() == before.top(), before.top() + after.height() - 1 <= area.bottom());
    }

    void resizePlainWidget()
    {
        QWidget w;
        w.move(50, 60);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint topLeft = w.pos();
        // There is no central widget here, so the size is the widget's own.
        tav::resizeWindowToSize(&w, QSize(321, 123));
        QCOMPARE(w.size(), QSize(321, 123));
        QCOMPARE(w.pos(), topLeft);
    }
};

// Makes the QApplication that widgets and message boxes need, then runs the test slots.
QTEST_MAIN(TestDesktopServices)
#include "tst_desktopservices.moc"
