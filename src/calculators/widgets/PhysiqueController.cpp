/*
 * Converts a quantity typed in one unit into the other units of the same tab. The table in
 * matrices() ties each tab to its group of radio buttons, and the checked button's tag tells which
 * field is the source. loadWindow makes typing check the right button, and convertir later reads
 * that button, converts and fills the target fields.
 */
#include "calculators/widgets/PhysiqueController.h"

#include "calculators/UnitConversions.h"

#include "ui_Physique.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {
// Each tab and the matrix that says which of its fields holds the source.
const QList<std::pair<QString, QString>>& matrices()
{
    // The first string is compared with the object name of the current tab page, the second is
    // looked up as a group box, so both must match the names in the form.
    static const QList<std::pair<QString, QString>> table{
        {QStringLiteral("pression"), QStringLiteral("choixPressionMatrix")},
        {QStringLiteral("volume"), QStringLiteral("choixVolumeMatrix")},
        {QStringLiteral("longueur"), QStringLiteral("choixLongueurMatrix")},
        {QStringLiteral("masse"), QStringLiteral("choixMasseMatrix")},
        {QStringLiteral("temperature"), QStringLiteral("choixTemperatureMatrix")},
    };
    return table;
}
} // namespace

QWidget* PhysiqueController::loadWindow(const QString& name)
{
    QWidget* w = loadLayout(name, {{"Physique", &buildWindow<Ui::Physique>, [this] { convertir(); }}});
    if (!w)
        return nullptr;
    // Typing into a field makes it the source: its cell of the matrix gets checked.
    for (const auto& [tab, matrix] : matrices()) {
        auto* box = w->findChild<QGroupBox*>(matrix);
        if (!box)
            continue;
        for (QRadioButton* cell : box->findChildren<QRadioButton*>()) {
            const QString field = calc::conversionSourceField(tab, cell->property("tag").toInt());
            // textEdited fires for the user's typing but not for setText, so filling a field from
            // code does not make it the source. The cell is also the connection's context object,
            // so the connection ends with it and the captured pointer is not used afterwards.
            if (auto* edit = w->findChild<QLineEdit*>(field))
                connect(edit, &QLineEdit::textEdited, cell, [cell] { cell->setChecked(true); });
        }
    }
    return w;
}

int PhysiqueController::selectedTag(const QString& matrix) const
{
    // The first checked button wins. A missing group box gives 0 as well, the same answer as a
    // group with nothing checked.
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
    const QString tab = tabs->currentWidget()->objectName();
    for (const auto& [identifier, matrix] : matrices()) {
        if (identifier != tab)
            continue;
        const int tag = selectedTag(matrix);
        // The source is read before any target is written, and convertUnits is evaluated once,
        // ahead of the loop, so the writes cannot disturb the values being shown.
        const double source = doubleValue(calc::conversionSourceField(tab, tag));
        for (const calc::FieldValue& target : calc::convertUnits(tab, tag, source))
            setStringValue(target.field, calc::conversionFieldText(target.value));
        return;
    }
}
