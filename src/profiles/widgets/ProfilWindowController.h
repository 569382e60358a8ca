#pragma once
// The profile window of a logbook: the graph, the place line, the readout under the pointer,
// Page Setup and printing of the graph at its own settings.
#include <QObject>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class Profil;
namespace Ui { class CarnetProfile; }

// The window itself; mouse moves anywhere over it reach its controller.
class GraphProfileWindow : public QWidget {
    Q_OBJECT
public:
    explicit GraphProfileWindow(QWidget* parent = nullptr);
};

class ProfilWindowController : public QObject {
    Q_OBJECT
public:
    explicit ProfilWindowController(QObject* parent = nullptr);
    ~ProfilWindowController() override;

    GraphProfileWindow* window() const { return m_window; }
    Profil* myView() const { return m_myView; }
    Profil* profilView() const { return m_myView; }
    QLabel* myTextField() const { return m_myTextField; }
    QLabel* profilLocationField() const { return m_location; }

    // The tag of the sampling-rate pop-up's selected item (the edit form's), which picks the
    // readout's divisor; without one, the view's own code is used.
    void setSamplingRatePopUp(std::function<int()> selectedTag) { m_samplingRatePopUp = std::move(selectedTag); }

    // The window title "Dive number profile title" with the dive number.
    void showDiveTitle(int diveNumber);
    // The place line "place - site " (trailing blank included) of the dive in the form.
    void showLocation(const QString& lieu, const QString& site);

    // Paints the graph on `printer` with the shared print settings.
    void printTo(QPrinter& printer);
    // Sets the graph's own print settings (portrait, centred horizontally, margins 20 top and
    // bottom and 10 left and right, scale 0.75), then prints to a PDF file.
    bool printToPdf(const QString& path);

public slots:
    // `windowPos` in the window's coordinates; outside the graph the readout is left alone.
    void mouseMoved(const QPointF& windowPos);
    void runPageLayout();
    void print();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int readoutCode() const;

    GraphProfileWindow* m_window = nullptr;
    std::unique_ptr<Ui::CarnetProfile> m_ui;
    Profil* m_myView = nullptr;
    QLabel* m_myTextField = nullptr;
    QLabel* m_location = nullptr;
    std::function<int()> m_samplingRatePopUp;
};
