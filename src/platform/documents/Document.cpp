/*
 * Keeps a document's path, change count and windows, and signals when what the user sees of them
 * changes. Windows are held through QPointers, so one destroyed elsewhere turns null and is
 * skipped. Subclasses supply the parsing, which readFromDevice reaches through readFromData.
 */
#include "platform/documents/Document.h"

#include "platform/documents/Windows.h"

#include <QFileDevice>
#include <QFileInfo>

namespace tav {

Document::Document(QObject* parent) : QObject(parent) {}
Document::~Document()
{
    // The windows belong to the document.
    const auto windows = m_windows;
    // Entries for windows already destroyed are null, and deleting null does nothing.
    for (const auto& w : windows)
        delete w.data();
}

bool Document::readFromDevice(QIODevice& device, const QString& typeName, QString* error)
{
    const QByteArray data = device.readAll();
    // readAll() returns what it got even when reading failed, so the file's error is checked
    // before partial data can reach the parser.
    if (auto* file = qobject_cast<QFileDevice*>(&device); file && file->error() != QFileDevice::NoError) {
        if (error)
            *error = file->errorString();
        return false;
    }
    return readFromData(data, typeName, error);
}

void Document::addWindow(QObject* window, bool isMain)
{
    if (!window)
        return;
    if (!m_windows.contains(window))
        m_windows.append(window);
    if (isMain)
        m_mainWindow = window;
    emit windowsChanged();
}

void Document::setMainWindow(QObject* window) { addWindow(window, true); }

QList<QObject*> Document::windows() const
{
    QList<QObject*> out;
    for (const auto& w : m_windows)
        if (w)
            out.append(w.data());
    return out;
}

void Document::showWindows()
{
    QObject* w = m_mainWindow ? m_mainWindow.data() : (windows().isEmpty() ? nullptr : windows().first());
    if (w)
        bringWindowToFront(w);
}

void Document::setFilePath(const QString& path)
{
    if (path == m_filePath)
        return;
    m_filePath = path;
    emit displayNameChanged(displayName());
}

QString Document::displayName() const
{
    if (!m_filePath.isEmpty())
        return QFileInfo(m_filePath).fileName();
    return m_untitledNumber <= 1 ? tr("Untitled") : tr("Untitled %1").arg(m_untitledNumber);
}

void Document::updateChangeCount(ChangeType change)
{
    const bool before = isDocumentEdited();
    switch (change) {
    case ChangeDone: ++m_changeCount; break;
    case ChangeUndone: --m_changeCount; break;
    case ChangeCleared: m_changeCount = 0; break;
    }
    // Signals only when the edited state flips. Undoing past a save takes the count from 0 to -1,
    // which still counts as edited; redoing returns it to 0.
    if (before != isDocumentEdited())
        emit editedChanged(isDocumentEdited());
}

} // namespace tav
