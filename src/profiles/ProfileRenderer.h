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

// The mark image of that name (":/images/<name>.svg"), at its own size; a null image when
// the resource is missing.
QImage markImage(const QString& name, qreal devicePixelRatio = 1.0);

} // namespace ProfileRenderer
