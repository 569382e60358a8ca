#pragma once
// The logbook's profile operations: the profile data editor working on the edit form's working
// series (profilInfo, updateProfilInfo, importProfil, selectAllSwitches) and the request to
// show the profile window (displayProfilWindow). One per logbook, owned by it.
#include "profiles/ProfileEditor.h"

#include <QObject>
#include <QPointer>

class Carnet;

class CarnetProfiles : public QObject {
    Q_OBJECT
public:
    // Installs the editor's refresh as the logbook's profile-data step of editFields.
    explicit CarnetProfiles(Carnet* carnet);
    ~CarnetProfiles() override;

    // The one attached to `carnet`, or null.
    static CarnetProfiles* of(const Carnet* carnet);

    Carnet* carnet() const { return m_carnet; }
    ProfileEditor* editor() { return &m_editor; }

public slots:
    void displayProfilWindow();  // toolbar "profil"
    void profilInfo();           // toolbar "profilData": the editor to the front, then filled
    void updateProfilInfo();
    // Replaces the switched series in the working copies. The selected dive is replaced by one
    // built from the form only when the form shows that dive (it was loaded from it or last
    // stored into it); otherwise the series stay in the working copies for Add or Insert.
    void importProfil();
    void selectAllSwitches();

signals:
    void profilWindowRequested();
    void editorWindowRequested();

private:
    QPointer<Carnet> m_carnet;
    ProfileEditor m_editor;
};
