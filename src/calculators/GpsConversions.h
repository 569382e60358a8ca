#pragma once
// GPS positions between the ED50 datum (International 1924 ellipsoid) and WGS84:
// a seven-parameter similarity transform from degrees, minutes and seconds with a report of
// every intermediate quantity, and a three-parameter shift in decimal degrees both ways.
#include <QString>

#include <vector>

class QTextDocument;

namespace calc {

// Decimal degrees of a position typed as degrees, minutes and seconds. A negative degree,
// "-0" included, makes the whole position negative: -4 30' 0'' is -4.5.
double dmsToDegrees(double degrees, double minutes, double seconds);

// An angle split for display: the seconds are rounded to the printed thousandth before they
// are carried into the minutes and degrees, so 60.000'' never shows.
struct Dms {
    double degrees; // signed whole degrees; -0 for a negative angle above -1
    double minutes; // whole minutes, 0..59
    float seconds;  // 0 <= seconds < 60, to the thousandth
};
Dms degreesToDms(double degrees);

// "WGS84 %.0f° %.0f' %.3f''" of an angle in decimal degrees.
QString wgs84DmsText(double degrees);

enum class ReportColour { Black, Red, Blue };
struct StyledPiece {
    QString text; // "\r" is a line break
    ReportColour colour;
};

struct DmsConversion {
    double lngDeg, latDeg;      // ED50 in decimal degrees
    double lng, lat;            // ED50 in radians
    double n, x, y, z;          // on the International ellipsoid
    double x2, y2, z2;          // after the similarity transform
    double p, theta, phi2, n2, lambda2, h2; // on WGS84
    double lngDeg2, latDeg2;    // WGS84 in decimal degrees
    QString longitudeText, latitudeText, altitudeText;
    std::vector<StyledPiece> report; // the 28 rows, each label then its value
};

DmsConversion convertCoordonates(double lngDegrees, double lngMinutes, double lngSeconds,
                                 double latDegrees, double latMinutes, double latSeconds,
                                 double altitude);

// Replaces the content of `doc` by the pieces, each in its colour.
void writeStyledReport(QTextDocument& doc, const std::vector<StyledPiece>& pieces);

// Direction of the decimal-degree conversion (the tag of the datum pop-up).
enum class Datum { Ed50ToWgs84 = 0, Wgs84ToEd50 = 1 };

struct DecimalConversion {
    double longitude, latitude, altitude;
    QString longitudeText, latitudeText, altitudeText;
};
DecimalConversion convertLongitude(double longitude, double latitude, double altitude, Datum direction);

} // namespace calc
