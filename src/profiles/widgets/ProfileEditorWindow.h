#pragma once
// The profile data editor window (`editProfilWindow`): shows a ProfileEditor model and writes
// the user's edits back into it. Its two buttons send importProfil and selectAllSwitches to
// whoever owns the editor (the logbook); selectAllSwitches alone needs nothing else.
#include <QWidget>
#include <memory>

class ProfileEditor;
namespace Ui { class CarnetProfileData; }

class ProfileEditorWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProfileEditorWindow(ProfileEditor* editor, QWidget* parent = nullptr);
    ~ProfileEditorWindow() override;

    ProfileEditor* editor() const { return m_editor; }

signals:
    void importProfilRequested();

public slots:
    // Shows the model's texts, counts, switches and title.
    void reload();
    void selectAllSwitches();

private:
    ProfileEditor* m_editor;
    std::unique_ptr<Ui::CarnetProfileData> m_ui;
    bool m_reloading = false;
};
