/*
 * Runs the three trimix windows, each through one method that reads the named fields, calls its
 * calc function and writes the text into resultatField. The three layouts share that result field
 * name, which works because a controller serves one window.
 */
#include "calculators/widgets/TrimixController.h"

#include "calculators/TrimixCalc.h"

#include "ui_BestTrimix.h"
#include "ui_Trimix.h"
#include "ui_TrimixProfMin.h"

QWidget* TrimixController::loadWindow(const QString& name)
{
    return loadLayout(name, {
        {"Trimix", &buildWindow<Ui::Trimix>, [this] { calcEAD_END(); }},
        {"Trimix Prof Min", &buildWindow<Ui::TrimixProfMin>, [this] { profMin(); }},
        {"Best Trimix", &buildWindow<Ui::BestTrimix>, [this] { calcBestTx(); }},
    });
}

void TrimixController::calcEAD_END()
{
    setStringValue(QStringLiteral("resultatField"),
                   calc::calcEAD_END(doubleValue(QStringLiteral("fracO2TxField")),
                                     doubleValue(QStringLiteral("fracHeTxField")),
                                     doubleValue(QStringLiteral("profondeurMaxField"))).text);
}

void TrimixController::profMin()
{
    setStringValue(QStringLiteral("resultatField"), calc::profMin(doubleValue(QStringLiteral("fracO2TxField"))).text);
}

void TrimixController::calcBestTx()
{
    setStringValue(QStringLiteral("resultatField"),
                   calc::calcBestTx(doubleValue(QStringLiteral("depthTxField")),
                                    doubleValue(QStringLiteral("ENDField")),
                                    doubleValue(QStringLiteral("ppO2Field"))).text);
}

void TrimixController::showWin()
{
    // window() is asked for only when the window is already loaded; before that the pointer is
    // null and the call does nothing. raise changes the stacking order and activateWindow asks for
    // the keyboard focus, so both are needed.
    if (QWidget* w = isWindowLoaded() ? window() : nullptr) {
        w->raise();
        w->activateWindow();
    }
}
