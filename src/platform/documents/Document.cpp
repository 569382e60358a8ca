#include "platform/documents/Document.h"

#include <QFileInfo>

namespace tav {

Document::Document(QObject* parent) : QObject(parent) {}
Document::~Document() = default;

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
    if (before != isDocumentEdited())
        emit editedChanged(isDocumentEdited());
}

} // namespace tav
