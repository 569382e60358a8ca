#pragma once
// The one application-wide print settings object. Every print command writes its margins,
// scale, orientation and centring here just before it prints; Page Setup edits paper,
// orientation and margins, which therefore last only until the next print command.
// The printing itself (QPrinter) is on the window side: platform/widgets/Printing.h.
#include <QPageSize>

namespace tav {

struct PrintSettings {
    enum class Orientation { Portrait = 0, Landscape = 1 };

    // Margins in points (1/72 inch).
    double leftMargin = 72;
    double rightMargin = 72;
    double topMargin = 90;
    double bottomMargin = 90;
    double scale = 1.0; // 0.7 draws everything at 70 %; values <= 0 or NaN print at 1.0
    Orientation orientation = Orientation::Portrait;
    bool horizontallyCentered = true;
    bool verticallyCentered = true;
    QPageSize paper = QPageSize(QPageSize::A4);

    void setMargins(double left, double right, double top, double bottom)
    {
        leftMargin = left; rightMargin = right; topMargin = top; bottomMargin = bottom;
    }
    // The scale actually used: `scale` when it is a positive finite number, else 1.
    double effectiveScale() const;

    // The application-wide object.
    static PrintSettings& shared();
};

} // namespace tav
