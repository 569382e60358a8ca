/*
 * Looks archived classes up by name, for the whole process and for a single reading call. The
 * registry starts with the Foundation classes and grows as record classes register; its methods
 * lock a mutex because threads share the table. A ClassSet is a plain value without a lock, built
 * by chained calls. Both hold pointers to ClassInfo objects they do not own, so those objects must
 * outlive them.
 */
#include "platform/archive/Object.h"
#include "platform/archive/Foundation.h"

namespace tav {

namespace {
// Compares names by content, so two ClassInfo objects with equal names count as one class; the
// first match wins.
const ClassInfo* findByName(const std::vector<const ClassInfo*>& classes, QByteArrayView name)
{
    for (const ClassInfo* c : classes)
        if (QByteArrayView(c->name) == name)
            return c;
    return nullptr;
}
} // namespace

Object::~Object() = default;

ClassRegistry::ClassRegistry()
{
    using namespace foundation;
    for (const ClassInfo* c : {&NSObject(), &NSString(), &NSMutableString(), &NSArray(), &NSMutableArray(),
                               &NSDictionary(), &NSMutableDictionary(), &NSValue(), &NSNumber(), &NSDate(),
                               &NSData(), &NSMutableData(), &NSNull(), &NSColor()})
        m_classes.push_back(c);
}

ClassRegistry& ClassRegistry::shared()
{
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::registerClass(const ClassInfo& info)
{
    QMutexLocker lock(&m_mutex);
    for (auto& c : m_classes)
        if (c->name == info.name) {
            // A second registration under a known name replaces the entry in place, which keeps
            // names unique; pointers handed out earlier still lead to the old ClassInfo.
            c = &info;
            return;
        }
    m_classes.push_back(&info);
}

const ClassInfo* ClassRegistry::find(QByteArrayView name) const
{
    QMutexLocker lock(&m_mutex);
    return findByName(m_classes, name);
}

int ClassRegistry::versionForClassName(QByteArrayView name) const
{
    // find takes the mutex itself; locking here as well would deadlock, since QMutex is not
    // recursive.
    const ClassInfo* c = find(name);
    return c ? c->version : -1;
}

ClassSet::ClassSet(std::initializer_list<const ClassInfo*> classes) : m_classes(classes) {}

ClassSet& ClassSet::add(const ClassInfo& info)
{
    // The first entry for a name stays, unlike in the registry, where the latest replaces it.
    if (!find(info.name))
        m_classes.push_back(&info);
    return *this;
}

ClassSet& ClassSet::add(const ClassSet& other)
{
    for (const ClassInfo* c : other.m_classes)
        add(*c);
    for (const QByteArray& g : other.m_generic)
        allowGeneric(g);
    m_anyGeneric = m_anyGeneric || other.m_anyGeneric;
    return *this;
}

ClassSet& ClassSet::allowGeneric(const QByteArray& className)
{
    if (!m_generic.contains(className))
        m_generic.append(className);
    return *this;
}

ClassSet& ClassSet::allowAnyGeneric()
{
    m_anyGeneric = true;
    return *this;
}

const ClassInfo* ClassSet::find(QByteArrayView name) const
{
    return findByName(m_classes, name);
}

bool ClassSet::allowsGeneric(QByteArrayView name) const
{
    if (m_anyGeneric)
        return true;
    for (const QByteArray& g : m_generic)
        if (QByteArrayView(g) == name)
            return true;
    return false;
}

ClassSet ClassSet::recordFoundation()
{
    using namespace foundation;
    return ClassSet{&NSObject(), &NSString(), &NSMutableString(), &NSArray(), &NSMutableArray(), &NSValue(),
                    &NSNumber(), &NSDate(), &NSData(), &NSMutableData(), &NSNull(), &NSColor()};
}

ClassSet ClassSet::foundation()
{
    ClassSet s = recordFoundation();
    s.add(foundation::NSDictionary()).add(foundation::NSMutableDictionary());
    return s;
}

ClassSet ClassSet::forRecordClass(const ClassInfo& recordClass)
{
    // Starts without the dictionary classes, which foundation() adds.
    ClassSet s = recordFoundation();
    s.add(recordClass);
    return s;
}

} // namespace tav
