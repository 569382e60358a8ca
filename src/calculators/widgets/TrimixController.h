#pragma once
// The three trimix windows: "Trimix", "Trimix Prof Min" and "Best Trimix", one controller each.
#include "calculators/widgets/CalculatorController.h"

class TrimixController : public CalculatorController {
    Q_OBJECT
public:
    using CalculatorController::CalculatorController;

public slots:
    void calcEAD_END();
    void profMin();
    void calcBestTx();
    // Makes the window the key window and brings it to the front.
    void showWin();

protected:
    QWidget* loadWindow(const QString& windowNibName) override;
};
