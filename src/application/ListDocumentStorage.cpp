// The list document's file: decoded into a temporary, swapped in only when whole and of its type.
#include "application/ListDocument.h"

#include "platform/archive/Record.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Alerts.h"
#include "platform/documents/Clock.h"
#include "platform/documents/PrintSettings.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

#include <QFileDevice>
#include <QMetaObject>
#include <algorithm>

// ---- storage -------------------------------------------------------------------------------

bool ListDocument::acceptsTypeName(const QString& name) const
{
    // With TypeCheck::None any name passes; otherwise the match is exact, including case.
    return m_names.typeCheck == Names::TypeCheck::None || name == typeName();
}

// Stops at the first record that is null or of another class. An empty vector passes, so a file
// without records can be loaded.
bool ListDocument::checkLoadedRecords(const std::vector<RecordPtr>& records, QString* error) const
{
    for (const RecordPtr& r : records) {
        // The order of the tests matters: the record and recordClass are checked for null before
        // either is dereferenced.
        if (!r || !m_names.recordClass || r->className() != m_names.recordClass->name) {
            if (error)
                *error = tr("The file does not hold %1 cards.").arg(QString::fromLatin1(m_names.recordClass ? m_names.recordClass->name : QByteArray()));
            return false;
        }
    }
    return true;
}

bool ListDocument::readFromData(const QByteArray& data, const QString& type, QString* error)
{
    // recordClass can be dereferenced in the callback because loadRecords tests it before calling
    // decode.
    return loadRecords(type, error, [&](std::vector<RecordPtr>* decoded, QString* why, int* skippedPictures) {
        return tav::unarchiveRecords(data, *m_names.recordClass, decoded, why, nullptr, skippedPictures);
    });
}

bool ListDocument::readFromDevice(QIODevice& device, const QString& type, QString* error)
{
    // Read in blocks: the file is not held whole beside its records.
    return loadRecords(type, error, [&](std::vector<RecordPtr>* decoded, QString* why, int* skippedPictures) {
        // On failure the decoder's message stays in why unless the device is a file reporting its
        // own error. why is never null here: loadRecords passes the address of a local string.
        if (tav::unarchiveRecords(device, *m_names.recordClass, decoded, why, nullptr, skippedPictures))
            return true;
        // A file that could not be read says so, rather than that it seems cut short.
        if (auto* file = qobject_cast<QFileDevice*>(&device); file && file->error() != QFileDevice::NoError)
            *why = file->errorString();
        return false;
    });
}

bool ListDocument::loadRecords(const QString& type, QString* error,
                               const std::function<bool(std::vector<RecordPtr>*, QString*, int*)>& decode)
{
    QString why;
    if (!acceptsTypeName(type)) {
        if (error)
            *error = tr("The file is not of the type \"%1\".").arg(typeName());
        return false;
    }
    std::vector<RecordPtr> decoded;
    int skippedPictures = 0;
    if (!m_names.recordClass || !decode(&decoded, &why, &skippedPictures) || !checkLoadedRecords(decoded, &why)) {
        if (error)
            *error = why;
        if (!isTryingFile())
            didRefuseRecords();
        return false;
    }
    setSkippedPictureCount(skippedPictures); // the controller tells the user, and asks before a save
    m_records = std::move(decoded);
    m_selection.clear();
    m_currentIndex = -1;
    // Nothing is selected: the form is blank, not what it showed before (Revert discards it).
    fillingForm([this] { blankFormValues(); });
    setFormSource(nullptr);
    emit recordsChanged();
    emit recordsReloaded();
    emit selectionChangedByDocument();
    updateUI();
    didLoadRecords();
    return true;
}

QByteArray ListDocument::dataOfType(const QString&, QString*)
{
    // The type and error arguments are ignored: there is one archive form, holding the records in
    // list order.
    return tav::archiveRecords(m_records);
}

void ListDocument::windowsDidLoad()
{
    m_windowsLoaded = true;
    m_ascendingDirection.clear();
    switch (m_names.initialRow) {
    case Names::InitialRow::First:
        if (count() > 0)
            selectRow(0);
        break;
    case Names::InitialRow::Last:
        // Five records pass index 4. An empty list passes -1, as the count is not tested here as
        // it is for First.
        selectLast(count() - 1, true);
        break;
    case Names::InitialRow::None:
        break;
    }
    updateUI();
}
