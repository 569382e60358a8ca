#pragma once
// The logbook's six-page edit window (layout CarnetEdit.ui) bound to the DiveForm model, with
// its consumption sheet (CarnetConso.ui). The pages switch in place; the window keeps its
// top-left corner. Navigation, close and the gas figures go to the document (`target`), whose
// slots have the actions' names.
#include <QPointer>
#include <QSize>
#include <QWidget>

class DiveForm;
class DiveFormBinder;
class QDialog;
class QStackedWidget;

class CarnetEditWindow : public QWidget {
    Q_OBJECT
public:
    CarnetEditWindow(DiveForm* form, QObject* target, QWidget* parent = nullptr);
    ~CarnetEditWindow() override;

    DiveFormBinder* binder() const { return m_binder; }
    QDialog* consoSheet() const { return m_consoSheet; }
    int currentPage() const; // 1..6

public slots:
    void goView_1() { goView(1); }
    void goView_2() { goView(2); }
    void goView_3() { goView(3); }
    void goView_4() { goView(4); }
    void goView_5() { goView(5); }
    void goView_6() { goView(6); }
    void consommation();
    void endConsoSheet();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void goView(int page);
    void invoke(const char* slot);
    DiveForm* m_form;
    QPointer<QObject> m_target;
    DiveFormBinder* m_binder = nullptr;
    DiveFormBinder* m_sheetBinder = nullptr;
    QStackedWidget* m_pages = nullptr;
    QDialog* m_consoSheet = nullptr;
    QSize m_pageSizes[6];
};
