#pragma once
// Objects as other writers put them in an archive: a card of a record class at a class version
// of our choosing with the slots that version wrote, and an image as the other platform
// archives it (which our reader skips).
#include "platform/archive/Archiver.h"
#include "platform/archive/Foundation.h"

#include <functional>
#include <memory>

namespace tst {

// A class chain entry of `name` at `version`, derived from NSObject.
std::unique_ptr<tav::ClassInfo> classInfo(const char* name, int version);
// A group of one object.
tav::ArchivedGroup objectGroup(tav::ObjectPtr object);
// An image as the other platform archives it: its own layout, which this reader skips.
tav::ObjectPtr otherPlatformImage();

// A card written by another version of the application: its class name, its class version and
// `write`, which encodes its slots in that version's order.
class WrittenCard final : public tav::Object {
public:
    WrittenCard(const char* name, int version, std::function<void(tav::Archiver&)> write);
    const tav::ClassInfo& classInfo() const override { return *m_info; }
    void encodeWithCoder(tav::Archiver& coder) const override { m_write(coder); }
    void initWithCoder(tav::Unarchiver&) override { }

private:
    std::unique_ptr<tav::ClassInfo> m_info;
    std::function<void(tav::Archiver&)> m_write;
};

// The document file of those cards (the archive of a mutable array of them).
QByteArray fileOf(const std::vector<tav::ObjectPtr>& cards);

} // namespace tst
