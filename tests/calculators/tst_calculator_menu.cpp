// The calculator commands of the menu: each opens its window once and shows the same window
// the next time.
#include "application/widgets/AppDelegate.h"
#include "calculators/widgets/CalculatorController.h"
#include "calculators/widgets/CalculatorWindows.h"

#include <QAction>
#include <QMetaMethod>
#include <QtTest>

// Checks that each slot of CalculatorWindows whose name starts with "display" makes one controller
// and window when used as a menu command, and brings the same pair back after the window is
// closed. The slots are found through the meta-object, added as commands to an AppDelegate and
// then triggered twice each.
class TestCalculatorMenu : public QObject {
    Q_OBJECT
private slots:
    void commandsOpenTheirWindowOnce();
};

void TestCalculatorMenu::commandsOpenTheirWindowOnce()
{
    CalculatorWindows calculators;
    AppDelegate delegate(nullptr);
    QList<QByteArray> actions;
    const QMetaObject* meta = calculators.metaObject();
    // Starting at methodOffset leaves out the slots inherited from the base class.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() == QMetaMethod::Slot && m.name().startsWith("display"))
            actions << m.name();
    }
    // Without this count an empty list would let both loops pass with nothing checked. A new
    // display slot changes the number.
    QCOMPARE(actions.size(), 13);
    for (const QByteArray& name : actions)
        delegate.addToolCommand(QString::fromLatin1(name), QString::fromLatin1(name), &calculators, name.constData());

    for (const QByteArray& name : actions) {
        QAction* command = delegate.action(QString::fromLatin1(name));
        QVERIFY2(command, name.constData());
        // Nothing exists before the first trigger: controllers are made on demand.
        QVERIFY(!calculators.controllerForAction(name.constData()));
        command->trigger();
        auto* controller = qobject_cast<CalculatorController*>(calculators.controllerForAction(name.constData()));
        QVERIFY2(controller && controller->window(), name.constData());
        QWidget* window = controller->window();
        QVERIFY(window->isVisible());
        window->close();
        command->trigger();
        QCOMPARE(calculators.controllerForAction(name.constData()), controller);
        QCOMPARE(controller->window(), window);
        QVERIFY(window->isVisible());
    }
}

QTEST_MAIN(TestCalculatorMenu)
#include "tst_calculator_menu.moc"
