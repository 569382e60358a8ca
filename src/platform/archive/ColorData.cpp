/*
 * Stores one colour as the root object of an archive and reads it back, giving an invalid QColor
 * when the root is not a colour.
 */
#include "platform/archive/ColorData.h"
#include "platform/archive/Archiver.h"
#include "platform/archive/Foundation.h"
#include "platform/archive/Unarchiver.h"

namespace tav {

QByteArray archivedColorData(const QColor& color)
{
    // An invalid colour is stored as black.
    return Archiver::archivedDataWithRootObject(ColorObject::fromQColor(color.isValid() ? color : QColor(Qt::black)));
}

QColor colorFromArchivedData(const QByteArray& data, bool* ok)
{
    using namespace foundation;
    // Named colours hold their catalog and name as strings, so the string classes must be allowed
    // too.
    const ClassSet allowed{&NSObject(), &NSColor(), &NSString(), &NSMutableString()};
    const ObjectPtr root = Unarchiver::unarchiveObjectWithData(data, allowed, nullptr);
    const auto color = objectAs<ColorObject>(root);
    const QColor c = color ? color->toQColor() : QColor();
    if (ok)
        *ok = c.isValid();
    return c;
}

} // namespace tav
