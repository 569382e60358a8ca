/*
 * Converts positions between the ED50 and WGS84 datums and prepares the texts that show them. Both
 * conversions turn angles into earth-centred x, y, z on the source ellipsoid, shift those, and
 * turn them back into angles on the target one. convertCoordonates() takes degrees, minutes and
 * seconds, applies a similarity transform and records its working as coloured pieces, which
 * writeStyledReport() can put into a document. convertLongitude() takes decimal degrees, works in
 * either direction and uses a plain shift. Numbers that are not finite come out as the no-result
 * message.
 */
#include "calculators/GpsConversions.h"

#include "calculators/CalcText.h"

#include <QColor>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace calc {
namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;

// International 1924 and WGS84 ellipsoids, and the ED50 -> WGS84 similarity transform.
constexpr double kAInt = 6378388;
constexpr double kE2Int = 0.006722670022333177;
constexpr double kOneMinusE2Int = 0.9932773299776668;
constexpr double kAWgs = 6378137;
constexpr double kE2Wgs = 0.00669437999014133;
// This and the next constant follow from the two above, as sqrt(1 - e2) and a * e2, so the four
// change together.
constexpr double kBOverAWgs = 0.9966471893352525;
constexpr double kE2AWgs = 42697.672707180056;
// Scale is a plain factor, rotations are in radians and translations in metres. The scale alone
// adds about 12.7 m to a radius of 6378388 m.
constexpr double kScale = 1.000001994;
constexpr double kRz = 4.334e-6, kRy = 3.73e-7, kRx = 1.614e-6;
constexpr double kTx = -90.365, kTy = -101.13, kTz = -123.384;

QString value(double v, const char* format = "%.10f")
{
    return resultTextWithFormat(QString::fromLatin1(format), {v});
}

} // namespace

double dmsToDegrees(double degrees, double minutes, double seconds)
{
    // Minutes and seconds are added to the size of the angle and the sign applied last: -5, 30, 0
    // gives -5.5, not -4.5. signbit() also sees the sign of -0.0, so -0.0, 30, 0 gives -0.5.
    const double magnitude = std::fabs(degrees) + minutes / 60 + seconds / 3600;
    return std::signbit(degrees) ? -magnitude : magnitude;
}

Dms degreesToDms(double x)
{
    const bool negative = std::signbit(x);
    const double a = std::fabs(x);
    double d = std::floor(a);
    double m = std::floor((a - d) * 60);
    double s = ((a - d) * 60 - m) * 60;
    // Rounded to the three decimals that are displayed, then carried, so that 60.000 seconds is
    // not shown. For 2.9999999999 the parts are 2, 59 and 59.9999996; the seconds round to 60 and
    // the carries give 3, 0, 0.
    s = std::round(s * 1000) / 1000;
    if (s >= 60) {
        s -= 60;
        m += 1;
    }
    if (m >= 60) {
        m -= 60;
        d += 1;
    }
    // The sign travels on the degrees alone, as -0.0 when they are zero, which is how
    // dmsToDegrees() reads it back.
    return {negative ? -d : d, m, float(s)};
}

QString wgs84DmsText(double degrees)
{
    if (!std::isfinite(degrees))
        return noResultText();
    const Dms dms = degreesToDms(degrees);
    return resultTextWithFormat(QStringLiteral("WGS84 %.0f° %.0f' %.3f''"),
                                {dms.degrees, dms.minutes, double(dms.seconds)});
}

DmsConversion convertCoordonates(double lngD, double lngM, double lngS,
                                 double latD, double latM, double latS, double h)
{
    DmsConversion r;
    r.lngDeg = dmsToDegrees(lngD, lngM, lngS);
    r.latDeg = dmsToDegrees(latD, latM, latS);
    r.lng = r.lngDeg * kDegToRad;
    r.lat = r.latDeg * kDegToRad;
    const double sinLat = std::sin(r.lat), cosLat = std::cos(r.lat);
    const double sinLng = std::sin(r.lng), cosLng = std::cos(r.lng);

    // Radius of curvature across the meridian: the full 6378388 m at the equator, growing towards
    // the poles.
    r.n = kAInt / std::sqrt(1 - kE2Int * sinLat * sinLat);
    r.x = (r.n + h) * cosLat * cosLng;
    r.y = (r.n + h) * cosLat * sinLng;
    r.z = (kOneMinusE2Int * r.n + h) * sinLat;

    // The rotations are small enough for sines to be replaced by the angles themselves. Latitude,
    // longitude and altitude 0 start as x = 6378388, y = z = 0 and become about 6378310.4, -73.5
    // and -125.8.
    r.x2 = (r.x - kRz * r.y + kRy * r.z) * kScale + kTx;
    r.y2 = (kRz * r.x + r.y + kRx * r.z) * kScale + kTy;
    r.z2 = (-kRy * r.x - kRx * r.y + r.z) * kScale + kTz;

    // Closed form back to geographic coordinates, no iteration.
    r.p = std::sqrt(r.x2 * r.x2 + r.y2 * r.y2);
    // An auxiliary angle that stands in for the unknown latitude, so the next step needs no
    // iteration.
    r.theta = std::atan2(r.z2, r.p * kBOverAWgs);
    const double st = std::sin(r.theta), ct = std::cos(r.theta);
    // kE2AWgs / kBOverAWgs is the second eccentricity squared times the minor axis, written with
    // the constants at hand.
    r.phi2 = std::atan2(r.z2 + st * st * st * kE2AWgs / kBOverAWgs, r.p - ct * ct * ct * kE2AWgs);
    r.lambda2 = std::atan2(r.y2, r.x2);
    const double sinPhi2 = std::sin(r.phi2);
    r.n2 = kAWgs / std::sqrt(1 - kE2Wgs * sinPhi2 * sinPhi2);
    r.h2 = r.p / std::cos(r.phi2) - r.n2;
    r.lngDeg2 = r.lambda2 * kRadToDeg;
    r.latDeg2 = r.phi2 * kRadToDeg;

    r.longitudeText = wgs84DmsText(r.lngDeg2);
    r.latitudeText = wgs84DmsText(r.latDeg2);
    r.altitudeText = resultTextWithFormat(QStringLiteral("%.1f m"), {r.h2});

    const QString dmsFormat = QStringLiteral("%.0f ° %.0f ' %.3f ''");
    auto heading = [&r](const char* t) { r.report.push_back({QString::fromLatin1(t), ReportColour::Red}); };
    auto row = [&r](const char* label, const QString& v) {
        r.report.push_back({QString::fromLatin1(label), ReportColour::Black});
        r.report.push_back({v, ReportColour::Blue});
    };
    // Labels carry their own leading breaks: one '\r' starts a line, two leave an empty line
    // before it. The ED50 angles are shown as entered, before any normalizing.
    heading("----- ED50 -----");
    row("\r  latitude : ", resultTextWithFormat(dmsFormat, {latD, latM, latS}));
    row("\r  longitude : ", resultTextWithFormat(dmsFormat, {lngD, lngM, lngS}));
    row("\r  altitude : ", value(h, "%.2f m"));
    row("\r\r  lat (deg.) : ", value(r.latDeg));
    row("\r  lng (deg.) : ", value(r.lngDeg));
    row("\r\r  lat (rad.) : ", value(r.lat));
    row("\r  lng (rad.) : ", value(r.lng));
    row("\r\r  sin(lat) : ", value(sinLat));
    row("\r  cos(lat) : ", value(cosLat));
    row("\r  sin(lng) : ", value(sinLng));
    row("\r  cos(lng) : ", value(cosLng));
    row("\r\r  n : ", value(r.n));
    row("\r  x : ", value(r.x));
    row("\r  y : ", value(r.y));
    row("\r  z : ", value(r.z));
    heading("\r\r----- WGS84 -----");
    row("\r  x : ", value(r.x2));
    row("\r  y : ", value(r.y2));
    row("\r  z : ", value(r.z2));
    row("\r\r  p : ", value(r.p));
    row("\r\r  theta : ", value(r.theta));
    row("\r  phi : ", value(r.phi2));
    row("\r  n : ", value(r.n2));
    row("\r  lambda : ", value(r.lambda2));
    row("\r  altitude : ", value(r.h2, "%.2f m"));
    row("\r\r  lat (deg.) : ", value(r.latDeg2));
    row("\r  lng (deg.) : ", value(r.lngDeg2));
    return r;
}

void writeStyledReport(QTextDocument& doc, const std::vector<StyledPiece>& pieces)
{
    doc.clear();
    QTextCursor cursor(&doc);
    for (const StyledPiece& piece : pieces) {
        // A fresh format for each piece, so no colour carries over from the one before.
        QTextCharFormat format;
        switch (piece.colour) {
        case ReportColour::Red: format.setForeground(QColor(Qt::red)); break;
        case ReportColour::Blue: format.setForeground(QColor(Qt::blue)); break;
        case ReportColour::Black: format.setForeground(QColor(Qt::black)); break;
        }
        QString text = piece.text;
        // insertText() begins a new paragraph at each line feed.
        text.replace(u'\r', u'\n');
        cursor.insertText(text, format);
    }
}

DecimalConversion convertLongitude(double longitude, double latitude, double h, Datum direction)
{
    // The squared eccentricities of this shift are the rounded ones.
    const bool toEd50 = direction == Datum::Wgs84ToEd50;
    // The shift changes sign with the direction, and the source and target ellipsoids swap with
    // it. From ED50 to WGS84, 87, 98 and 121 m are subtracted.
    const double dX = toEd50 ? 87 : -87, dY = toEd50 ? 98 : -98, dZ = toEd50 ? 121 : -121;
    const double aIn = toEd50 ? 6378137 : 6378388;
    const double e2In = toEd50 ? 0.00669438 : 0.00672267;
    const double aOut = toEd50 ? 6378388 : 6378137;
    const double e2Out = toEd50 ? 0.00672267 : 0.00669438;

    const double lambda = longitude * kDegToRad;
    const double phi = latitude * kDegToRad;
    const double sinPhi = std::sin(phi);
    const double n = aIn / std::sqrt(1 - e2In * sinPhi * sinPhi);
    const double xs = (n + h) * std::cos(phi) * std::cos(lambda) + dX;
    const double ys = (n + h) * std::cos(phi) * std::sin(lambda) + dY;
    const double zs = ((1 - e2In) * n + h) * sinPhi + dZ;

    const double p = std::sqrt(xs * xs + ys * ys);
    // The half-angle form keeps the quadrant, which atan(ys / xs) would lose. For xs = -1, ys = 1,
    // p is 1.414, the quotient 2.414 and its angle 67.5 degrees, doubled to 135.
    const double lambda2 = 2 * std::atan(ys / (xs + p));
    double phi2 = 0;
    double n2 = 0;
    // The latitude appears on both sides of its equation, so it is refined from 0. The first round
    // gives atan(zs / p), and each later one shrinks the error by a factor of about 150 or more.
    for (int i = 0; i < 5; ++i) {
        const double s = std::sin(phi2);
        n2 = aOut / std::sqrt(1 - e2Out * s * s);
        phi2 = std::atan((zs + e2Out * n2 * s) / p);
    }
    // aOut * aOut / n2 equals aOut * sqrt(1 - e2Out * sin²). This form avoids dividing by the
    // cosine of the latitude, which vanishes at the poles.
    const double h2 = p * std::cos(phi2) + zs * std::sin(phi2) - aOut * aOut / n2;

    DecimalConversion r;
    r.longitude = lambda2 * kRadToDeg;
    r.latitude = phi2 * kRadToDeg;
    r.altitude = h2;
    // Only the text is rounded; six decimals of a degree are about 0.1 m on the ground.
    r.longitudeText = resultTextWithFormat(QStringLiteral("%.6f"), {r.longitude});
    r.latitudeText = resultTextWithFormat(QStringLiteral("%.6f"), {r.latitude});
    r.altitudeText = resultTextWithFormat(QStringLiteral("Altitude : %.2f m"), {h2});
    return r;
}

} // namespace calc
