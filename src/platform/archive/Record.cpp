/*
 * Moves records between memory, archives and key-value callers by walking the class's field table.
 * A field's kind selects the coder call, the QVariant conversion or the typed member pointer, so a
 * new kind needs a case in each switch over FieldKind. Encoding and decoding follow the same table
 * order, because fields are read back by position and no names are passed to the coder. For
 * documents, archiveRecords wraps the records in one root array; the unarchiveRecords overloads
 * decode such a root and let recordsOfRoot check it before the caller's vector changes.
 */
#include "platform/archive/Record.h"
#include "platform/archive/Foundation.h"
#include "platform/text/Numbers.h"
#include <cstring>

namespace tav {

FieldTable::FieldTable(std::initializer_list<Field> fields) : m_fields(fields)
{
    // The index stores positions rather than pointers, so a copied table still looks fields up in
    // its own m_fields.
    for (int i = 0; i < int(m_fields.size()); ++i)
        m_index.insert(QString::fromLatin1(m_fields[size_t(i)].name), i);
}

const Field* FieldTable::find(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &m_fields[size_t(i)];
}

int FieldTable::indexOf(const QString& name) const
{
    return m_index.value(name, -1);
}

QStringList FieldTable::names() const
{
    QStringList n;
    for (const Field& f : m_fields)
        n.append(QString::fromLatin1(f.name));
    return n;
}

Record::~Record() = default;

// Writes the fields whatever their since value, so a saved record has the full current layout;
// since matters in decoding alone.
void Record::encodeWithCoder(Archiver& coder) const
{
    for (const Field& f : fieldTable().fields()) {
        switch (f.kind) {
        case FieldKind::Int: coder.encodeInt(this->*f.member.i); break;
        case FieldKind::Float: coder.encodeFloat(this->*f.member.f); break;
        case FieldKind::FloatAsInt: {
            qint32 bits;
            const float v = this->*f.member.f;
            // Copies the bit pattern instead of converting the value: 1.0f is written as the int
            // 1065353216 (0x3F800000), not as 1. initWithCoder reverses the copy, so no fraction
            // is lost.
            std::memcpy(&bits, &v, 4);
            coder.encodeInt(bits);
            break;
        }
        case FieldKind::String: coder.encodeString(this->*f.member.s); break;
        case FieldKind::Date: coder.encodeDate(this->*f.member.d); break;
        case FieldKind::Numbers: coder.encodeNumberArray(this->*f.member.n); break;
        case FieldKind::Image: coder.encodeImage(this->*f.member.img); break;
        case FieldKind::Data: coder.encodeData(this->*f.member.data); break;
        case FieldKind::Object: coder.encodeObject(this->*f.member.obj); break;
        }
    }
}

void Record::initWithCoder(Unarchiver& coder)
{
    const int version = coder.versionForClassName(classInfo().name);
    prepareForDecoding(version);
    for (const Field& f : fieldTable().fields()) {
        // After a failure the position in the archive no longer matches the table, so the
        // remaining fields are left as they are.
        if (coder.failed())
            return;
        // The hook runs before the since test, so it can also supply a field that the older layout
        // lacks. With since 3 and stored version 2, a hook returning false leaves the field at its
        // initial value or at what prepareForDecoding gave it.
        if (decodeOlderField(coder, f, version))
            continue;
        if (f.since > version)
            continue;
        switch (f.kind) {
        case FieldKind::Int: this->*f.member.i = coder.decodeInt(); break;
        case FieldKind::Float: this->*f.member.f = coder.decodeFloat(); break;
        case FieldKind::FloatAsInt: {
            const qint32 bits = coder.decodeInt();
            float v;
            std::memcpy(&v, &bits, 4);
            this->*f.member.f = v;
            break;
        }
        case FieldKind::String: this->*f.member.s = coder.decodeString(); break;
        case FieldKind::Date: this->*f.member.d = coder.decodeDate(); break;
        case FieldKind::Numbers: this->*f.member.n = coder.decodeNumberArray(); break;
        case FieldKind::Image: this->*f.member.img = coder.decodeImage(); break;
        case FieldKind::Data: this->*f.member.data = coder.decodeData(); break;
        case FieldKind::Object: this->*f.member.obj = coder.decodeObject(); break;
        }
        // Names the field being read while it is still known; the check at the top of the loop
        // then ends the reading.
        if (coder.failed())
            coder.explainFailure(QStringLiteral("the field %1 of a %2 card of class version %3")
                                     .arg(QString::fromLatin1(f.name), QString::fromLatin1(classInfo().name))
                                     .arg(version));
    }
}

QVariant Record::valueOfField(const Field& f) const
{
    switch (f.kind) {
    case FieldKind::Int: return QVariant(this->*f.member.i);
    case FieldKind::Float:
    case FieldKind::FloatAsInt: return QVariant(this->*f.member.f);
    case FieldKind::String: return QVariant(this->*f.member.s);
    case FieldKind::Date: return QVariant((this->*f.member.d).toDateTime());
    case FieldKind::Numbers: return QVariant::fromValue(this->*f.member.n);
    case FieldKind::Image: return QVariant::fromValue(this->*f.member.img);
    case FieldKind::Data: return QVariant(this->*f.member.data);
    case FieldKind::Object: return QVariant::fromValue(this->*f.member.obj);
    }
    return QVariant();
}

QVariant Record::valueForKey(const QString& key) const
{
    const Field* f = fieldTable().find(key);
    return f ? valueOfField(*f) : QVariant();
}

namespace {
// Text does not count as a number, since setValueOfField parses it separately. Bool does, so true
// sets an int field to 1.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char:
    case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}
} // namespace

// A refused value returns false before any assignment. An invalid QVariant clears the kinds that
// can be empty, String through Object, but is refused for Int and the two float kinds, which have
// no nil.
bool Record::setValueOfField(const Field& f, const QVariant& v)
{
    const bool isText = v.typeId() == QMetaType::QString;
    switch (f.kind) {
    case FieldKind::Int:
        // Text is accepted whatever it holds, with parseInt deciding the result. Integer input is
        // clamped as a long long before narrowing, so 3000000000 gives 2147483647 instead of
        // wrapping.
        if (isText) this->*f.member.i = parseInt(v.toString());
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) this->*f.member.i = saturatingInt(v.toDouble());
        else if (isNumber(v)) this->*f.member.i = int(qBound(qlonglong(INT_MIN), v.toLongLong(), qlonglong(INT_MAX)));
        else return false;
        return true;
    case FieldKind::Float:
    case FieldKind::FloatAsInt:
        if (isText) this->*f.member.f = parseFloat(v.toString());
        else if (isNumber(v)) this->*f.member.f = v.toFloat();
        else return false;
        return true;
    case FieldKind::String:
        // A missing value becomes a null QString, which the archive keeps apart from an empty
        // text.
        if (!v.isValid() || v.isNull()) { this->*f.member.s = QString(); return true; }
        if (!isText && !isNumber(v)) return false;
        this->*f.member.s = v.toString();
        return true;
    case FieldKind::Date:
        // Text is refused here, unlike for the int and float kinds: no date parsing takes place.
        if (!v.isValid()) this->*f.member.d = Date();
        else if (v.canConvert<tav::Date>() && v.typeId() == qMetaTypeId<tav::Date>()) this->*f.member.d = v.value<tav::Date>();
        else if (v.typeId() == QMetaType::QDateTime) this->*f.member.d = Date::fromDateTime(v.toDateTime());
        else if (isNumber(v)) this->*f.member.d = Date(v.toDouble());
        else return false;
        return true;
    case FieldKind::Numbers:
        // From this kind on, a value must have a listed type exactly; no QVariant conversion is
        // tried.
        if (!v.isValid()) this->*f.member.n = NumberArray();
        else if (v.typeId() == qMetaTypeId<NumberArray>()) this->*f.member.n = v.value<NumberArray>();
        else return false;
        return true;
    case FieldKind::Image:
        if (!v.isValid()) this->*f.member.img = ImageData();
        else if (v.typeId() == qMetaTypeId<ImageData>()) this->*f.member.img = v.value<ImageData>();
        else if (v.typeId() == QMetaType::QByteArray) this->*f.member.img = ImageData(v.toByteArray());
        else return false;
        return true;
    case FieldKind::Data:
        if (!v.isValid()) this->*f.member.data = QByteArray();
        else if (v.typeId() == QMetaType::QByteArray) this->*f.member.data = v.toByteArray();
        else return false;
        return true;
    case FieldKind::Object:
        if (!v.isValid()) this->*f.member.obj = nullptr;
        else if (v.typeId() == qMetaTypeId<ObjectPtr>()) this->*f.member.obj = v.value<ObjectPtr>();
        else return false;
        return true;
    }
    return false;
}

bool Record::setValueForKey(const QString& key, const QVariant& value)
{
    const Field* f = fieldTable().find(key);
    return f && setValueOfField(*f, value);
}

namespace {
// Calls fn with the field's member pointer, typed by its kind.
template <class Fn>
decltype(auto) withMember(const Field& f, Fn&& fn)
{
    // The return type is deduced, so fn must return the same type for each member pointer type.
    // Object leaves the switch to share the final return.
    switch (f.kind) {
    case FieldKind::Int: return fn(f.member.i);
    case FieldKind::Float:
    case FieldKind::FloatAsInt: return fn(f.member.f);
    case FieldKind::String: return fn(f.member.s);
    case FieldKind::Date: return fn(f.member.d);
    case FieldKind::Numbers: return fn(f.member.n);
    case FieldKind::Image: return fn(f.member.img);
    case FieldKind::Data: return fn(f.member.data);
    case FieldKind::Object: break;
    }
    return fn(f.member.obj);
}
} // namespace

void Record::copyFieldsFrom(const Record& other)
{
    // The table's address stands for the class, as staticFieldTable() holds one static table per
    // class. Without this test a member pointer of one class could be applied to an object of
    // another, which is undefined behaviour. On a mismatch nothing is copied or reported.
    if (&other.fieldTable() != &fieldTable())
        return;
    for (const Field& f : fieldTable().fields())
        withMember(f, [&](auto member) { this->*member = other.*member; });
}

bool Record::sameFieldsAs(const Record& other) const
{
    if (&other.fieldTable() != &fieldTable())
        return false;
    // Stops at the first difference. Floats compare by bits, so 0.0f and -0.0f differ, while a NaN
    // equals one with the same bits.
    for (const Field& f : fieldTable().fields())
        if (!withMember(f, [&](auto member) { return sameValue(this->*member, other.*member); }))
            return false;
    return true;
}

// The registry keeps addresses, so the caller must store the returned value somewhere lasting
// before registering it, as TAV_DEFINE_RECORD_NAMED does with a static.
ClassInfo makeRecordClassInfo(const char* name, int version, VersionCheck check, ObjectPtr (*create)())
{
    ClassInfo info;
    info.name = QByteArray(name);
    info.version = version;
    info.superclass = &foundation::NSObject();
    info.create = create;
    info.refusesNewerVersion = check == VersionCheck::RefuseNewer;
    return info;
}

QByteArray archiveRecords(const std::vector<RecordPtr>& records)
{
    auto root = std::make_shared<ArrayObject>();
    root->isMutable = true;
    // Shares the records rather than copying them, so a record listed twice goes in as one object
    // with two references.
    root->items.assign(records.begin(), records.end());
    return Archiver::archivedDataWithRootObject(root);
}

namespace {
bool recordsOfRoot(const ObjectPtr& root, const QString& why, const ClassInfo& recordClass,
                   std::vector<RecordPtr>* records, QString* error)
{
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    // Without a root there is nothing to inspect, so the decoder's own reason is passed on,
    // without the text of notOurs.
    if (!root)
        return fail(why);
    // Not this kind of document: said in plain words, the class found below.
    const QString notOurs = Unarchiver::faultText(Unarchiver::Fault::Damaged) + QLatin1Char('\n');
    auto array = objectAs<ArrayObject>(root);
    if (!array)
        return fail(notOurs
                    + QStringLiteral("the archive holds an object of class %1, not a list of records")
                          .arg(QString::fromLatin1(root->className())));
    // Collected locally and moved out at the end, so a bad item halfway leaves the caller's
    // records untouched.
    std::vector<RecordPtr> read;
    read.reserve(array->items.size());
    for (const ObjectPtr& item : array->items) {
        auto record = std::dynamic_pointer_cast<Record>(item);
        // The cast rejects nil and objects that are not records; the name test rejects records of
        // other classes. The typed template in the header relies on this, as it downcasts with
        // static_pointer_cast.
        if (!record || record->classInfo().name != recordClass.name)
            return fail(notOurs
                        + QStringLiteral("the list holds %1 where a %2 record was expected")
                              .arg(item ? QStringLiteral("an object of class ") + QString::fromLatin1(item->className())
                                        : QStringLiteral("nil"),
                                   QString::fromLatin1(recordClass.name)));
        read.push_back(std::move(record));
    }
    *records = std::move(read);
    return true;
}
} // namespace

bool unarchiveRecords(const QByteArray& data, const ClassInfo& recordClass, std::vector<RecordPtr>* records,
                      QString* error, QStringList* warnings, int* skippedImages)
{
    // Kept apart from error, which may be null and is written on failure alone.
    QString why;
    const ObjectPtr root =
        Unarchiver::unarchiveObjectWithData(data, ClassSet::forRecordClass(recordClass), &why, warnings, skippedImages);
    return recordsOfRoot(root, why, recordClass, records, error);
}

// Differs from the overload above in its source alone; a change to the accepted classes or the
// root check belongs in both.
bool unarchiveRecords(QIODevice& device, const ClassInfo& recordClass, std::vector<RecordPtr>* records,
                      QString* error, QStringList* warnings, int* skippedImages)
{
    QString why;
    const ObjectPtr root = Unarchiver::unarchiveObjectFromDevice(device, ClassSet::forRecordClass(recordClass), &why,
                                                                 warnings, skippedImages);
    return recordsOfRoot(root, why, recordClass, records, error);
}

} // namespace tav
