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

// Where the version written with the record class's name starts (a new class is written as
// its name, a length and the letters, then its version); -1 when the class is not in `data`.
qsizetype classVersionOffset(const QByteArray& data, const tav::ClassInfo& recordClass)
{
    const QByteArray& name = recordClass.name;
    if (name.isEmpty() || name.size() > 127)
        return -1;
    const qsizetype at = data.indexOf(char(name.size()) + name);
    return at < 0 || at + 1 + name.size() >= data.size() ? -1 : at + 1 + name.size();
}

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
    if (records.empty())
        return {};
    std::vector<CardWriter> cards;
    for (const tav::RecordPtr& r : records)
        cards.push_back([r, version, otherwise](tav::Archiver& coder) {
            for (const tav::Field& f : r->fieldTable().fields()) {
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

int storedClassVersion(const QByteArray& data, const tav::ClassInfo& recordClass)
{
    const qsizetype at = classVersionOffset(data, recordClass);
    if (at < 0)
        return -1;
    // An integer: one signed byte, or a tag and a 16- or 32-bit little-endian value.
    const auto byte = [&](qsizetype i) { return i < data.size() ? quint8(data[i]) : quint8(0); };
    switch (qint8(data[at])) {
    case -127: return qint16(byte(at + 1) | byte(at + 2) << 8);
    case -126:
        return qint32(quint32(byte(at + 1)) | quint32(byte(at + 2)) << 8 | quint32(byte(at + 3)) << 16
                      | quint32(byte(at + 4)) << 24);
    default: return qint8(data[at]);
    }
}

QByteArray withStoredClassVersion(const QByteArray& data, const tav::ClassInfo& recordClass, int version)
{
    const qsizetype at = classVersionOffset(data, recordClass);
    if (at < 0 || version < 0 || version > 127 || quint8(data[at]) > 127)
        return data;
    QByteArray out = data;
    out[at] = char(version);
    return out;
}

} // namespace tst
