/*
 * Declares a base controller that does all the work and thin subclasses that supply names. A
 * subclass describes its lists as Side values; the base copies them into SideState records, each
 * with its own PickListEditor, and addresses them by index from then on. The public slots of the
 * subclasses exist so that the buttons can reach add() and remove() by name, which is why each
 * subclass carries Q_OBJECT. The editors exist from construction, the widgets only after window()
 * or showWindow() has loaded the layout.
 */
#pragma once
// The pick-list editor windows: one controller per list (the country editor edits the
// countries and the country codes side by side). Each window shows its list in a table, with
// an entry field, Add and Delete buttons and a count label; every change is stored at once.
// The window is built from its layout on first show and kept with its controller.
#include "ComboBoxes/PickListEditor.h"

#include <QObject>
#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;

namespace tav {
class TableView;
}

// Owns its window and its editors, but not the lists they edit. Code that only needs the list can
// use editor() without a window being created.
class ComboListController : public QObject {
    Q_OBJECT
public:
    // One list of the window: the list and the outlets and actions that show and edit it.
    struct Side {
        // Held by reference and later by address, so the list must live longer than the
        // controller.
        PickList& list;
        // Object names in the layout for the table, entry field and count label, read as Latin-1.
        const char* table;
        const char* field;
        const char* count;
        // Each action names both the button and the slot its click invokes.
        const char* addAction;
        const char* deleteAction;
    };
    ComboListController(const QString& windowNibName, std::initializer_list<Side> sides, QObject* parent = nullptr);
    ~ComboListController() override;

    // Also the key by which PickListEditorWindows::controllerForAction() recognizes a controller,
    // so it must stay the name given at construction.
    QString windowNibName() const { return m_windowNibName; }
    // The window, loading the layout the first time (null for an unknown layout).
    QWidget* window();
    // Asks without loading anything; stays false after a layout name that was not found.
    bool isWindowLoaded() const { return m_window != nullptr; }

    int sideCount() const { return int(m_sides.size()); }
    // Throws std::out_of_range for a bad index. The editor can be changed through this const
    // method, because constness does not pass through the unique_ptr.
    PickListEditor& editor(int side) const { return *m_sides.at(size_t(side)).editor; }
    // This and the two lookups below give null until the window is loaded, and they do not load
    // it.
    tav::TableView* tableView(int side) const;
    QLineEdit* entryField(int side) const;
    QLabel* countField(int side) const;

public slots:
    // Loads the layout on first use, reloads the tables and brings the window to the front.
    void showWindow();

protected:
    // Called by subclass slots with the position of the list in the constructor's side order.
    void add(int side);
    void remove(int side);

private:
    // The lasting form of a Side, with its own copies of the names. It can be moved but not
    // copied, because it owns the editor.
    struct SideState {
        PickList* list;
        QString table, field, count, addAction, deleteAction;
        // Kept on the heap so that its address, which the table holds as data source, does not
        // depend on where the vector stores the record.
        std::unique_ptr<PickListEditor> editor;
    };
    void wire();
    void refresh(int side);
    // Defined in the .cpp file, so it can only be instantiated there.
    template <typename T> T* outlet(const QString& name) const;

    QString m_windowNibName;
    // Must stay declared before m_window: members are destroyed in reverse order, and the tables
    // in the window point at these editors.
    std::vector<SideState> m_sides;
    std::unique_ptr<QWidget> m_window;
    // Tells a failed load from one not yet tried, as m_window is null in both cases.
    bool m_loadTried = false;
};

// Pattern for the classes below: the default name selects the layout, and the slots forward to
// side 0. Renaming a slot means changing the action string in the constructor and the button's
// object name too.
class ComboLieuController : public ComboListController {
    Q_OBJECT
public:
    explicit ComboLieuController(const QString& windowNibName = QStringLiteral("ComboLieu"), QObject* parent = nullptr);

public slots:
    void addLieu() { add(0); }
    void deleteLieu() { remove(0); }
};

class ComboSiteController : public ComboListController {
    Q_OBJECT
public:
    explicit ComboSiteController(const QString& windowNibName = QStringLiteral("ComboSite"), QObject* parent = nullptr);

public slots:
    void addSite() { add(0); }
    void deleteSite() { remove(0); }
};

class ComboPaysController : public ComboListController {
    Q_OBJECT
public:
    explicit ComboPaysController(const QString& windowNibName = QStringLiteral("ComboPays"), QObject* parent = nullptr);

public slots:
    void addPays() { add(0); }
    void deletePays() { remove(0); }
    // Side 1 is the second list given to the constructor, the country codes.
    void addCountryCode() { add(1); }
    void deleteCountryCode() { remove(1); }
};

class ComboPalanqueeController : public ComboListController {
    Q_OBJECT
public:
    explicit ComboPalanqueeController(const QString& windowNibName = QStringLiteral("ComboPalanquee"), QObject* parent = nullptr);

public slots:
    void addPalanquee() { add(0); }
    void deletePalanquee() { remove(0); }
};

class ComboEpavesController : public ComboListController {
    Q_OBJECT
public:
    explicit ComboEpavesController(const QString& windowNibName = QStringLiteral("ComboEpaves"), QObject* parent = nullptr);

public slots:
    void addEpave() { add(0); }
    // Named to match the "deleteWreck" action string of this controller.
    void deleteWreck() { remove(0); }
};

class ComboStructuresController : public ComboListController {
    Q_OBJECT
public:
    explicit ComboStructuresController(const QString& windowNibName = QStringLiteral("ComboStructures"), QObject* parent = nullptr);

public slots:
    void addStructure() { add(0); }
    void deleteStructure() { remove(0); }
};

class ComboOrdiController : public ComboListController {
    Q_OBJECT
public:
    explicit ComboOrdiController(const QString& windowNibName = QStringLiteral("ComboOrdi"), QObject* parent = nullptr);

public slots:
    void addOrdi() { add(0); }
    void deleteOrdi() { remove(0); }
};

class ComboSacController : public ComboListController {
    Q_OBJECT
public:
    // The layout name differs from the class name here, so the default cannot be derived from it.
    explicit ComboSacController(const QString& windowNibName = QStringLiteral("ComboSacDePlongee"), QObject* parent = nullptr);

public slots:
    void addSacItem() { add(0); }
    void deleteSacItem() { remove(0); }
};

class ComboTypeEpaveController : public ComboListController {
    Q_OBJECT
public:
    explicit ComboTypeEpaveController(const QString& windowNibName = QStringLiteral("ComboTypeEpave"), QObject* parent = nullptr);

public slots:
    void addTypeEpave() { add(0); }
    void deleteTypeEpave() { remove(0); }
};

class ComboNaufrageController : public ComboListController {
    Q_OBJECT
public:
    explicit ComboNaufrageController(const QString& windowNibName = QStringLiteral("ComboNaufrage"), QObject* parent = nullptr);

public slots:
    void addCauseNaufrage() { add(0); }
    void deleteCauseNaufrage() { remove(0); }
};

class ComboTypesMatosController : public ComboListController {
    Q_OBJECT
public:
    explicit ComboTypesMatosController(const QString& windowNibName = QStringLiteral("ComboTypesMatos"), QObject* parent = nullptr);

public slots:
    // The plural form is what the action strings use, here and in the delete slot.
    void addTypesMatos() { add(0); }
    void deleteTypesMatos() { remove(0); }
};

class ComboMarquesController : public ComboListController {
    Q_OBJECT
public:
    explicit ComboMarquesController(const QString& windowNibName = QStringLiteral("ComboMarques"), QObject* parent = nullptr);

public slots:
    void addMarque() { add(0); }
    void deleteMarque() { remove(0); }
};

class ComboMagasinsMatosController : public ComboListController {
    Q_OBJECT
public:
    explicit ComboMagasinsMatosController(const QString& windowNibName = QStringLiteral("ComboMagasinsMatos"), QObject* parent = nullptr);

public slots:
    void addMagasinMatos() { add(0); }
    void deleteMagasinMatos() { remove(0); }
};

class ComboPrestationController : public ComboListController {
    Q_OBJECT
public:
    explicit ComboPrestationController(const QString& windowNibName = QStringLiteral("ComboPrestation"), QObject* parent = nullptr);

public slots:
    void addPrestation() { add(0); }
    void deletePrestation() { remove(0); }
};

class ComboActiviteController : public ComboListController {
    Q_OBJECT
public:
    explicit ComboActiviteController(const QString& windowNibName = QStringLiteral("ComboActivite"), QObject* parent = nullptr);

public slots:
    void addActivite() { add(0); }
    void deleteActivite() { remove(0); }
};
