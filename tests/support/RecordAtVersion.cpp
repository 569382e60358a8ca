/*
 * Encodes one field with the archiver call that fits its kind, reading the value through the
 * member pointer the field holds. RecordAtVersion calls it field by field, so table order becomes
 * the order of items in the file.
 */
#include "support/RecordAtVersion.h"

#include "platform/archive/Archiver.h"

#include <cstring>

namespace tst {

void encodeFieldAsWritten(tav::Archiver& coder, const tav::Record& r, const tav::Field& f)
{
    switch (f.kind) {
    case tav::FieldKind::Int: coder.encodeInt(r.*f.member.i); break;
    case tav::FieldKind::Float: coder.encodeFloat(r.*f.member.f); break;
    // The float's bits go out unchanged as an int, not rounded: 1.0f is written as 1065353216
    // (0x3F800000).
    case tav::FieldKind::FloatAsInt: {
        qint32 bits;
        std::memcpy(&bits, &(r.*f.member.f), 4);
        coder.encodeInt(bits);
        break;
    }
    case tav::FieldKind::String: coder.encodeString(r.*f.member.s); break;
    case tav::FieldKind::Date: coder.encodeDate(r.*f.member.d); break;
    case tav::FieldKind::Numbers: coder.encodeNumberArray(r.*f.member.n); break;
    case tav::FieldKind::Image: coder.encodeImage(r.*f.member.img); break;
    case tav::FieldKind::Data: coder.encodeData(r.*f.member.data); break;
    case tav::FieldKind::Object: coder.encodeObject(r.*f.member.obj); break;
    }
}

} // namespace tst
