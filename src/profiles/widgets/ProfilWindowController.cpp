/*
 * Drives the dive profile window: it sets up the form, turns pointer moves over the graph into a
 * readout text and paints the same graph on a printer. eventFilter receives mouse moves from the
 * window and the graph view, converts them to window coordinates and hands them to mouseMoved,
 * which gets its text from computeProfileReadout. Both print commands write the graph's settings
 * into the shared PrintSettings first, and printTo reads them back from there.
 */
#include "profiles/widgets/ProfilWindowController.h"

#include "platform/documents/PrintSettings.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "platform/widgets/Printing.h"
#include "profiles/ProfileGeometry.h"
#include "profiles/ProfileReadout.h"
#include "profiles/widgets/Profil.h"
#include "ui_CarnetProfile.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

namespace {

// The graph's own print settings, written into the shared settings before it prints.
void setProfilePrintSettings(tav::PrintSettings& s)
{
    s.orientation = tav::PrintSettings::Orientation::Portrait;
    s.horizontallyCentered = true;
    s.verticallyCentered = false;
    s.setMargins(10, 10, 20, 20);
    s.scale = 0.75;
}

} // namespace

GraphProfileWindow::GraphProfileWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    // Without tracking, Qt reports moves over this widget only while a button is held down.
    setMouseTracking(true);
}

ProfilWindowController::ProfilWindowController(QObject* parent)
    : QObject(parent)
    , m_window(new GraphProfileWindow)
    , m_ui(std::make_unique<Ui::CarnetProfile>())
{
    // setupUi creates the widgets, so the pointers below can be read only after it.
    m_ui->setupUi(m_window);
    m_myView = m_ui->myView;
    m_myTextField = m_ui->myTextField;
    m_location = m_ui->profilLocationField;
    m_window->installEventFilter(this);
    m_myView->installEventFilter(this);
    connect(m_ui->pageSetupButton, &QPushButton::clicked, this, &ProfilWindowController::runPageLayout);
    connect(m_ui->printButton, &QPushButton::clicked, this, &ProfilWindowController::print);
}

ProfilWindowController::~ProfilWindowController()
{
    // The window is created without a parent, so no parent deletes it; its child widgets go with
    // it.
    delete m_window;
}

void ProfilWindowController::showDiveTitle(int diveNumber)
{
    m_window->setWindowTitle(tav::format(
        tav::localizedFormat(QStringLiteral("Dive number profile title"), QStringLiteral("Carnet"), QStringLiteral("%d")),
        diveNumber));
}

void ProfilWindowController::showLocation(const QString& lieu, const QString& site)
{
    m_location->setText(tav::format(QStringLiteral("%@ - %@ "), lieu, site));
}

int ProfilWindowController::readoutCode() const
{
    if (m_samplingRatePopUp)
        return m_samplingRatePopUp();
    return m_myView ? m_myView->samplingRate() : -1;
}

void ProfilWindowController::mouseMoved(const QPointF& windowPos)
{
    // Without a view the rectangle is empty and contains no point, so the view is not touched
    // below.
    const QRect frame = m_myView ? QRect(m_myView->mapTo(m_window, QPoint(0, 0)), m_myView->size()) : QRect();
    if (frame.contains(windowPos.toPoint())) {
        const QPointF local = windowPos - QPointF(frame.topLeft());
        // The readout counts y upwards from the bottom edge, Qt downwards from the top: in a view
        // 200 high, a pointer 30 below the top gives 170.
        const QPointF q(local.x(), frame.height() - local.y());
        const ProfileReadout r = computeProfileReadout(q, m_myView->profilData(), m_myView->maxDepth(), readoutCode());
        m_myTextField->setText(r.text());
    }
    m_myTextField->repaint();
}

bool ProfilWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        auto* w = qobject_cast<QWidget*>(watched);
        auto* me = static_cast<QMouseEvent*>(event);
        if (w && (w == m_window || m_window->isAncestorOf(w)))
            mouseMoved(QPointF(w->mapTo(m_window, me->position().toPoint())));
    }
    // The base class returns false, so the move still reaches the watched widget.
    return QObject::eventFilter(watched, event);
}

void ProfilWindowController::runPageLayout()
{
    tav::runPageLayout(m_window);
}

void ProfilWindowController::printTo(QPrinter& printer)
{
    const tav::PrintSettings& settings = tav::PrintSettings::shared();
    tav::applyPrintSettings(printer, settings);
    QPainter painter(&printer);
    if (!painter.isActive())
        return;
    // One view unit is taken as 1/72 inch: at 300 dpi and an effective scale of 0.75, k is 300 /
    // 72 * 0.75 = 3.125 printer pixels.
    const double k = printer.resolution() / 72.0 * settings.effectiveScale();
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSizeF size = QSizeF(m_myView->size()) * k;
    // A graph wider than the printable area starts at its left edge, because the offset is kept
    // from going negative.
    const double x = settings.horizontallyCentered ? qMax(0.0, (area.width() - size.width()) / 2.0) : 0.0;
    const double y = settings.verticallyCentered ? qMax(0.0, (area.height() - size.height()) / 2.0) : 0.0;
    // The offset is in printer pixels and so must come before the scale; the clip set after it is
    // in view units.
    painter.translate(x, y);
    painter.scale(k, k);
    painter.setClipRect(QRectF(QPointF(0, 0), QSizeF(m_myView->size())));
    m_myView->drawProfile(painter);
}

bool ProfilWindowController::printToPdf(const QString& path)
{
    setProfilePrintSettings(tav::PrintSettings::shared());
    const auto printer = tav::makePdfPrinter(path);
    printTo(*printer);
    // The painter local to printTo has ended by now, so the state covers the finished output.
    return printer->printerState() != QPrinter::Error;
}

void ProfilWindowController::print()
{
    setProfilePrintSettings(tav::PrintSettings::shared());
    tav::runPrintPanel(m_window, [this](QPrinter& printer) { printTo(printer); });
}
