#pragma once
// The menu commands that open the pick-list editors: each creates its editor's controller on
// first use and keeps it for the life of the application; seven first reload their list from
// the user defaults, since documents may have stored it since the start.
#include <QList>
#include <QObject>
#include <QString>

class ComboActiviteController;
class ComboEpavesController;
class ComboLieuController;
class ComboListController;
class ComboMagasinsMatosController;
class ComboMarquesController;
class ComboNaufrageController;
class ComboOrdiController;
class ComboPalanqueeController;
class ComboPaysController;
class ComboPrestationController;
class ComboSacController;
class ComboSiteController;
class ComboStructuresController;
class ComboTypeEpaveController;
class ComboTypesMatosController;

class PickListEditorWindows : public QObject {
    Q_OBJECT
public:
    explicit PickListEditorWindows(QObject* parent = nullptr);
    ~PickListEditorWindows() override;

    // The menu commands: slot name and menu title (not yet localized).
    struct Command {
        const char* slot;
        const char* title;
        const char* windowNibName;
    };
    static const QList<Command>& commands();
    // The controller a command made, or null before its first use.
    ComboListController* controllerForAction(const char* action) const;

public slots:
    void showSacWindow();
    void showLieuWindow();
    void showSiteWindow();
    void showPaysWindow();
    void showPalanqueeWindow();
    void showEpaveWindow();
    void showStructureWindow();
    void showOrdiWindow();
    void showTypesMatosWindow();
    void showMagasinsWindow();
    void showMarquesWindow();
    void showPrestationWindow();
    void showActiviteWindow();
    void showTypeEpaveWindow();
    void showNaufrageWindow();

private:
    template <typename C> void show(C*& field, const char* windowNibName);

    ComboSacController* comboSacController = nullptr;
    ComboLieuController* comboLieuController = nullptr;
    ComboSiteController* comboSiteController = nullptr;
    ComboPaysController* comboPaysController = nullptr;
    ComboPalanqueeController* comboPalanqueeController = nullptr;
    ComboEpavesController* comboEpavesController = nullptr;
    ComboStructuresController* comboStructuresController = nullptr;
    ComboOrdiController* comboOrdiController = nullptr;
    ComboTypesMatosController* comboTypesMatosController = nullptr;
    ComboMagasinsMatosController* comboMagasinsMatosController = nullptr;
    ComboMarquesController* comboMarquesController = nullptr;
    ComboPrestationController* comboPrestationController = nullptr;
    ComboActiviteController* comboActiviteController = nullptr;
    ComboTypeEpaveController* comboTypeEpaveController = nullptr;
    ComboNaufrageController* comboNaufrageController = nullptr;};
