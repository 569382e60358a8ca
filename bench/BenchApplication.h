#pragma once
// The application of a benchmark that makes windows: offscreen unless a platform is chosen, in
// the test mode, with fresh user defaults, the window presenter and every alert answered by its
// first button. The offscreen platform's notes on what it cannot do to a window are not printed.
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Alerts.h"
#include "platform/widgets/DesktopServices.h"
#include "platform/widgets/Printing.h"

#include <QApplication>
#include <QPrinter>
#include <cstdio>
#include <memory>

class BenchApplication : public QApplication {
public:
    BenchApplication(int& argc, char** argv) : QApplication(prepared(argc), argv)
    {
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        tav::installWindowPresenter();
        tav::setAlertResponder([](const tav::AlertRequest&) { return 0; });
        static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (text.startsWith(QLatin1String("This plugin does not support")))
                return;
            if (previous)
                previous(type, context, text);
            else
                std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
        });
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

namespace bench {

// Every print panel from now on answers OK with a PDF file at `path`.
inline void printPanelsToPdf(const QString& path)
{
    tav::setPrintPanelResponder([path](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(path);
        return true;
    });
}

} // namespace bench
