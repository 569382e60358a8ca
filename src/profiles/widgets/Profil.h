#pragma once
// The profile graph view: draws the dive it was last given. It keeps its own copies of the
// series; a setter does not redraw by itself (the feeder asks for it with update()).
#include "logbook/ProfileViewFeed.h"
#include "profiles/ProfileSeries.h"

#include <QVector>
#include <QWidget>

class Profil : public QWidget, public ProfileViewFeed {
    Q_OBJECT
    Q_PROPERTY(int samplingRate READ samplingRate WRITE setSamplingRate)
    Q_PROPERTY(int fracO2 READ fracO2 WRITE setFracO2)
    Q_PROPERTY(int ppO2 READ ppO2 WRITE setPpO2)
    Q_PROPERTY(int pressDepart READ pressDepart WRITE setPressDepart)
    Q_PROPERTY(int pressFin READ pressFin WRITE setPressFin)
public:
    explicit Profil(QWidget* parent = nullptr);

    // The edit form's feed: the seven working series (numbers as stored: depth and pressure
    // read as doubles, marks and codes as ints), the eleven integers, then the redisplay.
    void setProfilData(const logbook::Series& v) override { m_data.series.profondeur = doubles(v); }
    void setPalierFlag(const logbook::Series& v) override { m_data.series.ascFlag = ints(v); }
    void setVitesseFlag(const logbook::Series& v) override { m_data.series.slowFlag = ints(v); }
    void setCeilingFlag(const logbook::Series& v) override { m_data.series.ceilFlag = ints(v); }
    void setSurfaceFlag(const logbook::Series& v) override { m_data.series.surfFlag = ints(v); }
    void setGazFlag(const logbook::Series& v) override { m_data.series.gazFlag = ints(v); }
    void setPressData(const logbook::Series& v) override { m_data.series.pressData = doubles(v); }
    void requestRedisplay() override { update(); }

    // The seven series as plain copies.
    void setProfilData(const QVector<double>& v) { m_data.series.profondeur = v; }
    void setPalierFlag(const QVector<int>& v) { m_data.series.ascFlag = v; }
    void setVitesseFlag(const QVector<int>& v) { m_data.series.slowFlag = v; }
    void setSurfaceFlag(const QVector<int>& v) { m_data.series.surfFlag = v; }
    void setCeilingFlag(const QVector<int>& v) { m_data.series.ceilFlag = v; }
    void setGazFlag(const QVector<int>& v) { m_data.series.gazFlag = v; }
    void setPressData(const QVector<double>& v) { m_data.series.pressData = v; }
    const QVector<double>& profilData() const { return m_data.series.profondeur; }
    const QVector<int>& palierFlag() const { return m_data.series.ascFlag; }
    const QVector<int>& vitesseFlag() const { return m_data.series.slowFlag; }
    const QVector<int>& surfaceFlag() const { return m_data.series.surfFlag; }
    const QVector<int>& ceilingFlag() const { return m_data.series.ceilFlag; }
    const QVector<int>& gazFlag() const { return m_data.series.gazFlag; }
    const QVector<double>& pressData() const { return m_data.series.pressData; }

    int samplingRate() const { return m_data.values.samplingRate; }
    void setSamplingRate(int v) override { m_data.values.samplingRate = v; }
    int fracO2() const { return m_data.values.fracO2; }
    void setFracO2(int v) override { m_data.values.fracO2 = v; }
    int ppO2() const { return m_data.values.ppO2; }
    void setPpO2(int v) override { m_data.values.ppO2 = v; }
    int ean_5m() const { return m_data.values.ean[0]; }
    void setEan_5m(int v) override { m_data.values.ean[0] = v; }
    int ean_10m() const { return m_data.values.ean[1]; }
    void setEan_10m(int v) override { m_data.values.ean[1] = v; }
    int ean_15m() const { return m_data.values.ean[2]; }
    void setEan_15m(int v) override { m_data.values.ean[2] = v; }
    int ean_20m() const { return m_data.values.ean[3]; }
    void setEan_20m(int v) override { m_data.values.ean[3] = v; }
    int ean_25m() const { return m_data.values.ean[4]; }
    void setEan_25m(int v) override { m_data.values.ean[4] = v; }
    int ean_30m() const { return m_data.values.ean[5]; }
    void setEan_30m(int v) override { m_data.values.ean[5] = v; }
    int pressDepart() const { return m_data.values.pressDepart; }
    void setPressDepart(int v) override { m_data.values.pressDepart = v; }
    int pressFin() const { return m_data.values.pressFin; }
    void setPressFin(int v) override { m_data.values.pressFin = v; }

    // The scale and the sample count of the last draw (0 before the first one).
    float maxDepth() const { return m_maxDepth; }
    int nbPoints() const { return m_nbPoints; }

    // Draws the graph with `painter` (the printer: vector output).
    void drawProfile(QPainter& painter);
    // The graph at the view's size in an image, as the screen shows it.
    QImage renderToImage(qreal devicePixelRatio = 1.0);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    static QVector<double> doubles(const logbook::Series& v);
    static QVector<int> ints(const logbook::Series& v);

    ProfileData m_data;
    float m_maxDepth = 0.0f;
    int m_nbPoints = 0;
};
