#pragma once
// The record layer: a record class lists its fields once, in archive order, and gets from that
// list its members with their getters and setters, the field table that drives its archiving
// (encodeWithCoder / initWithCoder), key-value access by field name, field comparison and its
// version branches.
//
// Each entry of a list is X(Kind, name, Setter, since): Kind a tav::FieldKind enumerator (the
// member is a tav::FieldType<tav::FieldKind::Kind>), `since` the first class version whose
// files hold the field (0: every version). The list order is the archive order. A second list
// declares properties that are never archived: members and accessors, no table entry.
/*
   Header:

   #include "platform/archive/Record.h"

   #define EPAVES_FIELDS(X) \
       X(String, nom, setNom, 0) \
       X(Int, profondeur, setProfondeur, 0) \
       X(Float, longueur, setLongueur, 0) \
       X(FloatAsInt, latitude, setLatitude, 0) \
       X(Date, dateNaufrage, setDateNaufrage, 3) \
       X(Numbers, profil, setProfil, 0) \
       X(Image, photo, setPhoto, 0) \
       X(String, remarque, setRemarque, 5)
   #define EPAVES_LOCAL_FIELDS(X) \
       X(Int, marque, setMarque, 0)

   class Epaves : public tav::Record {
       TAV_RECORD(Epaves)
       TAV_FIELDS(EPAVES_FIELDS)          // m_<name> (zero / nil at first), <name>(), Setter()
       TAV_FIELDS(EPAVES_LOCAL_FIELDS)
   public:
       bool sameFieldsAs(const tav::Record& other) const override; // only to add local fields
   protected:
       // Version hooks, for a class whose layout changed (VersionCheck::RefuseNewer).
       void prepareForDecoding(int storedVersion) override;
       bool decodeOlderField(tav::Unarchiver& coder, const tav::Field& field, int storedVersion) override;
   };

   Source:

   TAV_DEFINE_RECORD(Epaves, 5, tav::VersionCheck::RefuseNewer) // archived name = class name
   TAV_DEFINE_FIELDS(Epaves, EPAVES_FIELDS)                      // staticFieldTable()

   // Before any field is read: values for what older files lack. A field whose `since` is
   // above the stored version is not read and otherwise keeps its zero / nil.
   void Epaves::prepareForDecoding(int v) { if (v < 5) setRemarque(QString("")); }
   // Before each field: read it another way and return true (here an int below version 4),
   // or return false to read it as the list says.
   bool Epaves::decodeOlderField(tav::Unarchiver& c, const tav::Field& f, int v) {
       if (v < 4 && f.is("longueur")) { setLongueur(float(c.decodeInt())); return true; }
       return false;
   }
   bool Epaves::sameFieldsAs(const tav::Record& other) const {
       auto o = dynamic_cast<const Epaves*>(&other);
       return o && Record::sameFieldsAs(other) && tav::sameValue(m_marque, o->m_marque);
   }

   No // comment after an entry: the backslash would carry it onto the next entry.
   Documents: tav::archiveRecords(records) -> QByteArray, and
   tav::unarchiveRecords<Epaves>(data, &records, &error).
*/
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
#include <type_traits>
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

// The C++ member type of each kind.
template <FieldKind K> struct FieldTypeOf;
template <> struct FieldTypeOf<FieldKind::Int> { using type = int; };
template <> struct FieldTypeOf<FieldKind::Float> { using type = float; };
template <> struct FieldTypeOf<FieldKind::FloatAsInt> { using type = float; };
template <> struct FieldTypeOf<FieldKind::String> { using type = QString; };
template <> struct FieldTypeOf<FieldKind::Date> { using type = tav::Date; };
template <> struct FieldTypeOf<FieldKind::Numbers> { using type = NumberArray; };
template <> struct FieldTypeOf<FieldKind::Image> { using type = ImageData; };
template <> struct FieldTypeOf<FieldKind::Data> { using type = QByteArray; };
template <> struct FieldTypeOf<FieldKind::Object> { using type = ObjectPtr; };
template <FieldKind K> using FieldType = typename FieldTypeOf<K>::type;

constexpr const char* typeCodeOf(FieldKind k)
{
    return k == FieldKind::Int || k == FieldKind::FloatAsInt ? "i" : k == FieldKind::Float ? "f" : "@";
}

// A table entry for the member `m` of record class R (what TAV_DEFINE_FIELDS writes).
template <FieldKind K, class R>
Field makeField(const char* name, FieldType<K> R::*m, int since)
{
    Field f{name, K, typeCodeOf(K), since, {}};
    const auto member = static_cast<FieldType<K> Record::*>(m);
    if constexpr (K == FieldKind::Int) f.member.i = member;
    else if constexpr (K == FieldKind::Float || K == FieldKind::FloatAsInt) f.member.f = member;
    else if constexpr (K == FieldKind::String) f.member.s = member;
    else if constexpr (K == FieldKind::Date) f.member.d = member;
    else if constexpr (K == FieldKind::Numbers) f.member.n = member;
    else if constexpr (K == FieldKind::Image) f.member.img = member;
    else if constexpr (K == FieldKind::Data) f.member.data = member;
    else f.member.obj = member;
    return f;
}

// Two field values alike, as the archive would write them: floats bit for bit, a null text or
// byte array apart from an empty one, objects by identity.
template <class T>
bool sameValue(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, float>)
        return std::memcmp(&a, &b, sizeof a) == 0;
    else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, QByteArray>)
        return a == b && a.isNull() == b.isNull();
    else
        return a == b;
}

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
    // Every field of the table alike (see sameValue); false for a record of another class.
    // A class with properties that are not archived adds them.
    virtual bool sameFieldsAs(const Record& other) const;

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

// In the class: a member m_<name> (zero / nil at first), its getter <name>() and its setter for
// each entry of LIST. Leaves the access at private.
#define TAV_FIELDS(LIST) LIST(TAV_FIELD_MEMBER_)
#define TAV_FIELD_MEMBER_(Kind, name, Setter, since)                                            \
public:                                                                                         \
    ::tav::FieldType<::tav::FieldKind::Kind> name() const { return m_##name; }                  \
    void Setter(const ::tav::FieldType<::tav::FieldKind::Kind>& value) { m_##name = value; }    \
private:                                                                                        \
    ::tav::FieldType<::tav::FieldKind::Kind> m_##name{};

// In the source file: Class::staticFieldTable(), the table of LIST in list order.
#define TAV_DEFINE_FIELDS(Class, LIST)                                                          \
    const ::tav::FieldTable& Class::staticFieldTable()                                          \
    {                                                                                           \
        using TavRecordClass_ = Class;                                                          \
        static const ::tav::FieldTable table{LIST(TAV_FIELD_ENTRY_)};                           \
        return table;                                                                           \
    }
#define TAV_FIELD_ENTRY_(Kind, name, Setter, since)                                             \
    ::tav::makeField<::tav::FieldKind::Kind>(#name, &TavRecordClass_::m_##name, since),

// Builds a record class's ClassInfo: superclass NSObject.
ClassInfo makeRecordClassInfo(const char* name, int version, VersionCheck check, ObjectPtr (*create)());

// Document level. The archive of a root NSMutableArray of the records.
QByteArray archiveRecords(const std::vector<RecordPtr>& records);
// Reads a document of records of one class (plus the Foundation classes records use).
// false with `error` set when the data is not a good archive of an array of such records;
// `records` is then unchanged. `skippedImages`: how many images of the other platform the
// records held that were left out (their fields read as no image).
bool unarchiveRecords(const QByteArray& data, const ClassInfo& recordClass, std::vector<RecordPtr>* records,
                      QString* error, QStringList* warnings = nullptr, int* skippedImages = nullptr);
// The same, read from `device` (a file) in blocks.
bool unarchiveRecords(QIODevice& device, const ClassInfo& recordClass, std::vector<RecordPtr>* records,
                      QString* error, QStringList* warnings = nullptr, int* skippedImages = nullptr);

template <class R, class Source>
bool unarchiveRecords(Source&& source, std::vector<std::shared_ptr<R>>* records, QString* error,
                      QStringList* warnings = nullptr, int* skippedImages = nullptr)
{
    std::vector<RecordPtr> read;
    if (!unarchiveRecords(source, R::staticClassInfo(), &read, error, warnings, skippedImages))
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
