// The document controller's saving, reverting, exporting and closing of documents.
#include "platform/documents/Alerts.h"
#include "platform/documents/Document.h"
#include "platform/documents/DocumentTypes.h"
#include "platform/documents/Files.h"
#include "platform/text/Strings.h"
#include "platform/widgets/DocumentController.h"
#include "platform/widgets/DocumentControllerHelpers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tav {
using controller::canonical;
using controller::text;
namespace {

// `path` with the extension of `type`: another type's extension is replaced, any other suffix
// kept and the type's extension added after it.
QString withExtension(const QString& path, const DocumentType& type)
{
    // The suffix is what follows the last dot, compared without regard to case, so with the
    // extension "tavlog" a path ending in ".TAVLOG" comes back unchanged.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(type.extension, Qt::CaseInsensitive) == 0)
        return path;
    QString base = path;
    // The extra 1 removes the dot along with the suffix. Only a suffix that names a known type
    // goes: if "2024" names none, "trip.2024" becomes "trip.2024.tavlog", not "trip.tavlog".
    if (!suffix.isEmpty() && DocumentTypes::shared().typeForExtension(suffix))
        base.chop(suffix.size() + 1);
    // A name typed with a trailing dot gets no second one: "trip." becomes "trip.tavlog".
    if (!base.endsWith(QLatin1Char('.')))
        base += QLatin1Char('.');
    return base + type.extension;
}

} // namespace

// ---- Saving

bool DocumentController::writeData(const QByteArray& data, const QString& path, QString* error)
{
    // The old file stays whole until the new one is complete.
    return writeFileWhole(path, data, error);
}

// Needs a non-null document. It shows no message itself: the reason goes to `error` and the caller
// presents it. The document's path, stamp and changed state are touched only after the write has
// succeeded, so a failed save leaves it marked as changed and tied to its former file.
bool DocumentController::saveDocumentToFile(Document* d, const QString& path, QString* error)
{
    QString why;
    QByteArray data = d->dataOfType(d->fileType(), &why);
    // Null data alone is not a failure, since an empty document may produce it; null data together
    // with a reason is.
    bool ok = !data.isNull() || why.isEmpty();
    if (ok)
        ok = writeData(data, path, &why);
    if (!ok) {
        if (why.isEmpty())
            why = text("The document could not be written.");
        if (error)
            *error = why;
        return false;
    }
    d->setFilePath(QFileInfo(path).absoluteFilePath());
    // The stamp is taken after the write, so it describes the file just written. An earlier one
    // would make the next saveDocument() take this save for another program's change.
    d->setFileStamp(FileStamp::of(path));
    d->setSkippedPictureCount(0); // the file now holds what the document holds
    d->updateChangeCount(Document::ChangeCleared);
    noteNewRecentDocument(d->filePath());
    return true;
}

// Up to two questions in a row. Proceed on the first only leads on to the second, while Save As or
// Cancel ends the matter at once. Nothing is written here; the caller acts on the answer.
DocumentController::SaveOver DocumentController::askBeforeSavingOver(Document* d, bool checkChangedOnDisk)
{
    const auto ask = [&](const QString& message, const QString& info, const QString& proceed) {
        AlertRequest a;
        a.message = message;
        a.informativeText = info;
        a.buttons << text("Save As…") << proceed << text("Cancel");
        // The case numbers follow the order in which the buttons were added, so the two must
        // change together. Any other result counts as Cancel, and nothing is overwritten.
        switch (runAlert(a)) {
        case 0: return SaveOver::Elsewhere;
        case 1: return SaveOver::Proceed;
        default: return SaveOver::Cancel;
        }
    };
    const FileStamp now = FileStamp::of(d->filePath());
    // Without a stamp on both sides there is nothing to compare, so the question is left out.
    if (checkChangedOnDisk && !d->fileStamp().isNull() && !now.isNull() && now != d->fileStamp()) {
        const SaveOver answer = ask(
            text("The file of the document “%1” has been changed by another application since it was opened or saved.")
                .arg(d->displayName()),
            text("Saving over it loses the other application's changes. You can save your version under another "
                 "name instead."),
            text("Overwrite"));
        if (answer != SaveOver::Proceed)
            return answer;
    }
    // This is the last question, so its answer is the result of the whole method.
    if (const int n = d->skippedPictureCount(); n > 0 && !now.isNull())
        return ask(n == 1 ? text("The file of the document “%1” holds a picture that Tavelo could not read.")
                                .arg(d->displayName())
                          : text("The file of the document “%1” holds %2 pictures that Tavelo could not read.")
                                .arg(d->displayName())
                                .arg(n),
                   text("Saving over the file removes them from it for good. Save under another name to keep the file "
                        "as it is."),
                   text("Save Without Them"));
    return SaveOver::Proceed;
}

bool DocumentController::saveDocument(Document* d)
{
    if (!d)
        return false;
    if (d->filePath().isEmpty())
        return saveDocumentAs(d);
    // Cancel stops at the && and returns false. Elsewhere hands over to saveDocumentAs(), whose
    // result becomes the result of this save.
    if (const SaveOver answer = askBeforeSavingOver(d, true); answer != SaveOver::Proceed)
        return answer == SaveOver::Elsewhere && saveDocumentAs(d);
    QString why;
    if (saveDocumentToFile(d, d->filePath(), &why))
        return true;
    presentError(text("The document “%1” could not be saved.").arg(d->displayName()), why);
    return false;
}

// The steps run in a fixed order: panel, extension, replace question, check for another document
// on the file, question about the document's own file, write. Each can end the save with false
// before anything is written. Choosing Save As in the last question calls this method again and so
// opens a new panel.
bool DocumentController::saveDocumentAs(Document* d)
{
    if (!d)
        return false;
    // May be null for an unknown type; then the panel gets no filter or suffix and the chosen path
    // is used as it is.
    const DocumentType* t = DocumentTypes::shared().type(d->fileType());
    PanelRequest req;
    req.kind = PanelRequest::Save;
    req.title = text("Save As");
    req.parent = dialogParent(d);
    req.directory = d->filePath().isEmpty() ? QDir::homePath() : QFileInfo(d->filePath()).absolutePath();
    req.suggestedName = d->filePath().isEmpty()
        ? d->displayName() + (t ? QStringLiteral(".") + t->extension : QString())
        : QFileInfo(d->filePath()).fileName();
    if (t) // a file opened under another type's extension is offered its own
        req.suggestedName = withExtension(req.suggestedName, *t);
    if (t) {
        req.filters << t->fileDialogFilter();
        req.defaultSuffix = t->extension;
    }
    const PanelResult res = runPanel(req);
    if (res.paths.isEmpty())
        return false;
    const QString chosen = res.paths.first();
    const QString path = t ? withExtension(chosen, *t) : chosen;
    // The panel asked about the file chosen, not about the one the extension makes of it.
    if (path != chosen && QFileInfo::exists(path) && canonical(path) != canonical(d->filePath())) {
        // Reached only when withExtension() changed the name to that of an existing file other
        // than the document's own. If "txt" names no type, choosing "log.txt" leads to
        // "log.txt.tavlog", which the user has not yet been asked about.
        AlertRequest a;
        a.message = text("“%1” already exists. Do you want to replace it?").arg(QFileInfo(path).fileName());
        a.informativeText = text("A file with the same name already exists in “%1”. Replacing it will overwrite its "
                                 "current contents.")
                                .arg(QFileInfo(path).absoluteDir().dirName());
        a.buttons << text("Replace") << text("Cancel");
        if (runAlert(a) != 0)
            return false;
    }
    QString why;
    // Two documents on one file would overwrite each other's saves.
    if (Document* other = documentForFile(path); other && other != d) {
        presentError(text("The document “%1” could not be saved.").arg(QFileInfo(path).fileName()),
                     text("Another open document uses this file; close it first."));
        return false;
    }
    // Chosen again, the document's own file: the pictures it could not read go with a save.
    if (!d->filePath().isEmpty() && canonical(path) == canonical(d->filePath()))
        if (const SaveOver answer = askBeforeSavingOver(d, false); answer != SaveOver::Proceed)
            return answer == SaveOver::Elsewhere && saveDocumentAs(d);
    if (saveDocumentToFile(d, path, &why))
        return true;
    presentError(text("The document “%1” could not be saved.").arg(QFileInfo(path).fileName()), why);
    return false;
}

bool DocumentController::revertDocumentToSaved(Document* d)
{
    if (!d || d->filePath().isEmpty())
        return false;
    if (d->isDocumentEdited()) {
        AlertRequest a;
        a.message = text("Do you want to revert to the most recently saved version of the document “%1”?")
                        .arg(d->displayName());
        a.informativeText = text("Your current changes will be lost.");
        a.buttons << text("Revert") << text("Cancel");
        if (runAlert(a) != 0)
            return false;
    }
    QFile f(d->filePath());
    // Taken before the contents are read. If another program writes the file during the read, the
    // stored stamp is the older one and the next save asks about the change.
    const FileStamp stamp = FileStamp::of(d->filePath());
    QString why;
    bool ok = f.open(QIODevice::ReadOnly);
    if (!ok)
        why = f.errorString();
    // On failure the document keeps its contents (readFromDevice leaves it unchanged).
    if (ok)
        ok = d->readFromDevice(f, d->fileType(), &why);
    if (!ok) {
        presentError(text("The document “%1” could not be reverted.").arg(d->displayName()), why);
        return false;
    }
    // Reached only after a successful read, so a failed revert keeps the old stamp and the changed
    // state.
    d->setFileStamp(stamp);
    d->updateChangeCount(Document::ChangeCleared);
    d->noteStateChanged();
    return true;
}

bool DocumentController::exportDocumentToFile(Document* d, const QString& exportType, const QString& path,
                                              QString* error)
{
    if (!d)
        return false;
    QString why;
    // The export type must belong to the document's own type; being known for some other type is
    // not enough.
    if (!DocumentTypes::shared().exportType(d->fileType(), exportType)) {
        why = text("No export type named “%1”.").arg(exportType);
    } else {
        const QByteArray data = d->dataOfType(exportType, &why);
        // Same rule as in saveDocumentToFile(): null data without a reason is written as an empty
        // file.
        if (why.isEmpty() || !data.isNull())
            if (writeData(data, path, &why))
                return true;
    }
    if (why.isEmpty())
        why = text("The document could not be written.");
    if (error)
        *error = why;
    return false;
}

bool DocumentController::exportDocument(Document* d)
{
    if (!d)
        return false;
    const DocumentType* t = DocumentTypes::shared().type(d->fileType());
    if (!t || t->exportTypes.isEmpty())
        return false;
    PanelRequest req;
    req.kind = PanelRequest::Export;
    req.title = text("Export");
    req.parent = dialogParent(d);
    req.directory = d->filePath().isEmpty() ? QDir::homePath() : QFileInfo(d->filePath()).absolutePath();
    // Only the last suffix is dropped: "Dives.2024.tavlog" suggests "Dives.2024".
    req.suggestedName = QFileInfo(d->displayName()).completeBaseName();
    // One filter for each export type, in the same order, so that filterIndex can be used as an
    // index into exportTypes below.
    for (const ExportType& e : t->exportTypes)
        req.filters << QStringLiteral("%1 (*.%2)").arg(e.description.isEmpty() ? e.name : e.description, e.extension);
    const PanelResult res = runPanel(req);
    if (res.paths.isEmpty())
        return false;
    // Keeps an index from the panel inside the list: with three types, -1 gives 0 and 7 gives 2.
    // The list cannot be empty here, as that case returned above.
    const ExportType& e = t->exportTypes.at(qBound(0, res.filterIndex, int(t->exportTypes.size()) - 1));
    QString path = res.paths.first();
    if (QFileInfo(path).suffix().isEmpty() && !e.extension.isEmpty())
        path += QStringLiteral(".") + e.extension;
    QString why;
    if (exportDocumentToFile(d, e.name, path, &why))
        return true;
    presentError(text("The document “%1” could not be exported.").arg(d->displayName()), why);
    return false;
}

// ---- Closing

bool DocumentController::closeDocument(Document* d)
{
    if (!d || !m_documents.contains(d))
        return false;
    // Must come before isDocumentEdited(), so that input still being edited counts as a change and
    // leads to the question.
    d->commitEditing();
    if (d->isDocumentEdited()) {
        d->showWindows();
        AlertRequest a;
        a.message = text("Do you want to save the changes made to the document “%1”?").arg(d->displayName());
        a.informativeText = text("Your changes will be lost if you don't save them.");
        a.buttons << text("Save") << text("Don't Save") << text("Cancel");
        switch (runAlert(a)) {
        case SaveChangesSave:
            // Saving may fail or be cancelled in its own dialogs; the document then stays open
            // with its changes.
            if (!saveDocument(d))
                return false;
            break;
        case SaveChangesDontSave: break;
        default: return false;
        }
    }
    // The document is listed in m_closing only while removeDocument() runs. Taking it out
    // afterwards compares pointer values and does not access the document.
    m_closing.append(d);
    removeDocument(d);
    m_closing.removeAll(d);
    return true;
}

bool DocumentController::closeAllDocuments()
{
    // The changed documents first, each with its question; the others close only when no
    // question was cancelled, so a cancelled Quit leaves them open.
    const auto docs = documents();
    // Every document commits its input before the first question, so the changed states are
    // settled when the next loop reads them.
    for (Document* d : docs)
        d->commitEditing();
    // Runs over a copy of the list, because closeDocument() takes documents out of the
    // controller's own. With A and B changed and C not, saving A and cancelling at B leaves A
    // closed, B and C open, and returns false.
    for (Document* d : docs)
        if (d->isDocumentEdited() && !closeDocument(d))
            return false;
    // Asks for the list afresh, since the documents closed above are no longer in it.
    for (Document* d : documents())
        if (!closeDocument(d))
            return false;
    return true;
}

} // namespace tav
