/*
 * Runs the three rebreather windows. The soda time window has a single answer, while the two
 * semi-closed windows get a TableResult whose text goes into the main result field and whose rows
 * go through fillTable. That method builds each field's name from a prefix and the row's index, so
 * the layouts and the row suffixes have to agree.
 */
#include "calculators/widgets/SCRCCRController.h"

#include "ui_SCRBreathedFracO2.h"
#include "ui_SCRFlowCalc.h"
#include "ui_SodaTime.h"

#include <QLineEdit>

QWidget* SCRCCRController::loadWindow(const QString& name)
{
    return loadLayout(name, {
        {"Soda Time", &buildWindow<Ui::SodaTime>, [this] { calcSodaTime(); }},
        {"SCR Breathed Frac O2", &buildWindow<Ui::SCRBreathedFracO2>, [this] { calcBreathedFracO2(); }},
        {"SCR Flow Calc", &buildWindow<Ui::SCRFlowCalc>, [this] { calcIdealFlow(); }},
    });
}

void SCRCCRController::calcSodaTime()
{
    setStringValue(QStringLiteral("sodaTimeField"),
                   calc::calcSodaTime(doubleValue(QStringLiteral("sodaWeightField")),
                                      doubleValue(QStringLiteral("sodaCapacityField")),
                                      doubleValue(QStringLiteral("metabolicProductionField"))).text);
}

void SCRCCRController::calcBreathedFracO2()
{
    const calc::TableResult r = calc::calcBreathedFracO2(doubleValue(QStringLiteral("brEanxField")),
                                                         doubleValue(QStringLiteral("brFlowField")),
                                                         doubleValue(QStringLiteral("brMetabolicField")));
    setStringValue(QStringLiteral("breathedFracO2Field"), r.text);
    // The prefix keeps the two tables apart: "c" belongs to this window and "d" to the flow
    // window.
    fillTable(QStringLiteral("c"), r);
}

void SCRCCRController::calcIdealFlow()
{
    const calc::TableResult r = calc::calcIdealFlow(doubleValue(QStringLiteral("idEanxField")),
                                                    doubleValue(QStringLiteral("idRealFracO2Field")),
                                                    doubleValue(QStringLiteral("idMetabolicField")));
    setStringValue(QStringLiteral("idealFlowField"), r.text);
    fillTable(QStringLiteral("d"), r);
}

void SCRCCRController::fillTable(const QString& prefix, const calc::TableResult& table)
{
    for (int i = 0; i < int(table.rows.size()); ++i) {
        const calc::TableRow& row = table.rows[size_t(i)];
        auto* field = outlet<QLineEdit>(prefix + calc::rowSuffix(i) + QStringLiteral("Field"));
        // A row without a matching field is skipped alone; the rows after it are still written.
        if (!field)
            continue;
        field->setText(row.text);
        // Keep updates the text but leaves whatever colour an earlier calculation gave the field.
        if (row.colour == calc::RowColour::Keep)
            continue;
        // Starting from the field's own palette changes the text colour alone and preserves the
        // other roles. Without a colour group, setColor applies to the active, inactive and
        // disabled states alike.
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, row.colour == calc::RowColour::Red ? QColor(Qt::red) : QColor(Qt::black));
        field->setPalette(palette);
    }
}
