/*
 * Gives archived values their class descriptions and the code that writes and reads their bodies.
 * For a value, classInfo picks the class, encodeWithCoder writes its groups, and initWithCoder
 * reads the same groups in the same order, so the two must change together. The ClassInfo
 * singletons link a class to its superclass and, except for NSObject, hold the function that
 * creates an empty object for initWithCoder to fill. Read errors stay in the Unarchiver, which is
 * why loops and branches on decoded values check failed() first.
 */
#include "platform/archive/Foundation.h"
#include "platform/archive/Archiver.h"
#include "platform/archive/Unarchiver.h"
#include <algorithm>
#include <cstring>

namespace tav {

namespace foundation {
namespace {
// Creates the empty object for a class with a mutable twin. Both twins share one C++ type, so the
// flag set here is what makes classInfo report the class that was read.
template <class T, bool Mutable> ObjectPtr make()
{
    auto o = std::make_shared<T>();
    if constexpr (Mutable)
        o->isMutable = true;
    return o;
}
// For types that have no isMutable field.
template <class T> ObjectPtr makePlain() { return std::make_shared<T>(); }
} // namespace

// Function-local statics are built on first use, so a superclass exists before the class that
// points to it, whatever the initialisation order. NSObject has no create function and no
// superclass.
const ClassInfo& NSObject() { static const ClassInfo c{"NSObject", 0, nullptr, nullptr}; return c; }
const ClassInfo& NSString() { static const ClassInfo c{"NSString", 1, &NSObject(), make<StringObject, false>}; return c; }
const ClassInfo& NSMutableString() { static const ClassInfo c{"NSMutableString", 1, &NSString(), make<StringObject, true>}; return c; }
const ClassInfo& NSArray() { static const ClassInfo c{"NSArray", 0, &NSObject(), make<ArrayObject, false>}; return c; }
const ClassInfo& NSMutableArray() { static const ClassInfo c{"NSMutableArray", 0, &NSArray(), make<ArrayObject, true>}; return c; }
const ClassInfo& NSDictionary() { static const ClassInfo c{"NSDictionary", 0, &NSObject(), make<DictionaryObject, false>}; return c; }
const ClassInfo& NSMutableDictionary() { static const ClassInfo c{"NSMutableDictionary", 0, &NSDictionary(), make<DictionaryObject, true>}; return c; }
const ClassInfo& NSValue() { static const ClassInfo c{"NSValue", 0, &NSObject(), makePlain<ValueObject>}; return c; }
const ClassInfo& NSNumber() { static const ClassInfo c{"NSNumber", 0, &NSValue(), makePlain<NumberObject>}; return c; }
const ClassInfo& NSDate() { static const ClassInfo c{"NSDate", 0, &NSObject(), makePlain<DateObject>}; return c; }
const ClassInfo& NSData() { static const ClassInfo c{"NSData", 0, &NSObject(), make<DataObject, false>}; return c; }
const ClassInfo& NSMutableData() { static const ClassInfo c{"NSMutableData", 0, &NSData(), make<DataObject, true>}; return c; }
const ClassInfo& NSNull() { static const ClassInfo c{"NSNull", 0, &NSObject(), makePlain<NullObject>}; return c; }
const ClassInfo& NSColor() { static const ClassInfo c{"NSColor", 0, &NSObject(), makePlain<ColorObject>}; return c; }
} // namespace foundation

// Two NaNs count as equal here, so a value holding NaN still equals its copy. Null and empty bytes
// differ, because null stands for nil. Objects are compared by pointer: two strings with the same
// text are unequal unless they are the same object.
bool operator==(const ArchivedValue& a, const ArchivedValue& b)
{
    return a.type == b.type && a.integer == b.integer && (a.real == b.real || (a.real != a.real && b.real != b.real))
        && a.bytes == b.bytes && a.bytes.isNull() == b.bytes.isNull() && a.object == b.object;
}

// NSString: one "+" group of UTF-8 bytes.
const ClassInfo& StringObject::classInfo() const
{
    return isMutable ? foundation::NSMutableString() : foundation::NSString();
}

void StringObject::encodeWithCoder(Archiver& coder) const
{
    const QByteArray utf8 = text.toUtf8();
    coder.encodeBytes(utf8.constData(), utf8.size());
}

void StringObject::initWithCoder(Unarchiver& coder)
{
    text = coder.decodeStringBytes();
}

// NSArray: "i" count, then one "@" group per element.
const ClassInfo& ArrayObject::classInfo() const
{
    return isMutable ? foundation::NSMutableArray() : foundation::NSArray();
}

void ArrayObject::encodeWithCoder(Archiver& coder) const
{
    coder.encodeInt(qint32(items.size()));
    // A nil element still gets its own group, which keeps the number of groups equal to the count
    // written before.
    for (const ObjectPtr& o : items)
        coder.encodeObject(o);
}

void ArrayObject::initWithCoder(Unarchiver& coder)
{
    const qint64 count = coder.decodeInt();
    if (coder.failed())
        return;
    // The count comes from the data, so it is checked before reserve() allocates for it. With 9
    // bytes left, 4 elements pass and 5 fail.
    if (count < 0 || count > coder.bytesLeft() / 2) { // an element takes two bytes at least
        coder.fail(QStringLiteral("an array of %1 elements, more than the data left can hold").arg(count),
                   Unarchiver::Fault::CutOff);
        return;
    }
    items.reserve(size_t(count));
    for (qint64 i = 0; i < count && !coder.failed(); ++i)
        items.push_back(coder.decodeObject());
}

// NSDictionary: "i" count, then key and value groups.
const ClassInfo& DictionaryObject::classInfo() const
{
    return isMutable ? foundation::NSMutableDictionary() : foundation::NSDictionary();
}

void DictionaryObject::encodeWithCoder(Archiver& coder) const
{
    coder.encodeInt(qint32(entries.size()));
    for (const auto& [k, v] : entries) {
        coder.encodeObject(k);
        coder.encodeObject(v);
    }
}

void DictionaryObject::initWithCoder(Unarchiver& coder)
{
    const qint64 count = coder.decodeInt();
    if (coder.failed())
        return;
    // An entry is two objects of at least two bytes each, hence four: 10 bytes left allow at most
    // 2 entries.
    if (count < 0 || count > coder.bytesLeft() / 4) {
        coder.fail(QStringLiteral("a dictionary of %1 entries, more than the data left can hold").arg(count),
                   Unarchiver::Fault::CutOff);
        return;
    }
    for (qint64 i = 0; i < count && !coder.failed(); ++i) {
        // Key and value are read in separate statements because the order in which function
        // arguments are evaluated is not fixed, and the key comes first in the archive.
        ObjectPtr k = coder.decodeObject();
        ObjectPtr v = coder.decodeObject();
        entries.emplace_back(std::move(k), std::move(v));
    }
}

// NSNumber / NSValue: "*" objCType, then one group of that type.
std::shared_ptr<NumberObject> NumberObject::fromInt(qint64 v, char type)
{
    auto n = std::make_shared<NumberObject>();
    n->objCType = type;
    if (n->isFloating())
        n->real = double(v);
    else
        n->integer = v;
    return n;
}

std::shared_ptr<NumberObject> NumberObject::fromDouble(double v, char type)
{
    auto n = std::make_shared<NumberObject>();
    n->objCType = type;
    if (n->isFloating())
        n->real = type == 'f' ? double(float(v)) : v;
    else
        n->integer = qint64(v);
    return n;
}

const ClassInfo& NumberObject::classInfo() const { return foundation::NSNumber(); }

// Passes either field as 64 raw bits, with objCType telling how to read them. For f the bits are
// still those of a double, and an integer of -1 becomes all ones.
void NumberObject::encodeWithCoder(Archiver& coder) const
{
    quint64 bits;
    if (isFloating())
        std::memcpy(&bits, &real, 8);
    else
        bits = quint64(integer);
    coder.writeNumberValue(bits, objCType);
}

// Reverses encodeWithCoder: objCType is filled in by the call, and isFloating() then depends on it
// to choose the field that receives the bits.
void NumberObject::initWithCoder(Unarchiver& coder)
{
    quint64 bits = 0;
    if (!coder.readNumberValue(objCType, bits))
        return;
    if (isFloating())
        std::memcpy(&real, &bits, 8);
    else
        integer = qint64(bits);
}

const ClassInfo& ValueObject::classInfo() const { return foundation::NSValue(); }

void ValueObject::encodeWithCoder(Archiver& coder) const
{
    const char* type = value.type.constData();
    // The "*" type takes the address of a char pointer, not the pointer itself, hence &type.
    coder.encodeValueOfObjCType("*", &type);
    coder.encodeGroup(value);
}

void ValueObject::initWithCoder(Unarchiver& coder)
{
    if (!coder.expectType("*"))
        return;
    bool isNull = false;
    const QByteArray type = coder.readCString(&isNull);
    if (coder.failed())
        return;
    // The type string describes the group that follows, so without it there is nothing to read the
    // value by.
    if (isNull || type.isEmpty()) {
        coder.fail(QStringLiteral("a value without a type"));
        return;
    }
    // The next group must have exactly the type just named; a mismatch ends the read before value
    // is touched.
    if (!coder.expectType(std::string_view(type.constData(), size_t(type.size()))))
        return;
    // Set before the call, since value is all that readGroupValues receives.
    value.type = type;
    coder.readGroupValues(value);
}

// NSDate: one "d" group, seconds since 2001-01-01 00:00 UTC.
const ClassInfo& DateObject::classInfo() const { return foundation::NSDate(); }
void DateObject::encodeWithCoder(Archiver& coder) const { coder.encodeDouble(date.timeIntervalSinceReferenceDate()); }
void DateObject::initWithCoder(Unarchiver& coder) { date = Date(coder.decodeDouble()); }

// NSData: "i" length, then "[Nc]" bytes.
const ClassInfo& DataObject::classInfo() const
{
    return isMutable ? foundation::NSMutableData() : foundation::NSData();
}
void DataObject::encodeWithCoder(Archiver& coder) const { coder.encodeDataObject(bytes); }
void DataObject::initWithCoder(Unarchiver& coder)
{
    bytes = coder.decodeDataObject();
    // Data of length zero becomes empty but not null, since a null QByteArray stands for nil
    // elsewhere in the archiver.
    if (bytes.isNull() && !coder.failed())
        bytes = QByteArray("");
}

const ClassInfo& NullObject::classInfo() const { return foundation::NSNull(); }

// NSColor: "c" kind, then one group of components (or of three objects for a named colour).
std::shared_ptr<ColorObject> ColorObject::calibratedRGB(float r, float g, float b, float a)
{
    auto c = std::make_shared<ColorObject>();
    c->kind = CalibratedRGB;
    c->components = {r, g, b, a};
    return c;
}

// Alpha goes last, after the single grey level; toQColor relies on this order.
std::shared_ptr<ColorObject> ColorObject::calibratedWhite(float w, float a)
{
    auto c = std::make_shared<ColorObject>();
    c->kind = CalibratedWhite;
    c->components = {w, a};
    return c;
}

std::shared_ptr<ColorObject> ColorObject::fromQColor(const QColor& color)
{
    // A colour in another model, such as HSV or CMYK, is converted first, so it is archived as
    // calibrated RGB and its original model is lost.
    const QColor rgb = color.toRgb();
    return calibratedRGB(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

namespace {
// Number of floats stored for a kind, alpha included, so CMYK has 5. Zero means the kind has no
// float components: either Named or unknown.
int componentCount(int kind)
{
    switch (kind) {
    case ColorObject::CalibratedRGB: case ColorObject::DeviceRGB: return 4;
    case ColorObject::CalibratedWhite: case ColorObject::DeviceWhite: return 2;
    case ColorObject::DeviceCMYK: return 5;
    default: return 0;
    }
}
// Clamps to the range 0 to 1: 1.5 gives 1 and -0.2 gives 0.
float unit(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; } // also maps NaN to 0
} // namespace

QColor ColorObject::toQColor() const
{
    const auto& c = components;
    if (kind == Named) {
        auto f = objectAs<ColorObject>(fallback);
        // A colour that is its own fallback gives an invalid QColor instead of calling itself
        // without end.
        return f && f.get() != this ? f->toQColor() : QColor();
    }
    // Guards the indexing below, as components is public and can have any size. An unknown kind
    // with no components passes, 0 being equal to 0, and ends in the default case.
    if (int(c.size()) != componentCount(kind))
        return QColor();
    switch (kind) {
    case CalibratedRGB: case DeviceRGB: return QColor::fromRgbF(unit(c[0]), unit(c[1]), unit(c[2]), unit(c[3]));
    // Grey is the same level in red, green and blue; the second component is alpha.
    case CalibratedWhite: case DeviceWhite: return QColor::fromRgbF(unit(c[0]), unit(c[0]), unit(c[0]), unit(c[1]));
    case DeviceCMYK: return QColor::fromCmykF(unit(c[0]), unit(c[1]), unit(c[2]), unit(c[3]), unit(c[4]));
    default: return QColor();
    }
}

const ClassInfo& ColorObject::classInfo() const { return foundation::NSColor(); }

void ColorObject::encodeWithCoder(Archiver& coder) const
{
    coder.encodeChar(qint8(kind));
    if (kind == Named) {
        ArchivedGroup g;
        g.type = "@@@";
        ArchivedValue v;
        v.type = '@';
        // One ArchivedValue is reused, as push_back stores a copy of it. The two names become new
        // string objects on each call, while the fallback keeps its identity and may be nil.
        v.object = std::make_shared<StringObject>(catalogName);
        g.values.push_back(v);
        v.object = std::make_shared<StringObject>(colorName);
        g.values.push_back(v);
        v.object = fallback;
        g.values.push_back(v);
        coder.encodeGroup(g);
        return;
    }
    ArchivedGroup g;
    // One f per component, so four components give the type "ffff", which initWithCoder expects
    // for the RGB kinds.
    g.type = QByteArray(qsizetype(components.size()), 'f');
    for (float f : components) {
        ArchivedValue v;
        v.type = 'f';
        v.real = f;
        g.values.push_back(v);
    }
    coder.encodeGroup(g);
}

void ColorObject::initWithCoder(Unarchiver& coder)
{
    kind = coder.decodeChar();
    if (coder.failed())
        return;
    if (kind == Named) {
        if (!coder.expectType("@@@"))
            return;
        // The three objects must be read in the order they were written: catalog, name, fallback.
        auto catalog = objectAs<StringObject>(coder.readObjectValue());
        auto name = objectAs<StringObject>(coder.readObjectValue());
        fallback = coder.readObjectValue();
        if (coder.failed())
            return;
        // A nil fallback is accepted, but an object of another class is an error. The names are
        // treated more leniently: one that is nil or not a string becomes a null QString.
        if (fallback && !objectAs<ColorObject>(fallback)) {
            coder.fail(QStringLiteral("a named colour whose fallback is not a colour"));
            return;
        }
        catalogName = catalog ? catalog->text : QString();
        colorName = name ? name->text : QString();
        return;
    }
    const int n = componentCount(kind);
    // Named has already returned, so zero here means an unknown kind, whose layout cannot be
    // guessed.
    if (n == 0) {
        coder.fail(QStringLiteral("a colour of kind %1 cannot be read").arg(kind));
        return;
    }
    if (!coder.expectType(std::string(size_t(n), 'f')))
        return;
    components.clear();
    for (int i = 0; i < n; ++i)
        components.push_back(coder.readFloatValue());
}

// Unknown classes: every group as read.
const ClassInfo& GenericObject::classInfo() const
{
    // The reference points into this object's own chain, so it must not be used after the object
    // is gone.
    return chain.empty() ? foundation::NSObject() : *chain.front();
}

void GenericObject::encodeWithCoder(Archiver& coder) const
{
    for (const ArchivedGroup& g : groups)
        coder.encodeGroup(g);
}

void GenericObject::initWithCoder(Unarchiver& coder)
{
    const auto names = coder.currentClassChain();
    chain.clear();
    for (const auto& [name, version] : names) {
        // Each ClassInfo has its own allocation, so its address stays the same when the vector
        // grows and the superclass pointers set below remain valid.
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        info->version = version;
        chain.push_back(std::move(info));
    }
    // Links each class to the next: for three classes, the first to the second and the second to
    // the third. The last is left as it is. Writing i + 1 < size() also handles an empty chain,
    // where size() - 1 would wrap round.
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        chain[i]->superclass = chain[i + 1].get();
    // The number of groups is not stored, so reading goes on until the end-of-object mark, a
    // failure or the end of the data.
    while (!coder.failed() && !coder.peekEndOfObject() && !coder.atEnd())
        groups.push_back(coder.decodeGroup());
}

} // namespace tav
