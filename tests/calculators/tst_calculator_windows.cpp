// The calculator windows: each menu action opens its window once and shows the same window
// again; typing the inputs and triggering the window's action fills its result fields.
#include "calculators/widgets/CalculatorController.h"
#include "calculators/widgets/CalculatorWindows.h"
#include "calculators/widgets/NitroxController.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

// Drives the calculator windows much as a user does: a slot is invoked by name, inputs go into
// widgets found by object name, a button is clicked and the result fields are read back.
// openAndCalculate takes its cases from a table, while the remaining tests look at identity,
// colours, the report, tabs, typing and a missing layout. Most tests share m_windows, so field
// contents carry over from one to the next and a test has to set each input its numbers depend on.
// Tests that need an untouched state make their own CalculatorWindows or controller.
class TestCalculatorWindows : public QObject {
    Q_OBJECT
private slots:
    void openAndCalculate_data();
    void openAndCalculate();
    void eachWindowItsOwnController();
    void rowColours();
    void gpsReport();
    void unknownTabChangesNothing();
    void typingChoosesTheSource();
    void unknownLayoutHasNoWindow();
    void snapshot();

private:
    // Lives as long as the test object. Rows with the same action, such as the three for GPS,
    // therefore work in one window and find the texts and choices left by the row before.
    CalculatorWindows m_windows;
};

namespace {
// Returns null if the slot cannot be invoked or if its controller is no CalculatorController.
// Within one thread the call is direct, so the controller can be looked up straight afterwards.
CalculatorController* open(CalculatorWindows& windows, const char* action)
{
    if (!QMetaObject::invokeMethod(&windows, action))
        return nullptr;
    return qobject_cast<CalculatorController*>(windows.controllerForAction(action));
}

// "name=value": a text field gets the text, a pop-up selects the item at that index,
// a tab view selects the page of that name, a radio button is checked.
void setInput(QWidget* window, const QString& assignment)
{
    // Only the first "=" separates. The value is all that follows it and may be empty: "winFO2="
    // clears that field.
    const QString name = assignment.section(u'=', 0, 0);
    const QString value = assignment.section(u'=', 1);
    QObject* control = window->findChild<QObject*>(name);
    // A failure here returns from this helper alone. It is recorded, but the calling test goes on
    // with its next line.
    QVERIFY2(control, qPrintable(name));
    // The plain QWidget branch has to stay last, since line edits, pop-ups and tab views are
    // QWidgets too. setText does not emit textEdited, so code that reacts to typing is left to
    // typingChoosesTheSource.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(value);
    else if (auto* popUp = qobject_cast<QComboBox*>(control))
        popUp->setCurrentIndex(value.toInt());
    else if (auto* tabs = qobject_cast<QTabWidget*>(control))
        tabs->setCurrentWidget(tabs->findChild<QWidget*>(value));
    else if (auto* box = qobject_cast<QWidget*>(control)) {
        // The button is picked by its tag property, not by its position. A value that matches no
        // tag leaves the choice as it was.
        for (auto* cell : box->findChildren<QRadioButton*>())
            if (cell->property("tag").toInt() == value.toInt())
                cell->setChecked(true);
    }
}
} // namespace

void TestCalculatorWindows::openAndCalculate_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("controllerClass");
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("results"); // "field=text"

    // The expected depth fits a limit of 1.6 bar for item 4 of the pop-up: 1.6 / 0.32 = 5 bar,
    // which is 40 m at 10 m per bar.
    QTest::newRow("prof max") << "displayProfMaxWindow" << "NitroxController" << "window"
        << QStringList{"fracO2Field=32", "ppO2PopUp=4"} << "calculateButton"
        << QStringList{"resultatField=MOD : 40.0 m"};
    // At 30 m the pressure is 4 bar, and item 2 fits 1.4 bar: 1.4 / 4 = 35 %.
    QTest::newRow("best mix") << "displayBestMixWindow" << "NitroxController" << "window"
        << QStringList{"profondeurMaxField=30", "ppO2PopUp=2"} << "calculateButton"
        << QStringList{"resultatField=Best mix : 35.0 % O2"};
    // (30 + 10) × 0.68 / 0.79 - 10 = 24.4 m.
    QTest::newRow("equivalent depth") << "displayEquivalentDepthWindow" << "NitroxController" << "window"
        << QStringList{"fracO2Field=32", "profondeurField=30"} << "calculateButton"
        << QStringList{"resultatField=EAD : 24.4 m"};
    // An empty field counts as missing data and is answered with a message, not with a calculation
    // on 0.
    QTest::newRow("oxygen window, empty field") << "displayOxygenWindow" << "NitroxController" << "window"
        << QStringList{"winFO2=", "winMinPpO2=0.16"} << "calculateButton"
        << QStringList{"winResult=No valid data: check the values"};
    // The final mix needs 64 bar of oxygen and 10.5 are there, so the 150 bar added must hold
    // 53.5, or 35.7 %. Topping up with air at 21 % leaves (53.5 - 31.5) / 0.79 = 27.8 bar of pure
    // oxygen.
    QTest::newRow("blend") << "displayBlendNitroxWindow" << "NitroxController" << "window"
        << QStringList{"pressionInitialeField=50", "fracO2InitialeField=21", "pressionFinaleField=200",
                       "fracO2FinaleField=32"} << "calculateButton"
        << QStringList{"resultatField=Oxygen to add : 27.8 bar (gas added : 35.7 % O2)"};
    // Nitrogen is 37 %: 70 × 0.37 / 0.79 - 10 = 22.8 m. The END leaves out the helium alone: 70 ×
    // 0.55 - 10 = 28.5 m.
    QTest::newRow("trimix") << "displayTrimixEAD_ENDWindow" << "TrimixController" << "myWind"
        << QStringList{"fracO2TxField=18", "fracHeTxField=45", "profondeurMaxField=60"} << "calculateButton"
        << QStringList{"resultatField=EAD : 22.8 m    END : 28.5 m"};
    // 6 m is 1.6 bar, where 10 % of oxygen gives 0.16 bar.
    QTest::newRow("trimix min depth") << "displayTrimixProfMinWindow" << "TrimixController" << "myWind"
        << QStringList{"fracO2TxField=10"} << "calculateButton" << QStringList{"resultatField=Minimum depth : 6.0 m"};
    // 1.4 bar over 7 bar gives 20 % oxygen. Nitrogen may reach what air has at 30 m, 4 × 0.79 =
    // 3.16 bar or 45.1 %, and helium takes the remaining 34.9 %.
    QTest::newRow("best trimix") << "displayBestTrimix" << "TrimixController" << "myWind"
        << QStringList{"depthTxField=60", "ENDField=30", "ppO2Field=1.4"} << "calculateButton"
        << QStringList{"resultatField=Best trimix : O2 20.0 %, He 34.9 %"};
    // 2.5 × 150 / 1 = 375 minutes.
    QTest::newRow("soda time") << "displaySodaTimeWindow" << "SCRCCRController" << "window"
        << QStringList{"sodaWeightField=2.5", "sodaCapacityField=150", "metabolicProductionField=1"}
        << "calculateButton" << QStringList{"sodaTimeField=Soda time : 6 h 15 min"};
    // Oxygen supplied less oxygen used, over the flow less the same use: (4 - 1) / (10 - 1) = 33.3
    // %. The other two fields repeat it with 0.8 and 1.8 l/min in place of 1.
    QTest::newRow("breathed fraction") << "displaySCRBreathedFracO2Window" << "SCRCCRController" << "window"
        << QStringList{"brEanxField=40", "brFlowField=10", "brMetabolicField=1"} << "calculateButton"
        << QStringList{"breathedFracO2Field=Breathed O2 : 33.3 %", "c08Field=0.8 l/min : 34.8 %",
                       "c18Field=1.8 l/min : 26.8 %"};
    // The reverse calculation: 1 × (1 - 0.21) / (0.40 - 0.21) = 4.16 l/min, and in proportion for
    // 0.8 and 1.8.
    QTest::newRow("ideal flow") << "displaySCRIdealFlowWindow" << "SCRCCRController" << "window"
        << QStringList{"idEanxField=40", "idRealFracO2Field=21", "idMetabolicField=1"} << "calculateButton"
        << QStringList{"idealFlowField=Ideal flow : 4.16 l/min", "d08Field=0.8 l/min : 3.33 l/min",
                       "d18Field=1.8 l/min : 7.48 l/min"};
    QTest::newRow("units, temperature") << "displayConversionsWindow" << "PhysiqueController" << "window"
        << QStringList{"conversionsTabView=temperature", "choixTemperatureMatrix=1", "celsiusField=100"}
        << "calculateButton" << QStringList{"farenheitField=212", "kelvinField=373.15", "celsiusField=100"};
    // The expected text pins the conversion factor as well: 61.024 cubic inches come to 0.9999984
    // litres, not to a round 1.
    QTest::newRow("units, volume from cubic inches") << "displayConversionsWindow" << "PhysiqueController" << "window"
        << QStringList{"conversionsTabView=volume", "choixVolumeMatrix=3", "cubicInchesUSField=61.024"}
        << "calculateButton" << QStringList{"litresField=0.9999984", "cubicFeetUSField=0.03531539"};
    QTest::newRow("gps, degrees minutes seconds") << "displayConversionsGPSWindow" << "GpsController" << "window"
        << QStringList{"longitude_in_degreeField=5", "longitude_in_minutesField=22", "longitude_in_secondsField=0",
                       "latitude_in_degreeField=43", "latitude_in_minutesField=17", "latitude_in_secondsField=0",
                       "altitude_inField=0"} << "convertGPSButton"
        << QStringList{"longitude_outField=WGS84 5° 21' 57.106''", "latitude_outField=WGS84 43° 16' 56.235''",
                       "altitude_outField=63.8 m"};
    // "-0" equals 0 as a number, yet its sign must reach the minutes: the result has to stay at
    // minus 30 minutes and not turn positive.
    QTest::newRow("gps, negative minus zero degree") << "displayConversionsGPSWindow" << "GpsController" << "window"
        << QStringList{"longitude_in_degreeField=-0", "longitude_in_minutesField=30", "longitude_in_secondsField=0",
                       "latitude_in_degreeField=-4", "latitude_in_minutesField=30", "latitude_in_secondsField=0",
                       "altitude_inField=0"} << "convertGPSButton"
        << QStringList{"longitude_outField=WGS84 -0° 30' 2.438''", "latitude_outField=WGS84 -4° 30' 3.843''"};
    // This row leaves geodesiePopUp at 1 in the shared window, so a row added after it starts from
    // that choice unless it sets its own.
    QTest::newRow("gps, decimal to ED50") << "displayConversionsGPSWindow" << "GpsController" << "window"
        << QStringList{"longitude_inField=0", "latitude_inField=0", "altitude_inField=0", "geodesiePopUp=1"}
        << "convertGPS2Button"
        << QStringList{"longitude_outField=0.000880", "latitude_outField=0.001094",
                       "altitude_outField=Altitude : -164.00 m"};
}

void TestCalculatorWindows::openAndCalculate()
{
    QFETCH(QString, action);
    QFETCH(QString, controllerClass);
    QFETCH(QString, windowName);
    QFETCH(QStringList, inputs);
    QFETCH(QString, button);
    QFETCH(QStringList, results);

    const QByteArray slot = action.toLatin1();
    CalculatorController* controller = open(m_windows, slot.constData());
    QVERIFY(controller);
    QCOMPARE(QString::fromLatin1(controller->metaObject()->className()), controllerClass);
    QWidget* window = controller->window();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->objectName(), windowName);

    // The second use shows the same window of the same controller.
    window->close();
    QCOMPARE(open(m_windows, slot.constData()), controller);
    QCOMPARE(controller->window(), window);
    QVERIFY(window->isVisible());

    // Inputs are applied in the order of the row, which is why the tab and the source are named
    // before the field that belongs to them.
    for (const QString& input : inputs)
        setInput(window, input);
    auto* trigger = window->findChild<QAbstractButton*>(button);
    QVERIFY(trigger);
    trigger->click();
    for (const QString& result : results) {
        const QString field = result.section(u'=', 0, 0);
        auto* edit = window->findChild<QLineEdit*>(field);
        QVERIFY2(edit, qPrintable(field));
        QCOMPARE(edit->text(), result.section(u'=', 1));
    }
}

void TestCalculatorWindows::eachWindowItsOwnController()
{
    // A new object is needed here: in m_windows earlier rows may already have made controllers,
    // and the check that there is none yet would fail.
    CalculatorWindows windows;
    QSet<QObject*> controllers;
    QSet<QWidget*> shown;
    for (const char* action : {"displayProfMaxWindow", "displayBestMixWindow", "displayEquivalentDepthWindow",
                               "displayOxygenWindow", "displayBlendNitroxWindow", "displayTrimixEAD_ENDWindow",
                               "displayTrimixProfMinWindow", "displayBestTrimix", "displaySodaTimeWindow",
                               "displaySCRBreathedFracO2Window", "displaySCRIdealFlowWindow",
                               "displayConversionsWindow", "displayConversionsGPSWindow"}) {
        QVERIFY(!windows.controllerForAction(action));
        CalculatorController* c = open(windows, action);
        QVERIFY2(c, action);
        controllers.insert(c);
        shown.insert(c->window());
    }
    // A set drops duplicates, so 13 in both means that no two actions share a controller or a
    // window.
    QCOMPARE(controllers.size(), 13);
    QCOMPARE(shown.size(), 13);
}

void TestCalculatorWindows::rowColours()
{
    CalculatorController* c = open(m_windows, "displaySCRIdealFlowWindow");
    QVERIFY(c);
    QWidget* w = c->window();
    // The palette is read on each call, so the lambda can be used before and after a calculation.
    // The name must be that of a field in the window, because the pointer found is used directly.
    auto textColour = [w](const char* field) {
        return w->findChild<QLineEdit*>(QString::fromLatin1(field))->palette().color(QPalette::Text);
    };
    // With 32 and 30 the gap is only 2 %, and the two rows come to 0.8 × 0.70 / 0.02 = 28 and 63
    // l/min, both red.
    setInput(w, QStringLiteral("idEanxField=32"));
    setInput(w, QStringLiteral("idRealFracO2Field=30"));
    setInput(w, QStringLiteral("idMetabolicField=1"));
    QVERIFY(QMetaObject::invokeMethod(c, "calcIdealFlow"));
    QCOMPARE(textColour("d08Field"), QColor(Qt::red));
    QCOMPARE(textColour("d18Field"), QColor(Qt::red));
    // 40 and 21 bring the rows down to 3.33 and 7.48 l/min. Running it in the same window shows
    // that the red is taken back.
    setInput(w, QStringLiteral("idEanxField=40"));
    setInput(w, QStringLiteral("idRealFracO2Field=21"));
    QVERIFY(QMetaObject::invokeMethod(c, "calcIdealFlow"));
    QCOMPARE(textColour("d08Field"), QColor(Qt::black));
    QCOMPARE(textColour("d18Field"), QColor(Qt::black));
}

void TestCalculatorWindows::gpsReport()
{
    CalculatorController* c = open(m_windows, "displayConversionsGPSWindow");
    QVERIFY(c);
    // No input is set, so the report is made from whatever the fields hold. The checks below
    // therefore look at headings, ending and colour, not at numbers.
    QVERIFY(QMetaObject::invokeMethod(c, "convertGPS"));
    auto* report = c->window()->findChild<QTextEdit*>(QStringLiteral("gpsDataField"));
    QVERIFY(report);
    const QString text = report->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("----- ED50 -----\n")));
    QVERIFY(text.contains(QStringLiteral("\n\n----- WGS84 -----\n")));
    // section(u' ', -1) is what follows the last space, so this asks for the final label with one
    // word after it, whatever the number.
    QVERIFY(text.endsWith(QStringLiteral("  lng (deg.) : ") + text.section(u' ', -1)));
    // This is the first run of the first line, so the colour compared is that of the ED50 heading.
    QCOMPARE(report->document()->begin().begin().fragment().charFormat().foreground().color(), QColor(Qt::red));
}

void TestCalculatorWindows::unknownTabChangesNothing()
{
    CalculatorController* c = open(m_windows, "displayConversionsWindow");
    QVERIFY(c);
    QWidget* w = c->window();
    auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("conversionsTabView"));
    setInput(w, QStringLiteral("conversionsTabView=pression"));
    setInput(w, QStringLiteral("barField=2"));
    setInput(w, QStringLiteral("psiField=untouched"));
    // The conversion goes by the object name of the current page. Under a name it does not know,
    // the marker text in psiField has to survive.
    tabs->currentWidget()->setObjectName(QStringLiteral("vitesse"));
    QVERIFY(QMetaObject::invokeMethod(c, "convertir"));
    QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("psiField"))->text(), QStringLiteral("untouched"));
    // The name is put back for the counter-check, in which 2 bar give 29.00754 psi, and because
    // later tests use the same window.
    tabs->currentWidget()->setObjectName(QStringLiteral("pression"));
    QVERIFY(QMetaObject::invokeMethod(c, "convertir"));
    QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("psiField"))->text(), QStringLiteral("29.00754"));
}

void TestCalculatorWindows::typingChoosesTheSource()
{
    CalculatorController* c = open(m_windows, "displayConversionsWindow");
    QVERIFY(c);
    QWidget* w = c->window();
    setInput(w, QStringLiteral("conversionsTabView=longueur"));
    setInput(w, QStringLiteral("choixLongueurMatrix=1"));
    auto* feet = w->findChild<QLineEdit*>(QStringLiteral("feetField"));
    feet->clear();
    // Key events are sent instead of setText, so the field reacts as it does to a user: typing
    // makes feet the source, and Return starts the conversion.
    QTest::keyClicks(feet, QStringLiteral("100"));
    QTest::keyClick(feet, Qt::Key_Return);
    // The factor is that of the US survey foot, 0.3048006 m. The international foot would give
    // 30.48.
    QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("metresField"))->text(), QStringLiteral("30.48006"));
    QCOMPARE(feet->text(), QStringLiteral("100"));
}

void TestCalculatorWindows::unknownLayoutHasNoWindow()
{
    // No layout goes by this name, so showWindow has to end with window() still null.
    NitroxController controller(QStringLiteral("Nitrox Nothing"));
    controller.showWindow();
    QVERIFY(!controller.window());
    controller.profMax(); // no window, no field: nothing happens
}

// Renders a window to an image when TAVELO_SNAPSHOT_DIR is set, to look at the layouts.
void TestCalculatorWindows::snapshot()
{
    const QString dir = qEnvironmentVariable("TAVELO_SNAPSHOT_DIR");
    // A variable set to nothing counts as not set.
    if (dir.isEmpty())
        QSKIP("TAVELO_SNAPSHOT_DIR not set");
    for (const char* action : {"displayConversionsGPSWindow", "displaySCRBreathedFracO2Window",
                               "displayConversionsWindow", "displayProfMaxWindow"}) {
        CalculatorController* c = open(m_windows, action);
        QVERIFY(c);
        c->window()->adjustSize();
        // The directory must already exist: save creates no folder and returns false, which fails
        // the test. An earlier image of the same name is replaced.
        QVERIFY(c->window()->grab().save(dir + u'/' + QString::fromLatin1(action) + QStringLiteral(".png")));
    }
}

QTEST_MAIN(TestCalculatorWindows)
#include "tst_calculator_windows.moc"
