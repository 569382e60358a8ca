#pragma once
// The record layer: a record class declares its fields once, in archive order, and gets from
// that table its archiving (encodeWithCoder / initWithCoder), key-value access by field name
// and its version branches.
//
// Usage (header):
//
//   #include "platform/archive/Record.h"
//   class Epaves : public tav::Record {
//       TAV_RECORD(Epaves)
//       TAV_PROPERTY(QString, nom, setNom)                // object field, nil = null QString
//       TAV_PROPERTY(int, profondeur, setProfondeur)      // "i"
//       TAV_PROPERTY(float, longueur, setLongueur)        // "f" (read as "i" below version 4)
//       TAV_PROPERTY(tav::Date, dateNaufrage, setDateNaufrage)
//       TAV_PROPERTY(tav::NumberArray, profil, setProfil)
//       TAV_PROPERTY(tav::ImageData, photo, setPhoto)
//   protected:
//       void prepareForDecoding(int storedVersion) override;
//       bool decodeOlderField(tav::Unarchiver& coder, const tav::Field& field, int storedVersion) override;
//   };
//
// Usage (source):
//
//   TAV_DEFINE_RECORD(Epaves, 5, tav::VersionCheck::RefuseNewer)
//   const tav::FieldTable& Epaves::staticFieldTable() {
//       static const tav::FieldTable table{
//           TAV_FIELD(Epaves, nom),
//           TAV_FIELD(Epaves, profondeur),
//           TAV_FIELD(Epaves, longueur),
//           TAV_FIELD_SINCE(Epaves, dateNaufrage, 3),   // in files of version 3 and later
//           TAV_FIELD_FLOAT_AS_INT(Epaves, x),          // a float whose bits are written under "i"
//           TAV_FIELD(Epaves, profil),
//           TAV_FIELD(Epaves, photo),
//       };
//       return table;
//   }
//   void Epaves::prepareForDecoding(int v) { if (v < 5) setNom(QString("")); }
//   bool Epaves::decodeOlderField(tav::Unarchiver& c, const tav::Field& f, int v) {
//       if (v < 4 && f.is("longueur")) { setLongueur(float(c.decodeInt())); return true; }
//       return false; // read as the table says
//   }
//
// Documents: tav::archiveRecords(records) -> QByteArray, and
// tav::unarchiveRecords<Epaves>(data, &records, &error).
#include "platform/archive/ArchiveValues.h"
#include "platform/archive/Archiver.h"
#include "platform/archive/Object.h"
#include "platform/archive/Unarchiver.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace tav {

class Record;
using RecordPtr = std::shared_ptr<Record>;

enum class FieldKind {
    Int,        // int, "i"
    Float,      // float, "f"
    FloatAsInt, // float whose bit pattern is written as an int under "i"
    String,     // QString as NSString, "@" (null QString = nil, distinct from "")
    Date,       // tav::Date as NSDate, "@" (nil-able)
    Numbers,    // tav::NumberArray as NSMutableArray of NSNumber, "@" (nil reads as empty)
    Image,      // tav::ImageData as NSData of PNG bytes, "@"
    Data,       // QByteArray as NSData, "@" (null = nil)
    Object,     // tav::ObjectPtr, any allowed object, "@"
};

enum class VersionCheck {
    RefuseNewer, // the reader branches on the stored version: a newer one is an error
    ReadAny,     // the reader ignores the version: any version reads alike
};

struct Field {
    const char* name;         // the property name, also the key
    FieldKind kind;
    const char* typeCode;     // "i", "f" or "@"
    int since = 0;            // first class version that has the field
    union Member {
        int Record::*i;
        float Record::*f;
        QString Record::*s;
        tav::Date Record::*d;
        NumberArray Record::*n;
        ImageData Record::*img;
        QByteArray Record::*data;
        ObjectPtr Record::*obj;
    } member;
    bool is(const char* other) const { return std::strcmp(name, other) == 0; }
};

// Field builders: the kind follows from the member's type.
template <class R> Field field(const char* n, int R::*m, int since = 0) { Field f{n, FieldKind::Int, "i", since, {}}; f.member.i = static_cast<int Record::*>(m); return f; }
template <class R> Field field(const char* n, float R::*m, int since = 0) { Field f{n, FieldKind::Float, "f", since, {}}; f.member.f = static_cast<float Record::*>(m); return f; }
template <class R> Field floatAsIntField(const char* n, float R::*m, int since = 0) { Field f{n, FieldKind::FloatAsInt, "i", since, {}}; f.member.f = static_cast<float Record::*>(m); return f; }
template <class R> Field field(const char* n, QString R::*m, int since = 0) { Field f{n, FieldKind::String, "@", since, {}}; f.member.s = static_cast<QString Record::*>(m); return f; }
template <class R> Field field(const char* n, tav::Date R::*m, int since = 0) { Field f{n, FieldKind::Date, "@", since, {}}; f.member.d = static_cast<tav::Date Record::*>(m); return f; }
template <class R> Field field(const char* n, NumberArray R::*m, int since = 0) { Field f{n, FieldKind::Numbers, "@", since, {}}; f.member.n = static_cast<NumberArray Record::*>(m); return f; }
template <class R> Field field(const char* n, ImageData R::*m, int since = 0) { Field f{n, FieldKind::Image, "@", since, {}}; f.member.img = static_cast<ImageData Record::*>(m); return f; }
template <class R> Field field(const char* n, QByteArray R::*m, int since = 0) { Field f{n, FieldKind::Data, "@", since, {}}; f.member.data = static_cast<QByteArray Record::*>(m); return f; }
template <class R> Field field(const char* n, ObjectPtr R::*m, int since = 0) { Field f{n, FieldKind::Object, "@", since, {}}; f.member.obj = static_cast<ObjectPtr Record::*>(m); return f; }

// A record class's fields in archive order, with lookup by name.
class FieldTable {
public:
    FieldTable(std::initializer_list<Field> fields);
    const std::vector<Field>& fields() const { return m_fields; }
    qsizetype size() const { return qsizetype(m_fields.size()); }
    const Field* find(const QString& name) const;   // nullptr when unknown
    int indexOf(const QString& name) const;          // -1 when unknown
    QStringList names() const;

private:
    std::vector<Field> m_fields;
    QHash<QString, int> m_index;
};

class Record : public tav::Object {
public:
    ~Record() override;
    virtual const FieldTable& fieldTable() const = 0;

    // Every field in table order: scalars with encodeValueOfObjCType, objects with encodeObject.
    void encodeWithCoder(Archiver& coder) const override;
    // prepareForDecoding, then each field present in the stored version, in table order.
    void initWithCoder(Unarchiver& coder) override;

    // Key-value access by field name. Values: Int -> int; Float, FloatAsInt -> float;
    // String -> QString (null for nil); Date -> QDateTime (UTC, invalid for nil); Numbers ->
    // tav::NumberArray; Image -> tav::ImageData; Data -> QByteArray; Object -> tav::ObjectPtr.
    // An unknown key gives an invalid QVariant.
    QVariant valueForKey(const QString& key) const;
    // Converts as the platform does (a text "12" into an int field is 12; a QDateTime, a
    // tav::Date or a number of seconds since 2001 into a date). false for an unknown key or a
    // value that cannot be converted (the field is unchanged).
    bool setValueForKey(const QString& key, const QVariant& value);
    QVariant valueOfField(const Field& f) const;
    bool setValueOfField(const Field& f, const QVariant& value);

    // Copies every field of `other` (same class) into this record.
    void copyFieldsFrom(const Record& other);

protected:
    // Called before any field is read, with the stored class version: give fields absent from
    // older files a value.
    virtual void prepareForDecoding(int storedVersion) {}
    // Called before each field is read: read it another way (an old type code) and return true,
    // or return false to read it as the table says. Fields whose `since` is above the stored
    // version are offered too (return false to leave them as they are).
    virtual bool decodeOlderField(Unarchiver& coder, const Field& field, int storedVersion) { return false; }
};

// Record class boilerplate: the class and field tables.
#define TAV_RECORD(Class)                                                                       \
public:                                                                                         \
    static const ::tav::ClassInfo& staticClassInfo();                                           \
    const ::tav::ClassInfo& classInfo() const override { return staticClassInfo(); }            \
    static const ::tav::FieldTable& staticFieldTable();                                         \
    const ::tav::FieldTable& fieldTable() const override { return staticFieldTable(); }         \
    static std::shared_ptr<Class> create() { return std::make_shared<Class>(); }                \
private:

// In the source file: the class's archived name is its C++ name; `Version` its class version.
#define TAV_DEFINE_RECORD(Class, Version, Check) TAV_DEFINE_RECORD_NAMED(Class, #Class, Version, Check)
// The same with an archived name other than the C++ name.
#define TAV_DEFINE_RECORD_NAMED(Class, ArchivedName, Version, Check)                           \
    const ::tav::ClassInfo& Class::staticClassInfo() {                                          \
        static const ::tav::ClassInfo info = ::tav::makeRecordClassInfo(                        \
            ArchivedName, Version, Check, []() -> ::tav::ObjectPtr { return std::make_shared<Class>(); }); \
        static const bool registered = (::tav::ClassRegistry::shared().registerClass(info), true); \
        (void)registered;                                                                       \
        return info;                                                                            \
    }

// A typed property with its getter and setter (the member is m_<name>, zero / nil at first).
// Leaves the access at private.
#define TAV_PROPERTY(Type, name, Setter)                                                        \
public:                                                                                         \
    Type name() const { return m_##name; }                                                      \
    void Setter(const Type& value) { m_##name = value; }                                        \
private:                                                                                        \
    Type m_##name{};

#define TAV_FIELD(Class, name) ::tav::field(#name, &Class::m_##name)
#define TAV_FIELD_SINCE(Class, name, version) ::tav::field(#name, &Class::m_##name, version)
#define TAV_FIELD_FLOAT_AS_INT(Class, name) ::tav::floatAsIntField(#name, &Class::m_##name)
#define TAV_FIELD_FLOAT_AS_INT_SINCE(Class, name, version) ::tav::floatAsIntField(#name, &Class::m_##name, version)

// Builds a record class's ClassInfo: superclass NSObject.
ClassInfo makeRecordClassInfo(const char* name, int version, VersionCheck check, ObjectPtr (*create)());

// Document level. The archive of a root NSMutableArray of the records.
QByteArray archiveRecords(const std::vector<RecordPtr>& records);
// Reads a document of records of one class (plus the Foundation classes records use).
// false with `error` set when the data is not a good archive of an array of such records;
// `records` is then unchanged.
bool unarchiveRecords(const QByteArray& data, const ClassInfo& recordClass, std::vector<RecordPtr>* records,
                      QString* error, QStringList* warnings = nullptr);

template <class R>
bool unarchiveRecords(const QByteArray& data, std::vector<std::shared_ptr<R>>* records, QString* error,
                      QStringList* warnings = nullptr)
{
    std::vector<RecordPtr> read;
    if (!unarchiveRecords(data, R::staticClassInfo(), &read, error, warnings))
        return false;
    std::vector<std::shared_ptr<R>> typed;
    typed.reserve(read.size());
    for (auto& r : read)
        typed.push_back(std::static_pointer_cast<R>(r));
    *records = std::move(typed);
    return true;
}

template <class R>
QByteArray archiveRecords(const std::vector<std::shared_ptr<R>>& records)
{
    return archiveRecords(std::vector<RecordPtr>(records.begin(), records.end()));
}

} // namespace tav
