/*
 * Saves a list document's windows as PNG files and its prints as PDF files, in the folder
 * pictureFolder makes. printListAndCard triggers the printing and printedPdfPages catches it, with
 * a PdfPrints alive just for that call, then counts the pages of the file. Document and windows
 * belong to the caller; saving the pictures leaves the document on the last page it went to.
 */
#include "support/widgets/WindowPictures.h"

#include "application/ListDocument.h"
#include "application/widgets/ListWindows.h"
#include "platform/widgets/Printing.h"
#include "platform/widgets/Toolbar.h"
#include "support/widgets/PdfPrints.h"

#include <QDir>
#include <QAction>
#include <QMainWindow>
#include <QPushButton>

namespace tst {

QString pictureFolder(const QString& name)
{
    // The runs of a test in other time zones go side by side: each has its own folder.
    QString zone = qEnvironmentVariable("TZ");
    // Europe/Paris becomes Europe_Paris: a slash would make mkpath nest a folder.
    zone.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString dir
        = QDir::tempPath() + QStringLiteral("/tavelo-") + name + (zone.isEmpty() ? QString() : QLatin1Char('-') + zone);
    QDir().mkpath(dir);
    return dir;
}

bool saveWindowPictures(ListDocument& document, const ListWindows& windows, const QString& name)
{
    const QString dir = pictureFolder(name);
    bool saved = windows.parts().listWindow->grab().save(dir + QStringLiteral("/list.png"));
    for (int p = 1; p <= document.names().pageCount; ++p) {
        document.goView(p);
        // The earlier result stands last in the && so that a page is still written after another
        // one failed.
        saved = windows.parts().editWindow->grab().save(dir + QStringLiteral("/edit_%1.png").arg(p)) && saved;
    }
    if (windows.parts().synthesisWindow)
        saved = windows.parts().synthesisWindow->grab().save(dir + QStringLiteral("/synthesis.png")) && saved;
    return saved;
}

int printedPdfPages(const QString& path, const std::function<void()>& print)
{
    // Kept outside the block because pdf dies before the pages are counted. A value of 0 also
    // keeps a file left by an earlier run from being counted.
    int prints = 0;
    {
        PdfPrints pdf(path);
        print();
        prints = pdf.prints;
    }
    return prints == 0 ? 0 : tav::pdfPageCount(path);
}

PrintedPages printListAndCard(ListDocument& document, const ListWindows& windows, const QString& name)
{
    const QString dir = pictureFolder(name);
    PrintedPages pages;
    pages.list = printedPdfPages(dir + QStringLiteral("/list.pdf"), [&] {
        // Without this toolbar item nothing is printed, and pages.list is 0.
        if (QAction* print = windows.listToolbar()->itemAction(QStringLiteral("imprimer")))
            print->trigger();
    });
    pages.card = printedPdfPages(dir + QStringLiteral("/card.pdf"), [&] {
        auto* button = windows.parts().synthesisWindow
            ? windows.parts().synthesisWindow->findChild<QPushButton*>(QStringLiteral("printSynthesisButton"))
            : nullptr;
        if (button)
            button->click();
        else
            document.printSynthesis();
    });
    return pages;
}

} // namespace tst
