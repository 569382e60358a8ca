#include "calculators/widgets/PhysiqueController.h"

#include "calculators/UnitConversions.h"

#include "ui_Physique.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>

QWidget* PhysiqueController::loadWindow(const QString& name)
{
    return loadLayout(name, {
        {"Physique", &buildWindow<Ui::Physique>, [this] { convertir(); }},
    });
}

int PhysiqueController::selectedTag(const QString& matrix) const
{
    if (const auto* box = outlet<QGroupBox>(matrix))
        for (const QRadioButton* cell : box->findChildren<QRadioButton*>())
            if (cell->isChecked())
                return cell->property("tag").toInt();
    return 0;
}

void PhysiqueController::convertir()
{
    const auto* tabs = outlet<QTabWidget>(QStringLiteral("conversionsTabView"));
    if (!tabs || !tabs->currentWidget())
        return;
    static const QList<std::pair<QString, QString>> kMatrices{
        {QStringLiteral("pression"), QStringLiteral("choixPressionMatrix")},
        {QStringLiteral("volume"), QStringLiteral("choixVolumeMatrix")},
        {QStringLiteral("longueur"), QStringLiteral("choixLongueurMatrix")},
        {QStringLiteral("masse"), QStringLiteral("choixMasseMatrix")},
        {QStringLiteral("temperature"), QStringLiteral("choixTemperatureMatrix")},
    };
    const QString tab = tabs->currentWidget()->objectName();
    for (const auto& [identifier, matrix] : kMatrices) {
        if (identifier != tab)
            continue;
        const int tag = selectedTag(matrix);
        const double source = doubleValue(calc::conversionSourceField(tab, tag));
        for (const calc::FieldValue& target : calc::convertUnits(tab, tag, source))
            setStringValue(target.field, calc::conversionFieldText(target.value));
        return;
    }
}
