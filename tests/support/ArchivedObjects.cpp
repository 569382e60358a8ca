/*
 * Builds archive objects by hand, from class entries, typed groups and callbacks, for tests that
 * need a file with chosen contents. Class entries from classInfo go into the chain of a generic
 * object or into a WrittenCard, and fileOf puts finished objects into a mutable array and archives
 * it.
 */
#include "support/ArchivedObjects.h"

namespace tst {

std::unique_ptr<tav::ClassInfo> classInfo(const char* name, int version)
{
    auto info = std::make_unique<tav::ClassInfo>();
    info->name = name;
    info->version = version;
    info->superclass = &tav::foundation::NSObject();
    return info;
}

tav::ArchivedGroup objectGroup(tav::ObjectPtr object)
{
    tav::ArchivedGroup g;
    g.type = "@";
    g.values.resize(1);
    g.values[0].type = '@';
    g.values[0].object = std::move(object);
    return g;
}

tav::ObjectPtr otherPlatformImage()
{
    auto image = std::make_shared<tav::GenericObject>();
    image->chain.push_back(classInfo("NSImage", 0));
    tav::ArchivedGroup g;
    g.type = "i";
    g.values.resize(1);
    g.values[0].type = 'i';
    g.values[0].integer = 3;
    image->groups.push_back(g);
    image->groups.push_back(objectGroup(std::make_shared<tav::DataObject>(QByteArray("TIFF..."))));
    return image;
}

// The tst:: is needed: inside the class, plain classInfo finds the member function, which takes no
// arguments.
WrittenCard::WrittenCard(const char* name, int version, std::function<void(tav::Archiver&)> write)
    : m_info(tst::classInfo(name, version)), m_write(std::move(write))
{
}

QByteArray fileOf(const std::vector<tav::ObjectPtr>& cards)
{
    auto root = std::make_shared<tav::ArrayObject>();
    root->isMutable = true;
    root->items = cards;
    return tav::Archiver::archivedDataWithRootObject(root);
}

} // namespace tst
