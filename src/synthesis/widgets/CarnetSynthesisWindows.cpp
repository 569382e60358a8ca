/*
 * Builds the synthesis windows of a logbook and wires them in both directions. User actions go to
 * the Carnet or to its CarnetSynthesis; signals of CarnetSynthesis come back to raise or close
 * windows and to refresh what they show. Where a widget or the model already has a state, the
 * constructor copies it once and leaves later changes to the signals. Statistics labels and editor
 * fields are matched to the model by object name, so renaming one in a form cuts it off. Printing
 * takes texts from the views' documents and chart values from CarnetSynthesis.
 */
#include "synthesis/widgets/CarnetSynthesisWindows.h"

#include "logbook/Carnet.h"
#include "logbook/widgets/CarnetWindows.h"
#include "platform/documents/Windows.h"
#include "platform/text/Strings.h"
#include "platform/widgets/Printing.h"
#include "synthesis/CarnetSynthesis.h"
#include "synthesis/widgets/Graphes.h"
#include "ui_CarnetDivesChoice.h"
#include "ui_CarnetEditStatistics.h"
#include "ui_CarnetGraphes.h"
#include "ui_CarnetStatistics.h"
#include "ui_CarnetStatisticsReport.h"
#include "ui_CarnetSynthesis.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Makes a top-level window from a Ui class and hands it to the document. The Ui object is a local
// of the caller and dies with the constructor, so a pointer to a widget needed later must be
// copied to a member.
template <class Ui> QWidget* makeWindow(Carnet* carnet, Ui& ui)
{
    auto* w = new QWidget(nullptr, Qt::Window);
    ui.setupUi(w);
    carnet->addWindow(w);
    return w;
}

// The context ends the connection: once it is destroyed, a click no longer calls f. The lambda
// drops the checked argument of clicked.
void onClick(QPushButton* button, QObject* context, std::function<void()> f)
{
    QObject::connect(button, &QPushButton::clicked, context, [f = std::move(f)] { f(); });
}

// Puts `text` into the view through a document laid out only once it is in place: a long card
// builds far faster away from the view than under its layout.
void showText(QTextEdit* view, const StyledText& text)
{
    auto* doc = new QTextDocument(view);
    doc->setDefaultFont(view->document()->defaultFont());
    text.renderInto(*doc);
    // The view deletes its own first document itself; the ones made here are deleted here.
    QPointer<QTextDocument> old = view->document();
    // setDocument may delete the old document; the QPointer then turns null and the test below
    // skips it.
    view->setDocument(doc);
    if (old && old->parent() == view)
        delete old.data();
}

// Field texts break lines with "\r"; labels with "\n".
QString shown(QString text)
{
    // Pairs go first: in the other order one "\r\n" would become two breaks. "a\r\nb\rc" comes out
    // as three lines.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

void installCarnetSynthesis()
{
    // A second registration would give each logbook two sets of windows.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The new object is a child of the carnet, which deletes it, so the pointer need not be kept.
    addCarnetWindowExtension([](Carnet& carnet, QMainWindow*, QMainWindow*) { new CarnetSynthesisWindows(&carnet); });
}

// An existing CarnetSynthesis of the carnet is reused, so there are not two models for one
// logbook.
CarnetSynthesisWindows::CarnetSynthesisWindows(Carnet* carnet)
    : QObject(carnet), m_carnet(carnet),
      m_side(CarnetSynthesis::of(carnet) ? CarnetSynthesis::of(carnet) : new CarnetSynthesis(carnet))
{
    setObjectName(QStringLiteral("carnetSynthesisWindows"));
    CarnetSynthesis* side = m_side;

    // The dive-choice panel: its matrix sets the card's choice, its button confirms it.
    Ui::CarnetDivesChoice panelUi;
    m_panel = makeWindow(carnet, panelUi);
    for (QRadioButton* cell : {panelUi.selectedDiveCell, panelUi.allDivesCell}) {
        const int tag = cell->property("tag").toInt();
        // A button already checked when the form was loaded emits nothing afterwards, so its tag
        // is passed on here.
        if (cell->isChecked())
            side->setSelectedDivesTag(tag);
        connect(cell, &QRadioButton::toggled, side, [side, tag](bool on) {
            // The button being switched off emits too; only the one switched on sets the choice.
            if (on)
                side->setSelectedDivesTag(tag);
        });
    }
    onClick(panelUi.syntheseWindowButton, carnet, [carnet] { carnet->syntheseWindow(); });
    connect(side, &CarnetSynthesis::choicePanelRequested, this, [this] { tav::bringWindowToFront(m_panel); });
    connect(side, &CarnetSynthesis::choicePanelCloseRequested, this, [this] { tav::closeWindow(m_panel); });

    // The synthesis window: the card, rebuilt when it waits for it, and followed while shown.
    Ui::CarnetSynthesis synthesisUi;
    m_synthesisWindow = makeWindow(carnet, synthesisUi);
    m_syntheseField = synthesisUi.syntheseField;
    m_synthesisWindow->installEventFilter(this);
    onClick(synthesisUi.printSynthesisButton, carnet, [carnet] { carnet->printSynthesis(); });
    connect(side, &CarnetSynthesis::synthesisWindowRequested, this, [this] { tav::bringWindowToFront(m_synthesisWindow); });
    connect(side, &CarnetSynthesis::cardChanged, this, [this] { showText(m_syntheseField, m_side->card()); });
    // The card may be older than these connections, so it is shown once directly.
    showText(m_syntheseField, m_side->card());

    // The statistics window and its switch (a change recomputes at once).
    Ui::CarnetStatistics statisticsUi;
    m_statisticsWindow = makeWindow(carnet, statisticsUi);
    m_switch = statisticsUi.previousDivesNoSwitch;
    // Only the state is copied here; a later change of the switch also recomputes.
    side->setPreviousDivesNoSwitch(m_switch->isChecked());
    connect(m_switch, &QCheckBox::toggled, carnet, [side, carnet](bool on) {
        // The flag is set first, so that the recalculation finds the new value.
        side->setPreviousDivesNoSwitch(on);
        carnet->updateStatistics();
    });
    onClick(statisticsUi.showEditStatisticsWindowButton, carnet, [carnet] { carnet->showEditStatisticsWindow(); });
    onClick(statisticsUi.statsSynthesisWindowButton, carnet, [carnet] { carnet->statsSynthesisWindow(); });
    onClick(statisticsUi.displayGraphesWindowButton, carnet, [carnet] { carnet->displayGraphesWindow(); });
    onClick(statisticsUi.printStatisticsButton, carnet, [carnet] { carnet->printStatistics(); });
    connect(side, &CarnetSynthesis::statisticsWindowRequested, this, [this] { tav::bringWindowToFront(m_statisticsWindow); });
    connect(side, &CarnetSynthesis::statisticsChanged, this, &CarnetSynthesisWindows::showFields);
    // Found once: the fields are shown at every statistics refresh.
    for (QLabel* label : m_statisticsWindow->findChildren<QLabel*>())
        if (!label->objectName().isEmpty())
            m_statisticsLabels.insert(label->objectName(), label);
    // Needs the label table filled just above.
    showFields();

    // The previous-dive totals editor: typing goes to the model, Validate stores.
    Ui::CarnetEditStatistics editorUi;
    m_editorWindow = makeWindow(carnet, editorUi);
    for (QLineEdit* field : m_editorWindow->findChildren<QLineEdit*>()) {
        const QString outlet = field->objectName();
        m_editorEdits.insert(outlet, field);
        // textEdited reports typing but not setText, so showEditorFields can fill the edits
        // without sending the texts back to the model.
        connect(field, &QLineEdit::textEdited, side, [side, outlet](const QString& t) { side->setEditorFieldText(outlet, t); });
    }
    onClick(editorUi.validateStatisticsValuesButton, carnet, [carnet] { carnet->validateStatisticsValues(); });
    connect(side, &CarnetSynthesis::editorWindowRequested, this, [this] { tav::bringWindowToFront(m_editorWindow); });
    connect(side, &CarnetSynthesis::editorWindowCloseRequested, this, [this] { tav::closeWindow(m_editorWindow); });
    connect(side, &CarnetSynthesis::editorFieldsChanged, this, &CarnetSynthesisWindows::showEditorFields);

    // The statistics report.
    Ui::CarnetStatisticsReport reportUi;
    m_reportWindow = makeWindow(carnet, reportUi);
    m_statisticsField = reportUi.statisticsField;
    onClick(reportUi.printStatisticsReportButton, carnet, [carnet] { carnet->printStatistics(); });
    connect(side, &CarnetSynthesis::reportWindowRequested, this, [this] { tav::bringWindowToFront(m_reportWindow); });
    connect(side, &CarnetSynthesis::reportChanged, this, [this] { showText(m_statisticsField, m_side->report()); });

    // The chart window, fed whether it shows or not.
    Ui::CarnetGraphes graphesUi;
    m_graphesWindow = makeWindow(carnet, graphesUi);
    m_graphesView = graphesUi.graphesView;
    m_graphesView->setValues(side->chartValues());
    onClick(graphesUi.runPageLayoutButton, carnet, [carnet] { carnet->runPageLayout(); });
    onClick(graphesUi.printGraphesButton, side, [side] { side->printGraphes(); });
    connect(side, &CarnetSynthesis::chartWindowRequested, this, [this] { tav::bringWindowToFront(m_graphesWindow); });
    connect(side, &CarnetSynthesis::chartChanged, this, [this] {
        m_graphesView->setValues(m_side->chartValues());
        m_graphesView->update();
    });

    // Printing and Page Setup, on the shared settings the commands wrote.
    connect(side, &CarnetSynthesis::printRequested, this, [this](CarnetSynthesis::PrintTarget target) {
        if (target == CarnetSynthesis::PrintTarget::Statistics) {
            // The document is fetched inside the callback, not before the panel opens, since
            // showText replaces it with every new report.
            tav::runPrintPanel(m_reportWindow, [this](QPrinter& p) { tav::printTextDocument(p, *m_statisticsField->document()); });
        } else {
            // The chart's values are copied before the panel opens; its style is read from the
            // preferences when the page is drawn.
            const synthesis::ChartValues values = m_side->chartValues();
            tav::runPrintPanel(m_graphesWindow, [values](QPrinter& p) {
                synthesis::printChart(p, values, synthesis::chartStyleFromDefaults());
            });
        }
    });
    connect(carnet, &ListDocument::printRequested, this, [this](ListDocument::PrintTarget target) {
        // Other print targets of the document arrive through the same signal.
        if (target != ListDocument::PrintTarget::Synthesis)
            return;
        // A card of every dive that waits is built before it prints.
        m_side->ensureCardUpToDate();
        tav::runPrintPanel(m_synthesisWindow, [this](QPrinter& p) { tav::printTextDocument(p, *m_syntheseField->document()); });
    });
    connect(side, &CarnetSynthesis::pageLayoutRequested, this, [this] {
        // Without a document or a main window the parent is null.
        QWidget* parent = m_carnet ? qobject_cast<QWidget*>(m_carnet->mainWindow()) : nullptr;
        tav::runPageLayout(parent);
    });
}

// Finds the object by type among the carnet's direct children, so it depends on the constructor
// making the carnet its parent. Gives null for a null carnet or one without these windows.
CarnetSynthesisWindows* CarnetSynthesisWindows::of(const Carnet* carnet)
{
    return carnet ? carnet->findChild<CarnetSynthesisWindows*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Fields without a label of that name are passed over: value() gives a null pointer for an unknown
// key, and the QPointer is null as well once a label is gone.
void CarnetSynthesisWindows::showFields()
{
    const auto& fields = m_side->fields();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        if (QLabel* label = m_statisticsLabels.value(it.key()))
            label->setText(shown(it.value()));
}

// Matches by name as showFields does, but puts the texts in unconverted.
void CarnetSynthesisWindows::showEditorFields()
{
    const auto& fields = m_side->editorFields();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        if (QLineEdit* edit = m_editorEdits.value(it.key()))
            edit->setText(it.value());
}

// Tells the model when the synthesis window appears or disappears, and asks for an up-to-date card
// when it is activated. The events are only observed: the base class result lets them go on to the
// window.
bool CarnetSynthesisWindows::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_synthesisWindow) {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            m_side->setCardShown(event->type() == QEvent::Show);
        else if (event->type() == QEvent::WindowActivate)
            m_side->ensureCardUpToDate();
    }
    return QObject::eventFilter(watched, event);
}
