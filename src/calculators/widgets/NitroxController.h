#pragma once
// The five nitrox windows: "Nitrox Prof Max", "Nitrox Best Mix", "Nitrox Equivalent Depth",
// "Nitrox Oxygen Window" and "Blend Nitrox", one controller each.
#include "calculators/widgets/CalculatorController.h"

class NitroxController : public CalculatorController {
    Q_OBJECT
public:
    using CalculatorController::CalculatorController;

public slots:
    void profMax();
    void bestMix();
    void profEquivalente();
    void oxygenWindow();
    void blendNitrox();

protected:
    QWidget* loadWindow(const QString& windowNibName) override;

private:
    double selectedPpO2() const;
};
