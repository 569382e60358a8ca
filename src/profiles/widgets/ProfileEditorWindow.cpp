/*
 * Binds the profile data form to a ProfileEditor in both directions. Text edits and switch toggles
 * go to the model, and the model's changed signal runs reload, which copies its title, texts,
 * counts and switches into the widgets. m_reloading is raised during that copy, so the signals the
 * widgets emit then are not taken for the user's edits.
 */
#include "profiles/widgets/ProfileEditorWindow.h"

#include "profiles/ProfileEditor.h"
#include "ui_CarnetProfileData.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Searches the form's whole widget tree by object name. Each name in the outlets table must belong
// to a widget of type T, since the callers use the pointer directly.
template <typename T> T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QString::fromLatin1(name));
}
} // namespace

ProfileEditorWindow::ProfileEditorWindow(ProfileEditor* editor, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_editor(editor)
    , m_ui(std::make_unique<Ui::CarnetProfileData>())
{
    m_ui->setupUi(this);
    for (int s = 0; s < ProfileEditor::SeriesCount; ++s) {
        const ProfileEditor::Outlets& o = ProfileEditor::outlets(s);
        auto* text = child<QPlainTextEdit>(this, o.textView);
        connect(text, &QPlainTextEdit::textChanged, this, [this, s, text] {
            if (!m_reloading)
                m_editor->setText(s, text->toPlainText());
        });
        connect(child<QCheckBox>(this, o.eraseSwitch), &QCheckBox::toggled, this, [this, s](bool on) {
            if (!m_reloading)
                m_editor->setSwitch(s, on);
        });
    }
    // The switch apart turns the seven series switches on or off together.
    connect(m_ui->eraseAllSwitch, &QCheckBox::toggled, this, [this](bool on) {
        if (m_reloading)
            return;
        m_editor->setEraseAll(on);
        for (int s = 0; s < ProfileEditor::SeriesCount; ++s)
            m_editor->setSwitch(s, on);
    });
    connect(m_ui->importProfilButton, &QPushButton::clicked, this, &ProfileEditorWindow::importProfilRequested);
    connect(m_ui->selectAllSwitchesButton, &QPushButton::clicked, this, &ProfileEditorWindow::selectAllSwitches);
    connect(m_editor, &ProfileEditor::changed, this, &ProfileEditorWindow::reload);
    reload();
}

// Defined here because the unique_ptr needs the complete Ui::CarnetProfileData, which the header
// only declares.
ProfileEditorWindow::~ProfileEditorWindow() = default;

void ProfileEditorWindow::reload()
{
    m_reloading = true;
    setWindowTitle(m_editor->title());
    for (int s = 0; s < ProfileEditor::SeriesCount; ++s) {
        const ProfileEditor::Outlets& o = ProfileEditor::outlets(s);
        auto* text = child<QPlainTextEdit>(this, o.textView);
        // setPlainText resets the cursor and the undo history, so an unchanged text is left alone;
        // otherwise a reload following a keystroke would move the user's cursor.
        if (text->toPlainText() != m_editor->text(s))
            text->setPlainText(m_editor->text(s));
        child<QLabel>(this, o.countLabel)->setText(m_editor->countText(s));
        child<QCheckBox>(this, o.eraseSwitch)->setChecked(m_editor->switchOn(s));
    }
    m_ui->eraseAllSwitch->setChecked(m_editor->eraseAll());
    m_reloading = false;
}

void ProfileEditorWindow::selectAllSwitches()
{
    m_editor->selectAllSwitches();
}
