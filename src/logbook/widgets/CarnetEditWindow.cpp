/*
 * Builds the six-page edit window and its consumption sheet from their layouts and ties both to
 * one DiveForm through two binders. Clicks become page switches, form actions, or calls by slot
 * name on the target. Switching a page also asks the target for a refresh, and closing is left to
 * the target when there is one.
 */
#include "logbook/widgets/CarnetEditWindow.h"

#include "logbook/DiveForm.h"
#include "logbook/widgets/DiveFormBinder.h"
#include "platform/widgets/WindowResize.h"
#include "ui_CarnetConso.h"
#include "ui_CarnetEdit.h"

#include <QCloseEvent>
#include <QDialog>
#include <QPushButton>
#include <QStackedWidget>

CarnetEditWindow::CarnetEditWindow(DiveForm* form, QObject* target, QWidget* parent)
    : QWidget(parent, Qt::Window), m_form(form), m_target(target)
{
    Ui::CarnetEdit ui;
    ui.setupUi(this);
    m_pages = ui.pages;
    // Each page keeps the size it was laid out at.
    for (int i = 0; i < 6; ++i)
        m_pageSizes[i] = m_pages->widget(i)->sizeHint();

    m_consoSheet = new QDialog(this);
    Ui::CarnetConso sheet;
    sheet.setupUi(m_consoSheet);
    connect(sheet.endConsoSheetButton, &QPushButton::clicked, this, &CarnetEditWindow::endConsoSheet);

    // The binders look widgets up by object name, so both layouts must be set up before this
    // point.
    m_binder = new DiveFormBinder(form, this, this);
    m_sheetBinder = new DiveFormBinder(form, m_consoSheet, this);

    for (int n = 1; n <= 6; ++n) {
        // The buttons are found by name, here and again in goView(), so renaming one in the layout
        // breaks the lookup.
        auto* go = findChild<QPushButton*>(QStringLiteral("goView_%1").arg(n));
        connect(go, &QPushButton::clicked, this, [this, n] { goView(n); });
        connect(findChild<QPushButton*>(QStringLiteral("prevButton_%1").arg(n)), &QPushButton::clicked, this,
                [this] { invoke("prevDive"); });
        connect(findChild<QPushButton*>(QStringLiteral("nextButton_%1").arg(n)), &QPushButton::clicked, this,
                [this] { invoke("nextDive"); });
    }
    connect(ui.razAirButton, &QPushButton::clicked, form, &DiveForm::razAir);
    connect(ui.razNitroxButton, &QPushButton::clicked, form, &DiveForm::razNitrox);
    connect(ui.razHelioxButton, &QPushButton::clicked, form, &DiveForm::razHeliox);
    connect(ui.consoButton, &QPushButton::clicked, this, &CarnetEditWindow::consommation);
    connect(ui.ponyBtn, &QPushButton::clicked, this, [this] { goView(5); });
    connect(ui.bailoutBtn, &QPushButton::clicked, this, [this] { goView(5); });
    connect(ui.decoSoftDetailsBtn, &QPushButton::clicked, ui.runtimeField, [f = ui.runtimeField] { f->setFocus(); });

    m_pages->setCurrentIndex(0);
    findChild<QPushButton*>(QStringLiteral("goView_1"))->setChecked(true);
}

CarnetEditWindow::~CarnetEditWindow() = default;

int CarnetEditWindow::currentPage() const
{
    return m_pages->currentIndex() + 1;
}

void CarnetEditWindow::invoke(const char* slot)
{
    // m_target is a QPointer and turns null when the target is deleted, so late clicks do nothing.
    // The name is resolved at run time: a misspelt slot compiles.
    if (m_target)
        QMetaObject::invokeMethod(m_target, slot);
}

void CarnetEditWindow::goView(int page)
{
    if (page < 1 || page > 6)
        return;
    for (int n = 1; n <= 6; ++n)
        findChild<QPushButton*>(QStringLiteral("goView_%1").arg(n))->setChecked(n == page);
    m_pages->setCurrentIndex(page - 1);
    if (isVisible()) {
        // The page's own size, keeping the window's top-left corner.
        const QSize chrome = size() - m_pages->size();
        // `chrome` is what the window adds around the page stack: a 900 x 700 window with an 880 x
        // 640 stack has 20 x 60, so a 600 x 400 page gives a 620 x 460 window.
        tav::resizeWindowToSize(this, m_pageSizes[page - 1] + chrome);
    }
    invoke("updateUI");
}

void CarnetEditWindow::consommation()
{
    // The figures are asked for before the sheet opens, so that it shows current ones.
    invoke("calculVolumeAirConsomme");
    m_consoSheet->open();
}

void CarnetEditWindow::endConsoSheet()
{
    m_consoSheet->done(1);
}

void CarnetEditWindow::closeEvent(QCloseEvent* event)
{
    // The document stores the form, then hides the window.
    if (!m_target)
        return QWidget::closeEvent(event);
    // Ignoring the event keeps Qt from hiding the window itself before the target has acted.
    event->ignore();
    invoke("closeEditWindow");
}
