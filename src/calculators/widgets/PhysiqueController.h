#pragma once
// The unit converter window "Physique": the selected tab chooses the quantity, its matrix the
// unit the user typed in; every other field of the tab is written.
#include "calculators/widgets/CalculatorController.h"

class PhysiqueController : public CalculatorController {
    Q_OBJECT
public:
    using CalculatorController::CalculatorController;

public slots:
    void convertir();

protected:
    QWidget* loadWindow(const QString& windowNibName) override;

private:
    // The tag of the matrix's checked cell (its "tag" property); 0 with none checked.
    int selectedTag(const QString& matrix) const;
};
