/*
 * Connects the five nitrox windows to the calculation functions. loadWindow describes the windows
 * in a table that pairs each name with its layout builder and the method to run for it. Each of
 * those methods reads its inputs by field name, hands them straight to one calc function and
 * writes the text of the answer back into the window. Nothing is kept between two calculations, so
 * each result depends on what the controls hold at that moment.
 */
#include "calculators/widgets/NitroxController.h"

#include "calculators/NitroxCalc.h"

#include "ui_BlendNitrox.h"
#include "ui_NitroxBestMix.h"
#include "ui_NitroxEquivalentDepth.h"
#include "ui_NitroxOxygenWindow.h"
#include "ui_NitroxProfMax.h"

#include <QComboBox>

QWidget* NitroxController::loadWindow(const QString& name)
{
    return loadLayout(name, {
        {"Nitrox Prof Max", &buildWindow<Ui::NitroxProfMax>, [this] { profMax(); }},
        {"Nitrox Best Mix", &buildWindow<Ui::NitroxBestMix>, [this] { bestMix(); }},
        {"Nitrox Equivalent Depth", &buildWindow<Ui::NitroxEquivalentDepth>, [this] { profEquivalente(); }},
        {"Nitrox Oxygen Window", &buildWindow<Ui::NitroxOxygenWindow>, [this] { oxygenWindow(); }},
        {"Blend Nitrox", &buildWindow<Ui::BlendNitrox>, [this] { blendNitrox(); }},
    });
}

double NitroxController::selectedPpO2() const
{
    // A missing pop-up is passed on as position -1, which is also what QComboBox reports when no
    // item is selected, so ppO2ForPosition sees both situations as one case.
    const auto* popUp = outlet<QComboBox>(QStringLiteral("ppO2PopUp"));
    return calc::ppO2ForPosition(popUp ? popUp->currentIndex() : -1);
}

void NitroxController::profMax()
{
    setStringValue(QStringLiteral("resultatField"),
                   calc::profMax(doubleValue(QStringLiteral("fracO2Field")), selectedPpO2()).text);
}

void NitroxController::bestMix()
{
    setStringValue(QStringLiteral("resultatField"),
                   calc::bestMix(doubleValue(QStringLiteral("profondeurMaxField")), selectedPpO2()).text);
}

void NitroxController::profEquivalente()
{
    setStringValue(QStringLiteral("resultatField"),
                   calc::profEquivalente(doubleValue(QStringLiteral("fracO2Field")),
                                         doubleValue(QStringLiteral("profondeurField"))).text);
}

void NitroxController::oxygenWindow()
{
    // The result goes to winResult here, while the other four windows use resultatField.
    setStringValue(QStringLiteral("winResult"),
                   calc::oxygenWindow(doubleValue(QStringLiteral("winFO2")),
                                      doubleValue(QStringLiteral("winMinPpO2"))).text);
}

void NitroxController::blendNitrox()
{
    // The arguments go in pairs, pressure then O2 fraction, the initial mix before the final one.
    // All four are plain doubles, so the compiler would not notice a swap.
    setStringValue(QStringLiteral("resultatField"),
                   calc::blendNitrox(doubleValue(QStringLiteral("pressionInitialeField")),
                                     doubleValue(QStringLiteral("fracO2InitialeField")),
                                     doubleValue(QStringLiteral("pressionFinaleField")),
                                     doubleValue(QStringLiteral("fracO2FinaleField"))).text);
}
