#pragma once
// The application of a benchmark that makes windows: offscreen unless a platform is chosen, in
// the test mode, with fresh user defaults, the window presenter and every alert answered by its
// first button.
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Alerts.h"
#include "platform/widgets/DesktopServices.h"

#include <QApplication>
#include <memory>

class BenchApplication : public QApplication {
public:
    BenchApplication(int& argc, char** argv) : QApplication(prepared(argc), argv)
    {
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        tav::installWindowPresenter();
        tav::setAlertResponder([](const tav::AlertRequest&) { return 0; });
    }

private:
    static int& prepared(int& argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("TAVELO_TEST", "1");
        return argc;
    }
};
