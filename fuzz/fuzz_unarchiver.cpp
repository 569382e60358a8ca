// libFuzzer target of the unarchiver: any bytes must give a result or an error, never a crash,
// a leak or undefined behaviour; what reads must write and read again.
#include "platform/archive/ColorData.h"
#include "platform/archive/Record.h"
#include <QBuffer>
#include <cstdint>

namespace {

// A record with every field kind and version branches, as document records have.
#define FUZZ_RECORD_FIELDS(X) \
    X(String, nom, setNom, 2) \
    X(Int, numero, setNumero, 0) \
    X(Float, profondeur, setProfondeur, 0) \
    X(FloatAsInt, bits, setBits, 0) \
    X(Date, date, setDate, 0) \
    X(Numbers, profil, setProfil, 0) \
    X(Image, photo, setPhoto, 0) \
    X(Data, donnees, setDonnees, 0) \
    X(Object, autre, setAutre, 0)

class FuzzRecord : public tav::Record {
    TAV_RECORD(FuzzRecord)
    TAV_FIELDS(FUZZ_RECORD_FIELDS)
protected:
    void prepareForDecoding(int v) override
    {
        if (v < 2)
            setNom(QString(""));
    }
    bool decodeOlderField(tav::Unarchiver& c, const tav::Field& f, int v) override
    {
        if (v < 1 && f.is("profondeur")) {
            setProfondeur(float(c.decodeInt()));
            return true;
        }
        return false;
    }
};
TAV_DEFINE_RECORD(FuzzRecord, 2, tav::VersionCheck::RefuseNewer)
TAV_DEFINE_FIELDS(FuzzRecord, FUZZ_RECORD_FIELDS)

void mustReadBack(const QByteArray& written, const tav::ClassSet& classes)
{
    QString error;
    if (!tav::Unarchiver::unarchiveObjectWithData(written, classes, &error))
        __builtin_trap(); // what we write we must read
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

    // Any object graph of the known Foundation classes, unknown classes kept as read.
    tav::ClassSet any = tav::ClassSet::foundation();
    any.allowAnyGeneric();
    QString error;
    QStringList warnings;
    const tav::ObjectPtr root = tav::Unarchiver::unarchiveObjectWithData(bytes, any, &error, &warnings);
    if (root)
        mustReadBack(tav::Archiver::archivedDataWithRootObject(root), any);

    // Read from a file in small blocks: the same object or the same error.
    QByteArray copy(bytes.constData(), bytes.size());
    QBuffer file(&copy);
    file.open(QIODevice::ReadOnly);
    QString streamedError;
    const tav::ObjectPtr streamed = tav::Unarchiver::unarchiveObjectFromDevice(file, any, &streamedError, nullptr, nullptr, 16);
    if (streamedError != error || bool(streamed) != bool(root)
        || (root && tav::Archiver::archivedDataWithRootObject(streamed) != tav::Archiver::archivedDataWithRootObject(root)))
        __builtin_trap();

    // A document of records.
    std::vector<std::shared_ptr<FuzzRecord>> records;
    if (tav::unarchiveRecords<FuzzRecord>(bytes, &records, &error, &warnings)) {
        std::vector<std::shared_ptr<FuzzRecord>> again;
        if (!tav::unarchiveRecords<FuzzRecord>(tav::archiveRecords(records), &again, &error) || again.size() != records.size())
            __builtin_trap();
    }

    // Colour data from the user defaults.
    bool ok = false;
    tav::colorFromArchivedData(bytes, &ok);
    return 0;
}
