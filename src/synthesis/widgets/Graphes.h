#pragma once
// The statistics chart view: draws the shares it was last given (synthesis/StatisticsChart.h)
// with the preferences read at each drawing. Setting the values does not redraw; the logbook
// marks the view for redisplay after feeding it.
#include "synthesis/StatisticsChart.h"

#include <QWidget>

class QPrinter;

class Graphes : public QWidget {
    Q_OBJECT
public:
    explicit Graphes(QWidget* parent = nullptr);

    const synthesis::ChartValues& values() const { return m_values; }
    void setValues(const synthesis::ChartValues& v) { m_values = v; }

    // The chart as an image of its drawing size (checks and previews).
    QImage renderImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;

private:
    synthesis::ChartValues m_values;
};

namespace synthesis {
// Prints the chart on one page at the settings' scale (points), smaller when it would not fit
// the printable area, centred as they say (chartPrintTransform).
int printChart(QPrinter& printer, const ChartValues& values, const ChartStyle& style);
} // namespace synthesis
