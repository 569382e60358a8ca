#pragma once
// The archived object model: every object of an archive is a tav::Object held by
// std::shared_ptr (identity is what the archive's back-references keep). A class is described
// by a ClassInfo (the archived name, its version and its superclass chain); readers say per
// call which classes they accept (ClassSet).
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <memory>
#include <vector>

namespace tav {

class Archiver;
class Unarchiver;
class Object;
using ObjectPtr = std::shared_ptr<Object>;

struct ClassInfo {
    QByteArray name;                      // as written in the archive
    int version = 0;                      // written with the class's first occurrence
    const ClassInfo* superclass = nullptr; // nullptr: root (the chain ends with nil)
    ObjectPtr (*create)() = nullptr;      // a blank instance, filled by initWithCoder
    // A reader that branches on the stored version cannot read a newer layout: refuse it.
    bool refusesNewerVersion = false;
};

class Object {
public:
    virtual ~Object();
    virtual const ClassInfo& classInfo() const = 0;
    // Writes the object's groups (what follows the class chain, before the end mark).
    virtual void encodeWithCoder(Archiver& coder) const = 0;
    // Reads them back; errors are reported through the coder (coder.fail), never thrown.
    virtual void initWithCoder(Unarchiver& coder) = 0;
    // The class chain written before the contents (normally classInfo()'s).
    virtual const ClassInfo& archivedClass() const { return classInfo(); }

    QByteArray className() const { return classInfo().name; }
};

// Process-wide table of known classes (Foundation's and every record class), by name.
class ClassRegistry {
public:
    static ClassRegistry& shared();
    void registerClass(const ClassInfo& info); // the ClassInfo must outlive the registry
    const ClassInfo* find(QByteArrayView name) const;
    int versionForClassName(QByteArrayView name) const; // -1 when unknown
private:
    ClassRegistry();
    mutable QMutex m_mutex; // record classes register on first use, from any thread
    std::vector<const ClassInfo*> m_classes;
};

// The classes a reader accepts for one call. Objects of other classes are an error naming the
// class. Classes added with allowGeneric are read without knowing their layout (their groups
// are kept as read, and written back the same), for inspection and tests.
class ClassSet {
public:
    ClassSet() = default;
    ClassSet(std::initializer_list<const ClassInfo*> classes);
    ClassSet& add(const ClassInfo& info);
    ClassSet& add(const ClassSet& other);
    ClassSet& allowGeneric(const QByteArray& className);
    ClassSet& allowAnyGeneric(); // any unknown class reads as a GenericObject
    const ClassInfo* find(QByteArrayView name) const;
    bool allowsGeneric(QByteArrayView name) const;

    // The Foundation classes a record document uses: NSObject, strings, arrays, numbers,
    // NSValue, dates, data, NSNull, NSColor. NSImage is always skipped with a warning.
    static ClassSet recordFoundation();
    // Every Foundation class this layer knows.
    static ClassSet foundation();
    // A document of records of one class: that class and recordFoundation().
    static ClassSet forRecordClass(const ClassInfo& recordClass);

private:
    std::vector<const ClassInfo*> m_classes;
    QList<QByteArray> m_generic;
    bool m_anyGeneric = false;
};

} // namespace tav

Q_DECLARE_METATYPE(tav::ObjectPtr)
