#pragma once
// The application's document controller: start-up registration of the built-in defaults and
// pick lists, the new-document actions (one per document type, with the default-type dance),
// what opens when the application starts with nothing to open, and the preferences command.
#include "platform/widgets/DocumentController.h"

#include <QPointer>
#include <QWidget>
#include <functional>


class Preferences;

class MyDocumentController : public tav::DocumentController {
    Q_OBJECT
public:
    explicit MyDocumentController(QObject* parent = nullptr);
    ~MyDocumentController() override;

    // Class set-up, once per process before any document: the registration domain of the
    // built-in defaults and the pick lists loaded at start, by the registration the
    // composition root installs (the pick lists are a subsystem's); without one, the
    // built-in defaults alone.
    static void initialize();
    static void setStartUpRegistration(std::function<void()> registration);

    // The type forced for the next untitled document, else the platform's: the first type of
    // the table (the logbook); while that type has no factory, the first registered one.
    QString defaultType() const override;
    void setDefaultType(const QString& type) { m_defaultType = type; }

    // The memo window when "pense bete" is on; then the most recent document, or a new
    // document of the first type when there is none or it cannot be reopened (the user is
    // told why; a window always opens). Always true.
    bool applicationOpenUntitledFile() override;

    // The memo window (made on first use).
    QWidget* penseBeteWindow();

    // The preferences window controller (Preferences), made on first use and kept; a factory
    // installed here makes another window instead (tests).
    static void setPreferencesWindowFactory(std::function<QWidget*()> factory);
    QWidget* preferences() const;
    Preferences* preferencesController() const { return m_preferencesController; }

    // The ten new-document actions: slot name, literal type name, whether the name is
    // looked up in table "Main" first.
    struct NewAction {
        const char* slot;
        const char* typeName;
        bool localized;
    };
    static const QList<NewAction>& newDocumentActions();
    // The type name a new-document action uses now (localized ones looked up now).
    static QString typeNameOf(const NewAction& action);

public slots:
    void showPreferencePanel();
    void newCarnetDocumentMenuAction();
    void newDocumentDocumentMenuAction();
    void newMaterielDocumentMenuAction();
    void newRebreatherDocumentMenuAction();
    void newConsommablesDocumentMenuAction();
    void newCompresseurDocumentMenuAction();
    void newEpavesDocumentMenuAction();
    void newBudgetDocumentMenuAction();
    void newEntrepriseDocumentMenuAction();
    void newStructureDocumentMenuAction();

private:
    void newDocumentOfType(const QString& typeName);
    QString m_defaultType;
    QPointer<QWidget> m_penseBete;
    QPointer<QWidget> m_preferences;
    Preferences* m_preferencesController = nullptr;
};
