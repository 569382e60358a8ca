#pragma once
// The Foundation classes of the archive as plain value objects. Mutability is kept (an
// NSMutableString is written back as NSMutableString). Class versions are Foundation's own:
// NSString and NSMutableString 1, the others 0.
#include "platform/archive/ArchiveValues.h"
#include "platform/archive/Object.h"
#include <QColor>
#include <QString>
#include <utility>
#include <vector>

namespace tav {

namespace foundation {
// The ClassInfo of each Foundation class (name, version, superclass).
const ClassInfo& NSObject();
const ClassInfo& NSString();
const ClassInfo& NSMutableString();
const ClassInfo& NSArray();
const ClassInfo& NSMutableArray();
const ClassInfo& NSDictionary();
const ClassInfo& NSMutableDictionary();
const ClassInfo& NSValue();
const ClassInfo& NSNumber();
const ClassInfo& NSDate();
const ClassInfo& NSData();
const ClassInfo& NSMutableData();
const ClassInfo& NSNull();
const ClassInfo& NSColor();
} // namespace foundation

// One value inside a group, for layouts read generically (NSValue structs, unknown classes).
struct ArchivedValue {
    char type = 0;          // the leaf type letter: c C s S i I l L q Q f d B * + [ @ : % #
    qint64 integer = 0;     // integer letters
    double real = 0;        // f, d
    QByteArray bytes;       // + (bytes), * : % (text; null = nil), [Nc] (raw chars)
    ObjectPtr object;       // @
    friend bool operator==(const ArchivedValue& a, const ArchivedValue& b);
};
// One group: its type string and its values, leaf by leaf.
struct ArchivedGroup {
    QByteArray type;
    std::vector<ArchivedValue> values;
};

class StringObject final : public Object {
public:
    StringObject() = default;
    explicit StringObject(QString t, bool mutableString = false) : text(std::move(t)), isMutable(mutableString) {}
    QString text;
    bool isMutable = false;
    const ClassInfo& classInfo() const override;
    void encodeWithCoder(Archiver& coder) const override;
    void initWithCoder(Unarchiver& coder) override;
};

class ArrayObject final : public Object {
public:
    ArrayObject() = default;
    explicit ArrayObject(std::vector<ObjectPtr> elements, bool mutableArray = false)
        : items(std::move(elements)), isMutable(mutableArray) {}
    std::vector<ObjectPtr> items; // nil elements cannot be archived; they are written as nil
    bool isMutable = false;
    const ClassInfo& classInfo() const override;
    void encodeWithCoder(Archiver& coder) const override;
    void initWithCoder(Unarchiver& coder) override;
};

class DictionaryObject final : public Object {
public:
    // Entries in archive order (Foundation writes them in hash order; we keep what we read).
    std::vector<std::pair<ObjectPtr, ObjectPtr>> entries;
    bool isMutable = false;
    const ClassInfo& classInfo() const override;
    void encodeWithCoder(Archiver& coder) const override;
    void initWithCoder(Unarchiver& coder) override;
};

// NSNumber: one scalar with its objCType.
class NumberObject final : public Object {
public:
    NumberObject() = default;
    static std::shared_ptr<NumberObject> fromInt(qint64 v, char objCType = 'q');
    static std::shared_ptr<NumberObject> fromDouble(double v, char objCType = 'd');
    char objCType = 'i';
    qint64 integer = 0;  // integer types (c, C, s, S, i, I, l, L, q, Q, B)
    double real = 0;     // f, d
    bool isFloating() const { return objCType == 'f' || objCType == 'd'; }
    double toDouble() const { return isFloating() ? real : double(integer); }
    const ClassInfo& classInfo() const override;
    void encodeWithCoder(Archiver& coder) const override;
    void initWithCoder(Unarchiver& coder) override;
};

// NSValue of any other objCType (points, sizes, rects...): the type and its leaf values.
class ValueObject final : public Object {
public:
    ArchivedGroup value; // value.type is the objCType
    const ClassInfo& classInfo() const override;
    void encodeWithCoder(Archiver& coder) const override;
    void initWithCoder(Unarchiver& coder) override;
};

class DateObject final : public Object {
public:
    DateObject() = default;
    explicit DateObject(Date d) : date(d) {}
    Date date{0.0};
    const ClassInfo& classInfo() const override;
    void encodeWithCoder(Archiver& coder) const override;
    void initWithCoder(Unarchiver& coder) override;
};

class DataObject final : public Object {
public:
    DataObject() = default;
    explicit DataObject(QByteArray b, bool mutableData = false) : bytes(std::move(b)), isMutable(mutableData) {}
    QByteArray bytes;
    bool isMutable = false;
    const ClassInfo& classInfo() const override;
    void encodeWithCoder(Archiver& coder) const override;
    void initWithCoder(Unarchiver& coder) override;
};

class NullObject final : public Object {
public:
    const ClassInfo& classInfo() const override;
    void encodeWithCoder(Archiver&) const override {}
    void initWithCoder(Unarchiver&) override {}
};

// NSColor. Kinds: 1 calibrated RGB, 2 device RGB, 3 calibrated white, 4 device white,
// 5 device CMYK, 6 named (catalog, name, fallback colour).
class ColorObject final : public Object {
public:
    enum Kind { CalibratedRGB = 1, DeviceRGB = 2, CalibratedWhite = 3, DeviceWhite = 4, DeviceCMYK = 5, Named = 6 };
    ColorObject() = default;
    static std::shared_ptr<ColorObject> calibratedRGB(float r, float g, float b, float a = 1.0f);
    static std::shared_ptr<ColorObject> calibratedWhite(float w, float a = 1.0f);
    static std::shared_ptr<ColorObject> fromQColor(const QColor& c); // calibrated RGB
    QColor toQColor() const; // named colours give their fallback; invalid when there is none

    int kind = CalibratedRGB;
    std::vector<float> components;   // as stored for kinds 1 to 5 (the last one is alpha)
    QString catalogName, colorName;  // kind 6
    ObjectPtr fallback;              // kind 6: an NSColor, or nil
    const ClassInfo& classInfo() const override;
    void encodeWithCoder(Archiver& coder) const override;
    void initWithCoder(Unarchiver& coder) override;
};

// An object of a class read without knowing its layout: its class chain and its groups as
// read. Written back as read.
class GenericObject final : public Object {
public:
    // The class chain, most derived first (owned here, linked by superclass).
    std::vector<std::unique_ptr<ClassInfo>> chain;
    std::vector<ArchivedGroup> groups;
    const ClassInfo& classInfo() const override;
    void encodeWithCoder(Archiver& coder) const override;
    void initWithCoder(Unarchiver& coder) override;
};

// Typed views: the object as that class, or nullptr.
template <class T> std::shared_ptr<T> objectAs(const ObjectPtr& o) { return std::dynamic_pointer_cast<T>(o); }

} // namespace tav
