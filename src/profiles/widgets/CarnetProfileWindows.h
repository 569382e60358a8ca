#pragma once
// The profile windows of one logbook: the profile window (graph, place line, readout, Page
// Setup and Print) and the profile data editor window, both following the edit form.
// Made by the logbook's window set-up, they live as long as the logbook.
#include <QObject>
#include <QPointer>

class Carnet;
class CarnetProfiles;
class ProfilWindowController;
class ProfileEditorWindow;

// Registers, once at start-up, the profile windows of every logbook and the logbook toolbar
// items "profil" (the profile window) and "profilData" (the profile data editor).
void registerCarnetProfileWindows();

class CarnetProfileWindows : public QObject {
    Q_OBJECT
public:
    explicit CarnetProfileWindows(Carnet* carnet);
    ~CarnetProfileWindows() override;

    CarnetProfiles* profiles() const { return m_profiles; }
    ProfilWindowController* profilWindowController() const { return m_controller; }
    QWidget* profilWindow() const;
    ProfileEditorWindow* editProfilWindow() const { return m_editor; }

public slots:
    void displayProfilWindow();
    void showEditorWindow();

private:
    QPointer<Carnet> m_carnet;
    CarnetProfiles* m_profiles;
    ProfilWindowController* m_controller;
    ProfileEditorWindow* m_editor;
};
