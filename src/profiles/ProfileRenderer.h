#pragma once
// Paints the profile graph with QPainter: on screen, into an image, or for a printer.
#include "profiles/ProfileGeometry.h"
#include "profiles/ProfilePreferences.h"

#include <QSizeF>

class QPainter;

namespace ProfileRenderer {

// Paints `g` over a view of `viewSize` (the background fills it; the graph keeps its own
// units and sits at the lower left, as in the graph's upward coordinates).
void paint(QPainter& painter, const QSizeF& viewSize, const ProfileGeometry& g, const ProfilePreferences& prefs);

// One draw of a view: reads the preferences, computes the geometry, keeps the pressure
// template in `data` and paints. Returns the geometry it drew.
ProfileGeometry draw(QPainter& painter, const QSizeF& viewSize, ProfileData& data);

// One draw into a new image of `size` device-independent pixels (filled white first), for the
// screen and for previews. The raster engine splits large fills across the global thread pool
// and waits for them, which on a busy machine costs more than the drawing; so the image is
// drawn on one pool thread, whole, while the caller waits (directly when no thread is free).
QImage renderImage(const QSize& size, qreal devicePixelRatio, ProfileData& data, ProfileGeometry* drawn = nullptr);

// The box of a plain text of the graph (its lower-left corner at its origin), in the graph's
// upward coordinates.
QRectF plainTextRect(const ProfileText& text);
// The five-minute labels that are drawn, in order. Every tick keeps its place; where labels
// would touch, only every second, third, sixth, twelfth ... one is drawn (every 10, 15, 30,
// 60 ... minutes), the fewest left out that keep each label clear of the one before it.
QList<ProfileText> shownTimeLabels(const ProfileGeometry& g);

// The mark image of that name (":/images/<name>.svg"), at its own size; a null image when
// the resource is missing.
QImage markImage(const QString& name, qreal devicePixelRatio = 1.0);

} // namespace ProfileRenderer
