#pragma once
// Colours in the user defaults: an NSColor archived as the root object (calibrated RGB).
#include <QByteArray>
#include <QColor>

namespace tav {

QByteArray archivedColorData(const QColor& color);
// The colour of archived colour data (kinds 1 to 6); an invalid QColor and *ok = false when
// the data is not an archived colour.
QColor colorFromArchivedData(const QByteArray& data, bool* ok = nullptr);

} // namespace tav
