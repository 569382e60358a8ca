#pragma once
// The three rebreather windows: "Soda Time", "SCR Breathed Frac O2" and "SCR Flow Calc",
// one controller each. The two semi-closed tables colour each row's text.
#include "calculators/RebreatherCalc.h"
#include "calculators/widgets/CalculatorController.h"

class SCRCCRController : public CalculatorController {
    Q_OBJECT
public:
    using CalculatorController::CalculatorController;

public slots:
    void calcSodaTime();
    void calcBreathedFracO2();
    void calcIdealFlow();

protected:
    QWidget* loadWindow(const QString& windowNibName) override;

private:
    // Writes the rows into the fields "<prefix>08Field" ... "<prefix>18Field" with their colours.
    void fillTable(const QString& prefix, const calc::TableResult& table);
};
