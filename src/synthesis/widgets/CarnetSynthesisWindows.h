#pragma once
// The logbook's synthesis windows: the dive-choice panel (CarnetDivesChoice.ui), the synthesis
// window with the dive card (CarnetSynthesis.ui), the statistics window (CarnetStatistics.ui),
// the previous-dive totals editor (CarnetEditStatistics.ui), the statistics report
// (CarnetStatisticsReport.ui) and the chart window (CarnetGraphes.ui). They show the logbook's
// CarnetSynthesis and forward the user's actions to it; the print commands print from here.
#include <QHash>
#include <QObject>
#include <QPointer>

class Carnet;
class CarnetSynthesis;
class Graphes;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QWidget;

// Registers the synthesis windows with every logbook's windows. Call once at start, before the
// first logbook opens.
void installCarnetSynthesis();

class CarnetSynthesisWindows : public QObject {
    Q_OBJECT
public:
    // Makes the windows of `carnet` (and its synthesis side when it has none); the document
    // owns the windows.
    explicit CarnetSynthesisWindows(Carnet* carnet);

    static CarnetSynthesisWindows* of(const Carnet* carnet);
    CarnetSynthesis* side() const { return m_side; }

    QWidget* choicePanel() const { return m_panel; }
    QWidget* synthesisWindow() const { return m_synthesisWindow; }
    QTextEdit* syntheseField() const { return m_syntheseField; }
    QWidget* statisticsWindow() const { return m_statisticsWindow; }
    QWidget* editStatisticsWindow() const { return m_editorWindow; }
    QWidget* reportWindow() const { return m_reportWindow; }
    QTextEdit* statisticsField() const { return m_statisticsField; }
    QWidget* graphesStatisticsWindow() const { return m_graphesWindow; }
    Graphes* graphesView() const { return m_graphesView; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFields();
    void showEditorFields();

    QPointer<Carnet> m_carnet;
    CarnetSynthesis* m_side;
    QWidget* m_panel;
    QWidget* m_synthesisWindow;
    QTextEdit* m_syntheseField;
    QWidget* m_statisticsWindow;
    QHash<QString, QPointer<QLabel>> m_statisticsLabels; // by outlet
    QCheckBox* m_switch;
    QWidget* m_editorWindow;
    QHash<QString, QPointer<QLineEdit>> m_editorEdits;   // by outlet
    QWidget* m_reportWindow;
    QTextEdit* m_statisticsField;
    QWidget* m_graphesWindow;
    Graphes* m_graphesView;
};
