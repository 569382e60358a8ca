/*
 * Runs a window of six panes that are built together and shown one at a time, bridging its widgets
 * and a model that holds the values. The window is made on first demand; its panes are then
 * detached and parked under a hidden parent, and goView swaps one in as the central widget. User
 * edits go from a widget through a lambda to the model, and the model's signals come back to
 * showControl and showEnabledStates. A counter, m_showing, marks updates made by code so they are
 * not taken for edits. Lookups by outlet name search the panes, so they work whether or not a pane
 * is on screen.
 */
#include "application/widgets/Preferences.h"

#include "application/PreferencesModel.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/ToolbarItems.h"
#include "platform/text/Strings.h"
#include "platform/widgets/Toolbar.h"
#include "platform/widgets/WindowResize.h"
#include "ui_Preferences.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

using Kind = PreferencesModel::ControlKind;

const QString Preferences::toolbarIdentifier = QStringLiteral("prefsToolbar");

namespace {

const QString kMain = QStringLiteral("Main");

// The row order carries meaning: row i opens pane i + 1 and takes its label from paneLabel(i). Row
// 2, for example, is "affichage", calls goView_3 and is labelled "Display".
struct Pane {
    const char* identifier;
    const char* image;
    const char* slot;
};
const Pane kPanes[] = {
    {"general", "GeneralPreferences", "goView_1"}, {"carnet", "carnet", "goView_2"},
    {"affichage", "colonnes", "goView_3"},         {"profil", "profil", "goView_4"},
    {"deco", "deco", "goView_5"},                  {"rebreather", "rebreather", "goView_6"},
};

// The index counts from 0, unlike pane numbers. Index 5 and any value without a case get the last
// label, so a new pane needs a case of its own.
QString paneLabel(int index)
{
    switch (index) {
    case 0: return tav::localizedString(QStringLiteral("General"), kMain);
    case 1: return tav::localizedString(QStringLiteral("Logbook"), kMain);
    case 2: return tav::localizedString(QStringLiteral("Display"), kMain);
    case 3: return tav::localizedString(QStringLiteral("Profile"), kMain);
    case 4: return tav::localizedString(QStringLiteral("Deco"), kMain);
    default: return tav::localizedString(QStringLiteral("Rebreather"), kMain);
    }
}

// One chooser is shared by all instances. It is returned by reference so that setColorChooser can
// replace it in place.
Preferences::ColorChooser& colorChooser()
{
    static Preferences::ColorChooser chooser = [](const QColor& current, QWidget* parent) {
        return QColorDialog::getColor(current, parent, QString(), QColorDialog::ShowAlphaChannel);
    };
    return chooser;
}

// HexArgb keeps the transparency in the form style sheets read, alpha first: red 255 with alpha
// 128 becomes #80ff0000.
void paintWell(QWidget* well, const QColor& c)
{
    well->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #666; }"
                                       "QPushButton:disabled { border: 1px dashed #aaa; }")
                            .arg(c.name(QColor::HexArgb)));
}

} // namespace

// The signals are connected before any window exists. Until bindControls fills m_controls,
// showControl finds no widget and returns.
Preferences::Preferences(QObject* parent) : QObject(parent), m_model(new PreferencesModel(this))
{
    connect(m_model, &PreferencesModel::valueChanged, this, &Preferences::showControl);
    connect(m_model, &PreferencesModel::refreshed, this, &Preferences::showEnabledStates);
}

Preferences::~Preferences()
{
    // The window is destroyed after this body, so the filter comes off first; otherwise events
    // from its teardown could still reach this object.
    if (m_window)
        m_window->removeEventFilter(this);
    // The stash has no parent, so it is deleted by hand, and the parked panes go with it. The pane
    // on show belongs to the window.
    delete m_stash;
}

QString Preferences::frameKey() { return QStringLiteral("NSWindow Frame Preferences"); }

// Returns the chooser it replaces, so a caller can put it back afterwards.
Preferences::ColorChooser Preferences::setColorChooser(ColorChooser chooser)
{
    ColorChooser previous = colorChooser();
    colorChooser() = std::move(chooser);
    return previous;
}

QStringList Preferences::toolbarAllowedItemIdentifiers(const QString& identifier)
{
    if (identifier != toolbarIdentifier)
        return {};
    QStringList ids;
    for (const Pane& p : kPanes)
        ids << QString::fromLatin1(p.identifier);
    return ids;
}

QStringList Preferences::toolbarDefaultItemIdentifiers(const QString& identifier)
{
    return toolbarAllowedItemIdentifiers(identifier);
}

QMainWindow* Preferences::prefWindow()
{
    if (!m_window)
        awakeFromNib();
    return m_window.get();
}

// Panes count from 1. A number out of range, or any number before the window is loaded, gives
// null.
QWidget* Preferences::view(int pane) const { return m_views.value(pane - 1); }

// Searches the panes rather than the window, because parked panes are not children of the window.
// The first match in pane order wins.
QWidget* Preferences::outlet(const QString& name) const
{
    for (QWidget* v : m_views)
        if (QWidget* w = v ? v->findChild<QWidget*>(name) : nullptr)
            return w;
    return nullptr;
}

// The order matters: the toolbar must exist before the panes are measured, the panes must be in
// m_views before bindControls looks for outlets, and controls are bound before values are shown in
// them.
void Preferences::awakeFromNib()
{
    m_window = std::make_unique<QMainWindow>();
    Ui::Preferences ui;
    ui.setupUi(m_window.get());
    m_window->setObjectName(QStringLiteral("prefWindow"));
    setupToolbarPrefs();

    // The panes as laid out, then held aside until shown.
    m_stash = new QWidget;
    for (int n = 1; n <= 6; ++n) {
        auto* v = m_window->findChild<QWidget*>(QStringLiteral("view_%1").arg(n));
        Q_ASSERT(v);
        m_views << v;
        // Never narrower than the toolbar, so no pane hides an item behind the overflow.
        m_viewSizes << v->size().expandedTo(v->sizeHint()).expandedTo(QSize(m_toolbar->sizeHint().width(), 0));
        // Moving the pane out also saves it from the deletion of the old central widget below.
        v->setParent(m_stash);
    }
    delete m_window->takeCentralWidget();
    m_blankView = new QWidget(m_stash);
    m_blankView->setObjectName(QStringLiteral("blankView"));

    bindControls();
    // Whatever the user stored, not the layout's values (the mend of Save).
    m_model->loadFromDefaults();
    m_model->loadColumnSwitches();
    showAllControls();

    installContentView(m_views[0]);
    m_current = 1;
    m_window->layout()->activate();
    tav::resizeWindowToSize(m_window.get(), m_viewSizes[0], false);
    restoreFrame();
    // The stored frame has been read by now, so the saves this filter triggers cannot overwrite it
    // before it is used.
    m_window->installEventFilter(this);
    updateUI();
}

// The toolbar is how the user changes panes, so it can be neither customized, moved, floated nor
// hidden.
void Preferences::setupToolbarPrefs()
{
    tav::ToolbarDescription d;
    d.identifier = toolbarIdentifier;
    d.allowsUserCustomization = false;
    d.autosavesConfiguration = false;
    for (int i = 0; i < 6; ++i)
        d.addItem(tav::makeToolbarItem(QString::fromLatin1(kPanes[i].identifier), paneLabel(i),
                                       QString::fromLatin1(kPanes[i].image), QString(), this, kPanes[i].slot));
    d.allowed = toolbarAllowedItemIdentifiers(toolbarIdentifier);
    d.defaults = toolbarDefaultItemIdentifiers(toolbarIdentifier);
    m_toolbar = new tav::Toolbar(d, m_window.get());
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolbar->toggleViewAction()->setVisible(false);
    m_window->addToolBar(Qt::TopToolBarArea, m_toolbar);
}

// Matches each control of the model to a widget by outlet name and connects it according to its
// kind. A missing widget only logs a warning and is left out of m_controls, so later updates skip
// it.
void Preferences::bindControls()
{
    for (const PreferencesModel::Control& c : PreferencesModel::controls()) {
        QWidget* w = outlet(c.outlet);
        if (!w) {
            qWarning("Preferences: the layout has no control %s", qPrintable(c.outlet));
            continue;
        }
        m_controls.insert(c.outlet, w);
        const QString outlet = c.outlet;
        switch (c.kind) {
        case Kind::NumberField:
        case Kind::TextField:
            if (auto* f = qobject_cast<QLineEdit*>(w))
                connect(f, &QLineEdit::editingFinished, this, [this, f, outlet] {
                    // editingFinished can also fire when the field merely loses focus, so
                    // unchanged text is not sent to the model.
                    if (!m_showing && f->text() != m_model->text(outlet))
                        m_model->userEdited(outlet, f->text());
                });
            break;
        case Kind::Switch:
            // clicked comes only from the user; setChecked in showControl does not emit it,
            // whereas toggled would fire there too.
            if (auto* b = qobject_cast<QCheckBox*>(w))
                connect(b, &QCheckBox::clicked, this, [this, outlet](bool on) {
                    if (!m_showing)
                        m_model->userEdited(outlet, on ? 1 : 0);
                });
            break;
        case Kind::ColourWell:
            if (auto* b = qobject_cast<QPushButton*>(w)) {
                b->setAutoDefault(false);
                connect(b, &QPushButton::clicked, this, [this, outlet] { chooseColor(outlet); });
            }
            break;
        case Kind::PopUp:
            if (auto* p = qobject_cast<QComboBox*>(w)) {
                p->clear();
                for (const PreferencesModel::PopUpItem& item : PreferencesModel::themeItems())
                    p->addItem(item.title, item.tag);
                // The row index is what the model receives, and showControl passes the value back
                // to setCurrentIndex, so reordering the theme items changes what a stored number
                // selects.
                connect(p, &QComboBox::activated, this, [this, outlet](int index) {
                    if (!m_showing)
                        m_model->userEdited(outlet, index);
                });
            }
            break;
        }
    }
    const std::pair<const char*, void (Preferences::*)()> buttons[] = {
        {"savePrefs", &Preferences::savePrefs},
        {"resetPreferences", &Preferences::resetPreferences},
        {"updateInterface", &Preferences::updateInterface},
        {"updateDecoNotification", &Preferences::updateDecoNotification},
        {"updateRebreatherNotification", &Preferences::updateRebreatherNotification},
    };
    for (const auto& [name, slot] : buttons)
        if (auto* b = qobject_cast<QPushButton*>(outlet(QString::fromLatin1(name)))) {
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, slot);
        }
}

// Copies one value from the model to its widget. m_showing is raised meanwhile so the edit
// handlers ignore the change; being a counter, it stays correct if calls nest.
void Preferences::showControl(const QString& outlet)
{
    QWidget* w = m_controls.value(outlet);
    if (!w)
        return;
    ++m_showing;
    const QVariant v = m_model->value(outlet);
    if (auto* f = qobject_cast<QLineEdit*>(w)) {
        if (f->text() != v.toString())
            f->setText(v.toString());
    } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
        // Only the value 1 ticks the box; 0, 2 or a value that is not a number leaves it clear.
        b->setChecked(v.toInt() == 1);
    } else if (auto* p = qobject_cast<QComboBox*>(w)) {
        p->setCurrentIndex(v.toInt());
    } else if (auto* well = qobject_cast<QPushButton*>(w)) {
        paintWell(well, v.value<QColor>());
    }
    --m_showing;
}

void Preferences::showAllControls()
{
    for (const PreferencesModel::Control& c : PreferencesModel::controls())
        showControl(c.outlet);
}

// Can run before the window is loaded: m_controls is then empty and the label is skipped.
void Preferences::showEnabledStates()
{
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it)
        if (it.value())
            it.value()->setEnabled(m_model->isEnabled(it.key()));
    if (m_window)
        if (auto* label = qobject_cast<QLabel*>(outlet(QStringLiteral("fahrTempField"))))
            label->setText(m_model->fahrTempText());
}

void Preferences::showWindow()
{
    // Must be read before prefWindow(), which creates the window. On a first show awakeFromNib has
    // just loaded the values, so the reload below is skipped.
    const bool firstShow = !m_window;
    QMainWindow* w = prefWindow();
    if (!firstShow) {
        // Every show starts from what is stored: a value typed and left unstored is dropped
        // rather than written by a later Save.
        m_model->loadFromDefaults();
        showAllControls();
        updateUI();
    }
    w->show();
    w->raise();
    w->activateWindow();
}

// setCentralWidget deletes the widget it replaces, so the old one is taken out and parked first.
// Changing a widget's parent hides it, hence the show() at the end.
void Preferences::installContentView(QWidget* view)
{
    if (QWidget* old = m_window->takeCentralWidget())
        old->setParent(m_stash);
    m_window->setCentralWidget(view);
    view->show();
}

// Loads the window first, as the views and sizes are empty until then; a pane outside 1 to 6
// changes nothing more. The blank view fills the window during the resize, so neither pane is
// squeezed or stretched on the way.
void Preferences::goView(int pane)
{
    prefWindow();
    if (pane < 1 || pane > 6)
        return;
    installContentView(m_blankView);
    tav::resizeWindowToSize(m_window.get(), m_viewSizes[pane - 1]);
    installContentView(m_views[pane - 1]);
    m_current = pane;
    updateUI();
}

// A cancelled choice leaves the model untouched.
void Preferences::chooseColor(const QString& outlet)
{
    const QColor chosen = colorChooser()(m_model->color(outlet), m_window.get());
    if (chosen.isValid())
        m_model->userEdited(outlet, chosen);
}

void Preferences::updateUI() { m_model->updateUI(); }
void Preferences::savePrefs() { m_model->savePrefs(); }
void Preferences::resetPreferences() { m_model->resetPreferences(); }
// sender() names the button only while a signal is running this slot; on a direct call it is null,
// and the model gets that. The same holds for the slots below.
void Preferences::updateInterface() { m_model->updateInterface(sender()); }
void Preferences::updateTableViewNotification() { m_model->updateTableViewNotification(sender()); }
void Preferences::updateColumnsTableViewNotification() { m_model->updateColumnsTableViewNotification(sender()); }
void Preferences::updateEditDiveNotification() { m_model->updateEditDiveNotification(sender()); }
void Preferences::updateProfileNotification() { m_model->updateProfileNotification(sender()); }
void Preferences::updateDecoNotification() { m_model->updateDecoNotification(sender()); }
void Preferences::updateRebreatherNotification() { m_model->updateRebreatherNotification(sender()); }

bool Preferences::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Hide:
            // Moves and resizes count only while the window is on screen. Hide is let through
            // separately because isVisible() is already false by then.
            if (m_window->isVisible() || event->type() == QEvent::Hide)
                saveFrame();
            break;
        default:
            break;
        }
    }
    // The base class returns false, so the window still handles the event itself.
    return QObject::eventFilter(watched, event);
}

void Preferences::saveFrame()
{
    // The frame's origin (as move() takes it) and the window's size.
    const QPoint p = m_window->pos();
    const QSize s = m_window->size();
    tav::UserDefaults::standard().setObject(
        frameKey(), QStringLiteral("%1 %2 %3 %4").arg(p.x()).arg(p.y()).arg(s.width()).arg(s.height()));
}

// A stored "120 80 640 480" moves the window to (120, 80) and ignores the rest. With fewer than
// two parts, or a coordinate that is not a whole number, the window stays where it is.
void Preferences::restoreFrame()
{
    // Only the position: the size is the pane's.
    const QStringList parts = tav::UserDefaults::standard().stringForKey(frameKey()).split(QLatin1Char(' '));
    if (parts.size() < 2)
        return;
    bool okX = false, okY = false;
    const int x = parts[0].toInt(&okX), y = parts[1].toInt(&okY);
    if (!okX || !okY)
        return;
    // A frame saved on a screen that is gone comes back onto the one that is nearest.
    tav::moveWindowOnScreen(m_window.get(), QPoint(x, y));
}
