/*
 * Chooses the type of each new document, what opens when the application starts with nothing to
 * open, and how the preferences window comes up. A new-document action takes its row of one fixed
 * table, resolves the type name and parks it in m_defaultType, which defaultType() answers with
 * before it looks anywhere else. At start the memo window may come first, then the most recent
 * document, then a new one made by the same route. The start-up registration and the preferences
 * factory are shared by the process.
 */
#include "application/widgets/MyDocumentController.h"

#include "application/Defaults.h"
#include "application/widgets/Preferences.h"

#include <QMainWindow>
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Alerts.h"
#include "platform/documents/Document.h"
#include "platform/documents/DocumentTypes.h"
#include "platform/documents/Windows.h"
#include "platform/text/Strings.h"
#include "ui_PenseBete.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace {
const QString kMain = QStringLiteral("Main");
const QString kPenseBete = QStringLiteral("pense bete");
const QString kMemoText = QStringLiteral("pense bete text");

// Held inside a function so that it exists on first use, whatever order other files' statics are
// built in. It stays empty until a factory is installed, and showPreferencePanel() tests for that.
std::function<QWidget*()>& preferencesFactory()
{
    static std::function<QWidget*()> f;
    return f;
}

std::function<void()>& startUpRegistration()
{
    static std::function<void()> f;
    return f;
}
} // namespace

MyDocumentController::MyDocumentController(QObject* parent) : tav::DocumentController(parent)
{
    initialize();
}

MyDocumentController::~MyDocumentController()
{
    // The memo window is made without a parent, so it is deleted here; a QPointer reads null once
    // its window is gone, and deleting null does nothing. m_preferencesController is a child of
    // this object and goes with it.
    delete m_penseBete;
    delete m_preferences;
}

void MyDocumentController::initialize()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registration runs, so a controller created from inside it does not start it
    // again. A registration installed after the first controller exists is not run.
    done = true;
    if (startUpRegistration())
        startUpRegistration()();
    else
        tav::UserDefaults::standard().registerDefaults(prefs::builtInDefaults());
}

void MyDocumentController::setStartUpRegistration(std::function<void()> registration)
{
    startUpRegistration() = std::move(registration);
}

// The order is fixed: the action slots pick their row by index, and applicationOpenUntitledFile()
// takes row 0 as the logbook.
const QList<MyDocumentController::NewAction>& MyDocumentController::newDocumentActions()
{
    static const QList<NewAction> actions = {
        {"newCarnetDocumentMenuAction", "Carnet de plongee", true},
        {"newDocumentDocumentMenuAction", "Divers documents", true},
        {"newMaterielDocumentMenuAction", "Materiel", true},
        {"newRebreatherDocumentMenuAction", "Rebreather", true},
        {"newConsommablesDocumentMenuAction", "Consommables", false},
        {"newCompresseurDocumentMenuAction", "Compresseur", false},
        {"newEpavesDocumentMenuAction", "Epaves", false},
        {"newBudgetDocumentMenuAction", "Budget", false},
        {"newEntrepriseDocumentMenuAction", "Entreprises", false},
        {"newStructureDocumentMenuAction", "Structures", false},
    };
    return actions;
}

QString MyDocumentController::typeNameOf(const NewAction& a)
{
    const QString literal = QString::fromLatin1(a.typeName);
    return a.localized ? tav::localizedString(literal, kMain) : literal;
}

QString MyDocumentController::defaultType() const
{
    if (!m_defaultType.isEmpty())
        return m_defaultType;
    const auto& types = tav::DocumentTypes::shared().types();
    // Types in the table that are not registered are passed over; the base class answers when none
    // is registered.
    for (const tav::DocumentType& t : types)
        if (t.isRegistered())
            return t.name;
    return tav::DocumentController::defaultType();
}

// The forced type lasts for this one call: clearing it afterwards sends later requests for a
// default back to the table.
void MyDocumentController::newDocumentOfType(const QString& typeName)
{
    setDefaultType(typeName);
    openUntitledDocumentAndDisplay(true);
    setDefaultType(QString());
}

void MyDocumentController::newCarnetDocumentMenuAction() { newDocumentOfType(typeNameOf(newDocumentActions()[0])); }
void MyDocumentController::newDocumentDocumentMenuAction() { newDocumentOfType(typeNameOf(newDocumentActions()[1])); }
void MyDocumentController::newMaterielDocumentMenuAction() { newDocumentOfType(typeNameOf(newDocumentActions()[2])); }
void MyDocumentController::newRebreatherDocumentMenuAction() { newDocumentOfType(typeNameOf(newDocumentActions()[3])); }
void MyDocumentController::newConsommablesDocumentMenuAction() { newDocumentOfType(typeNameOf(newDocumentActions()[4])); }
void MyDocumentController::newCompresseurDocumentMenuAction() { newDocumentOfType(typeNameOf(newDocumentActions()[5])); }
void MyDocumentController::newEpavesDocumentMenuAction() { newDocumentOfType(typeNameOf(newDocumentActions()[6])); }
void MyDocumentController::newBudgetDocumentMenuAction() { newDocumentOfType(typeNameOf(newDocumentActions()[7])); }
void MyDocumentController::newEntrepriseDocumentMenuAction() { newDocumentOfType(typeNameOf(newDocumentActions()[8])); }
void MyDocumentController::newStructureDocumentMenuAction() { newDocumentOfType(typeNameOf(newDocumentActions()[9])); }

QWidget* MyDocumentController::penseBeteWindow()
{
    if (!m_penseBete) {
        auto* w = new QWidget;
        Ui::PenseBete ui;
        ui.setupUi(w);
        tav::UserDefaults& d = tav::UserDefaults::standard();
        // The stored values go in before the signals are connected, so filling the window does not
        // write them back. After that each change of the text or the switch is stored at once.
        ui.memoField->setPlainText(d.stringForKey(kMemoText));
        ui.showAtStartSwitch->setChecked(d.boolForKey(kPenseBete));
        QPlainTextEdit* memo = ui.memoField;
        connect(memo, &QPlainTextEdit::textChanged, w, [memo] {
            tav::UserDefaults::standard().setObject(kMemoText, memo->toPlainText());
        });
        connect(ui.showAtStartSwitch, &QCheckBox::toggled, w, [](bool on) {
            tav::UserDefaults::standard().setBool(kPenseBete, on);
        });
        m_penseBete = w;
    }
    return m_penseBete;
}

bool MyDocumentController::applicationOpenUntitledFile()
{
    if (tav::UserDefaults::standard().boolForKey(kPenseBete))
        tav::bringWindowToFront(penseBeteWindow());
    const QStringList recent = recentDocumentURLs();
    // One entry is tried; if it fails, the next recent document is not.
    if (!recent.isEmpty()) {
        // A file that cannot be reopened is reported by the controller; a new document
        // follows so there is always a window.
        if (openDocumentWithContentsOfFile(recent.first(), true))
            return true;
    }
    // The localized logbook name when the logbook exists, else the default type.
    const QString logbook = typeNameOf(newDocumentActions()[0]);
    const tav::DocumentType* t = tav::DocumentTypes::shared().type(logbook);
    // A null type counts as not registered. defaultType() is evaluated before newDocumentOfType()
    // forces anything, so it gives the table's answer.
    newDocumentOfType(t && t->isRegistered() ? logbook : defaultType());
    return true;
}

void MyDocumentController::setPreferencesWindowFactory(std::function<QWidget*()> factory)
{
    preferencesFactory() = std::move(factory);
}

QWidget* MyDocumentController::preferences() const
{
    if (m_preferences)
        return m_preferences;
    // Asking must not build the window, and prefWindow() would, hence the test first.
    if (m_preferencesController && m_preferencesController->isWindowLoaded())
        return m_preferencesController->prefWindow();
    return nullptr;
}

void MyDocumentController::showPreferencePanel()
{
    if (preferencesFactory()) {
        // With a factory installed the Preferences controller is not made here. The window is kept
        // until it is destroyed; if the factory gives null, nothing is shown and the next call
        // asks it again.
        if (!m_preferences)
            m_preferences = preferencesFactory()();
        if (m_preferences)
            tav::bringWindowToFront(m_preferences);
        return;
    }
    if (!m_preferencesController)
        m_preferencesController = new Preferences(this);
    m_preferencesController->showWindow();
}
