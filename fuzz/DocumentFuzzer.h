#pragma once
// The fuzz target of a record document's reader. A document's target is one small file,
// fuzz/fuzz_<name>.cpp:
//
//   #include "DocumentFuzzer.h"
//   #include "directories/AdressesStruct.h"
//   TAVELO_DOCUMENT_FUZZER(AdressesStruct)
//
// Any bytes are read or refused by the document itself (readFromData: the archive, the type
// and the load checks), never a crash; what it reads it must write, read again and find field
// for field the same as the archive writes it, and write again to the same bytes. Its seeds are
// made by the document: no records, a blank record as Add makes it, and two records with every
// field set.
#include "FuzzSupport.h"

#include "application/ListDocument.h"
#include "platform/archive/Archiver.h"
#include "platform/archive/Record.h"

#include <QDateTime>
#include <QTimeZone>

namespace fuzzing {

// A record of the document's class with every field holding a value of its kind.
inline ListDocument::RecordPtr everyFieldSet(const ListDocument& d, int salt)
{
    auto record = std::dynamic_pointer_cast<tav::Record>(d.names().recordClass->create());
    int i = salt;
    for (const tav::Field& f : record->fieldTable().fields()) {
        ++i;
        QVariant v;
        switch (f.kind) {
        case tav::FieldKind::Int: v = i; break;
        case tav::FieldKind::Float: case tav::FieldKind::FloatAsInt: v = float(i) + 0.25f; break;
        case tav::FieldKind::String: v = QStringLiteral("t%1").arg(i); break;
        case tav::FieldKind::Date: v = QDateTime::fromSecsSinceEpoch(1000000000 + i, QTimeZone::utc()); break;
        case tav::FieldKind::Numbers: v = QVariant::fromValue(tav::NumberArray::fromDoubles({double(i), 2.5})); break;
        case tav::FieldKind::Image: v = QVariant::fromValue(tav::ImageData(QByteArray("\x89PNG", 4))); break;
        case tav::FieldKind::Data: v = QByteArray("d"); break;
        case tav::FieldKind::Object: break; // nil
        }
        record->setValueOfField(f, v);
    }
    return record;
}

template <class D> Seeds documentSeeds()
{
    tav::Ready<D> d;
    Seeds seeds;
    seeds.emplace_back(QStringLiteral("empty"), d.dataOfType(d.names().typeName, nullptr));
    d.newRecord();
    d.addRecord();
    seeds.emplace_back(QStringLiteral("blank"), d.dataOfType(d.names().typeName, nullptr));
    d.setRecords({everyFieldSet(d, 0), everyFieldSet(d, 1000)});
    seeds.emplace_back(QStringLiteral("every-field"), d.dataOfType(d.names().typeName, nullptr));
    return seeds;
}

// Two records' fields alike as the archive writes them: a value read may change on its way
// back only where the format cannot tell two apart (a -0 is written as the integer 0, as the
// platform's archiver writes it).
inline bool sameAsArchived(const tav::Record& a, const tav::Record& b)
{
    if (&a.fieldTable() != &b.fieldTable())
        return false;
    if (a.sameFieldsAs(b))
        return true;
    for (const tav::Field& f : a.fieldTable().fields()) {
        tav::Archiver x, y;
        a.encodeField(x, f);
        b.encodeField(y, f);
        if (x.data() != y.data())
            return false;
    }
    return true;
}

template <class D> void readWriteReadBack(const uint8_t* data, size_t size)
{
    static tav::Ready<D>& first = *new tav::Ready<D>; // kept across runs, as made once
    static tav::Ready<D>& second = *new tav::Ready<D>;
    QString error;
    if (!first.readFromData(bytesOf(data, size), first.names().typeName, &error))
        return;
    const QByteArray written = first.dataOfType(first.names().typeName, &error);
    if (!second.readFromData(written, second.names().typeName, &error) || second.count() != first.count())
        __builtin_trap(); // what we write we must read
    for (int i = 0; i < first.count(); ++i)
        if (!sameAsArchived(*first.recordAt(i), *second.recordAt(i)))
            __builtin_trap(); // a field changed on the way
    if (second.dataOfType(second.names().typeName, &error) != written)
        __builtin_trap(); // writing is not stable
}

} // namespace fuzzing

#define TAVELO_DOCUMENT_FUZZER(Document)                                                        \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                          \
    {                                                                                           \
        fuzzing::quietSetUp();                                                                  \
        fuzzing::writeSeeds(fuzzing::documentSeeds<Document>());                                \
        return 0;                                                                               \
    }                                                                                           \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                     \
    {                                                                                           \
        fuzzing::readWriteReadBack<Document>(data, size);                                       \
        return 0;                                                                               \
    }
