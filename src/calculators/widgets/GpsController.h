#pragma once
// The GPS converter window "Gps": ED50 degrees, minutes and seconds to WGS84 with a report of
// every intermediate quantity, and ED50 <-> WGS84 in decimal degrees.
#include "calculators/widgets/CalculatorController.h"

class GpsController : public CalculatorController {
    Q_OBJECT
public:
    using CalculatorController::CalculatorController;

    void convertCoordonatesWithLng_in_degrees(double lngDegrees, double lngMinutes, double lngSeconds,
                                              double latDegrees, double latMinutes, double latSeconds,
                                              double altitude);
    void convertLongitude(double longitude, double latitude, double altitude);

public slots:
    void convertGPS();
    void convertGPS2();

protected:
    QWidget* loadWindow(const QString& windowNibName) override;
};
