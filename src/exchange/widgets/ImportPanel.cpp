/*
 * Gives the import code a callback that shows a file dialog and returns without waiting for the
 * user. The chosen path arrives later through `done`, which is not called when the user cancels.
 */
#include "exchange/widgets/ImportPanel.h"

#include "exchange/CarnetExchange.h"

#include <QApplication>
#include <QFileDialog>

namespace exchange::widgets {

void installImportPanel()
{
    setImportPanel([](ImportFormat format, const QStringList& extensions, std::function<void(const QString&)> done) {
        auto* dialog = new QFileDialog(QApplication::activeWindow());
        // Without an active window the dialog has no parent to delete it, so it deletes itself on
        // closing.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        QStringList patterns;
        for (const QString& e : extensions)
            patterns << QStringLiteral("*.") + e;
        const QString kind = format == ImportFormat::Udcf ? QStringLiteral("UDCF") : QStringLiteral("UDDF");
        dialog->setNameFilter(QStringLiteral("%1 (%2)").arg(kind, patterns.join(QLatin1Char(' '))));
        // With no parent there is no window to block, so the dialog blocks the whole application.
        dialog->setWindowModality(dialog->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
        QObject::connect(dialog, &QFileDialog::accepted, dialog, [dialog, done] {
            const QStringList files = dialog->selectedFiles();
            if (!files.isEmpty())
                done(files.last());
        });
        dialog->open();
    });
}

} // namespace exchange::widgets
