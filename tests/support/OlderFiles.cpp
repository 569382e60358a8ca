/*
 * Writes archives of record cards under a class version the caller picks. recordsAtVersion turns
 * each record into a callback that encodes its fields, and olderFile wraps each callback in a card
 * and archives the array of them. itemCount applies the same version test to a field table, so it
 * gives the number of items per card when no override steps in.
 */
#include "support/OlderFiles.h"

#include "platform/archive/Foundation.h"

namespace tst {

namespace {

// A card whose class chain and items a test chooses.
class OlderCard final : public tav::Object {
public:
    OlderCard(std::shared_ptr<const tav::ClassInfo> info, CardWriter write)
        : m_info(std::move(info)), m_write(std::move(write))
    {
    }
    const tav::ClassInfo& classInfo() const override { return *m_info; }
    void encodeWithCoder(tav::Archiver& coder) const override { m_write(coder); }
    void initWithCoder(tav::Unarchiver&) override {}

private:
    std::shared_ptr<const tav::ClassInfo> m_info; // one per file: the class is written once
    CardWriter m_write;
};

} // namespace

QByteArray olderFile(const QByteArray& className, int version, const std::vector<CardWriter>& cards)
{
    auto info = std::make_shared<tav::ClassInfo>();
    info->name = className;
    info->version = version;
    info->superclass = &tav::foundation::NSObject();
    auto root = std::make_shared<tav::ArrayObject>();
    root->isMutable = true;
    for (const CardWriter& write : cards)
        root->items.push_back(std::make_shared<OlderCard>(info, write));
    return tav::Archiver::archivedDataWithRootObject(root);
}

QByteArray recordsAtVersion(const std::vector<tav::RecordPtr>& records, int version, const OlderField& otherwise)
{
    // front() below needs a record; an empty list gives empty bytes, not the archive of an empty
    // array.
    if (records.empty())
        return {};
    std::vector<CardWriter> cards;
    // Each callback keeps its own copies of what it captures, since it runs later, while olderFile
    // archives the cards.
    for (const tav::RecordPtr& r : records)
        cards.push_back([r, version, otherwise](tav::Archiver& coder) {
            for (const tav::Field& f : r->fieldTable().fields()) {
                // Asked before the version test, so the override can also write a field that
                // `version` lacks.
                if (otherwise && otherwise(coder, *r, f))
                    continue;
                if (f.since <= version)
                    r->encodeField(coder, f);
            }
        });
    return olderFile(records.front()->className(), version, cards);
}

int itemCount(const tav::FieldTable& table, int version)
{
    int n = 0;
    for (const tav::Field& f : table.fields())
        n += f.since <= version ? 1 : 0;
    return n;
}

} // namespace tst
