#pragma once
// Binds the controls of a window to the DiveForm model by objectName (= outlet name): shows
// the model, writes the user's edits straight back into it and marks the form edited.
#include <QObject>
#include <QHash>
#include <QPointer>

class DiveForm;
class QWidget;

class DiveFormBinder : public QObject {
    Q_OBJECT
public:
    // Binds every descendant of `root` whose objectName is an outlet of `form`.
    DiveFormBinder(DiveForm* form, QWidget* root, QObject* parent = nullptr);

    QWidget* widget(const QString& outlet) const { return m_widgets.value(outlet); }
    int boundCount() const { return int(m_widgets.size()); }
    // Shows the model's value of every bound control.
    void refreshAll();
    // Reloads a combo box's items from the form (its pick list may have grown).
    void reloadItems(const QString& outlet);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(const QString& outlet);
    void bind(const QString& outlet, QWidget* w);
    void userEdit();
    DiveForm* m_form;
    QHash<QString, QPointer<QWidget>> m_widgets;
    bool m_showing = false;
};
