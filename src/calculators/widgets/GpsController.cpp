/*
 * Runs the two position conversions of the GPS window: one from degrees, minutes and seconds, one
 * from decimal degrees. Each has its own button and input fields, but both read the same altitude
 * field and write the same three output fields, so the latest conversion replaces the earlier
 * result. Each no-argument method reads the fields and hands the numbers to a second method that
 * calculates and displays.
 */
#include "calculators/widgets/GpsController.h"

#include "calculators/GpsConversions.h"

#include "ui_Gps.h"

#include <QComboBox>
#include <QTextEdit>

QWidget* GpsController::loadWindow(const QString& name)
{
    if (name != u"Gps")
        return nullptr;
    QWidget* w = buildWindow<Ui::Gps>();
    // The fields are listed by name because the default would wire every editable field to both
    // conversions, and one press of return would run the two in turn. The altitude field is in
    // neither list, since it serves both, so return there starts nothing.
    wireAction(w, QStringLiteral("convertGPSButton"), [this] { convertGPS(); },
               {QStringLiteral("longitude_in_degreeField"), QStringLiteral("longitude_in_minutesField"),
                QStringLiteral("longitude_in_secondsField"), QStringLiteral("latitude_in_degreeField"),
                QStringLiteral("latitude_in_minutesField"), QStringLiteral("latitude_in_secondsField")});
    wireAction(w, QStringLiteral("convertGPS2Button"), [this] { convertGPS2(); },
               {QStringLiteral("longitude_inField"), QStringLiteral("latitude_inField")});
    return w;
}

void GpsController::convertGPS()
{
    // Degrees, minutes and seconds go on as separate numbers, and an empty or missing field counts
    // as 0.
    convertCoordonatesWithLng_in_degrees(doubleValue(QStringLiteral("longitude_in_degreeField")),
                                         doubleValue(QStringLiteral("longitude_in_minutesField")),
                                         doubleValue(QStringLiteral("longitude_in_secondsField")),
                                         doubleValue(QStringLiteral("latitude_in_degreeField")),
                                         doubleValue(QStringLiteral("latitude_in_minutesField")),
                                         doubleValue(QStringLiteral("latitude_in_secondsField")),
                                         doubleValue(QStringLiteral("altitude_inField")));
}

void GpsController::convertCoordonatesWithLng_in_degrees(double lngD, double lngM, double lngS,
                                                         double latD, double latM, double latS, double h)
{
    const calc::DmsConversion r = calc::convertCoordonates(lngD, lngM, lngS, latD, latM, latS, h);
    setStringValue(QStringLiteral("longitude_outField"), r.longitudeText);
    setStringValue(QStringLiteral("latitude_outField"), r.latitudeText);
    setStringValue(QStringLiteral("altitude_outField"), r.altitudeText);
    // The report view is optional: without it the three result fields are still filled. Only this
    // conversion writes the report, so after a decimal conversion it still shows the last one made
    // here.
    if (auto* report = outlet<QTextEdit>(QStringLiteral("gpsDataField")))
        calc::writeStyledReport(*report->document(), r.report);
}

void GpsController::convertGPS2()
{
    convertLongitude(doubleValue(QStringLiteral("longitude_inField")),
                     doubleValue(QStringLiteral("latitude_inField")),
                     doubleValue(QStringLiteral("altitude_inField")));
}

void GpsController::convertLongitude(double longitude, double latitude, double altitude)
{
    // The pop-up's items are the two directions, in the order of their tags.
    const auto* popUp = outlet<QComboBox>(QStringLiteral("geodesiePopUp"));
    // A missing pop-up counts as index 0. Only index 1 selects WGS84 to ED50; any other, including
    // -1 for no selection, means ED50 to WGS84.
    const int tag = popUp ? popUp->currentIndex() : 0;
    const auto direction = tag == 1 ? calc::Datum::Wgs84ToEd50 : calc::Datum::Ed50ToWgs84;
    const calc::DecimalConversion r = calc::convertLongitude(longitude, latitude, altitude, direction);
    setStringValue(QStringLiteral("longitude_outField"), r.longitudeText);
    setStringValue(QStringLiteral("latitude_outField"), r.latitudeText);
    setStringValue(QStringLiteral("altitude_outField"), r.altitudeText);
}
