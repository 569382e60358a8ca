#pragma once
// The thirteen calculator windows of the menu: each action creates its window's controller on
// first use, keeps it for the life of the application and shows its window.
#include <QObject>

class GpsController;
class NitroxController;
class PhysiqueController;
class SCRCCRController;
class TrimixController;

class CalculatorWindows : public QObject {
    Q_OBJECT
public:
    explicit CalculatorWindows(QObject* parent = nullptr);
    ~CalculatorWindows() override;

    // The controller of a menu action's window, or nullptr before the first use.
    QObject* controllerForAction(const char* action) const;

public slots:
    void displayConversionsWindow();
    void displayConversionsGPSWindow();
    void displayProfMaxWindow();
    void displayBestMixWindow();
    void displayEquivalentDepthWindow();
    void displayOxygenWindow();
    void displayBlendNitroxWindow();
    void displayTrimixEAD_ENDWindow();
    void displayTrimixProfMinWindow();
    void displayBestTrimix();
    void displaySodaTimeWindow();
    void displaySCRBreathedFracO2Window();
    void displaySCRIdealFlowWindow();

private:
    template <typename C> void display(C*& field, const char* windowNibName);

    PhysiqueController* physiqueController = nullptr;
    GpsController* gpsController = nullptr;
    NitroxController* profMaxNitroxController = nullptr;
    NitroxController* bestMixNitroxController = nullptr;
    NitroxController* equivalentDepthNitroxController = nullptr;
    NitroxController* oxygenWindowNitroxController = nullptr;
    NitroxController* blendNitroxController = nullptr;
    TrimixController* trimixEAD_ENDController = nullptr;
    TrimixController* trimixProfMinController = nullptr;
    TrimixController* bestTrimixController = nullptr;
    SCRCCRController* sodaTimeController = nullptr;
    SCRCCRController* SCRBreathedFracO2Controller = nullptr;
    SCRCCRController* SCRIdealFlowController = nullptr;
};
