#pragma once
// ListDocument: the one base of the ten list documents (logbook, address books, inventories...).
//
// A list document is a model: an ordered array of records (the file's root), a table
// selection, the sort state of the table headers, an edit form (FormModel) and every common
// operation: New, Add, Insert, Update, Delete, Previous, Next, select-last, the selection
// handler, header sorting, page switching, the count label, the previous/next button states,
// storage, the synthesis card, print settings, the two toolbars' items and the pick-list combo
// rule. Its windows (application/widgets/ListWindows.h) only show it and forward actions.
//
// A document states its differences from the template as data (Names: names, texts, outlets,
// the steps some documents take otherwise, print settings) and overrides a hook (section
// "Hooks" below) only for behaviour of its own. It also declares public slots under the
// action names its Names give (`addStructure()`, `prevStruct()`) that call the generic
// operations, so menus, toolbars and tests reach it by name (actionNames() lists them).
// It is made in two phases: the constructor, then setUp() (the document-type factory's).
//
// The form and the selection: the form remembers the record it was loaded from or last
// stored into (its source) and whether the user edited it since. Previous, Next, closing the
// edit window or the document, quitting and a pick-list combo box store the form only when its
// source is the selected record and it was edited (storeFormIfEdited()), so browsing never
// rewrites a record and a form that shows another record (after New, Add, Erase, Insert, a
// sort) never overwrites one. Reading a file (open, Revert) blanks the form.
// Insert and Update make the record they stored the form's source; New and Erase clear it, and
// so does Add, unless its last step loads the new card (left unselected) into the form.
#include "application/FormModel.h"
#include "application/StyledText.h"
#include "platform/documents/Document.h"
#include "platform/documents/TableDataSource.h"
#include "platform/documents/ToolbarItems.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tav {
class Date;
class Record;
struct ClassInfo;
}

class ListDocument : public tav::Document, public tav::TableDataSource {
    Q_OBJECT
public:
    using RecordPtr = std::shared_ptr<tav::Record>;

    // Everything that differs from one document to the next as data: names, texts, outlets
    // and the template's steps that some documents take otherwise. A document fills one of
    // these and overrides a hook only for behaviour of its own.
    struct Names {
        // ---- the document type and its file
        QString typeName;            // the document type ("Structures"); see typeName()
        // The type test of an opened file: none (any type name), the literal typeName, or
        // typeName looked up in table "Main" (typeName() is then that text too).
        enum class TypeCheck { None, Literal, Localized };
        TypeCheck typeCheck = TypeCheck::Literal;
        const tav::ClassInfo* recordClass = nullptr; // the archive's record class (Structures)
        QString stringTable;         // the document's own table ("Structures")
        int pageCount = 1;           // edit pages

        // ---- action names: public slots of the document (see actionNames()). Every field of
        // the groups below has a default, so a designated initializer names what differs:
        // `n.actions = {.stem = ..., .click = ...};`.
        struct Actions {
            // "Structure": the items and slots newStructure, addStructure, insertStructure,
            // updateStructure and deleteStructure.
            QString stem{};
            // "Struct": prevStruct, nextStruct and selectLastStruct(int, bool); empty: the stem.
            QString browseStem{};
            QString click{};           // the table's single click ("handleStructureClick")
            QString editWindow{};      // the table's double click ("editStructWindow")
            QString closeEditWindow{}; // the edit window's close action ("closeEditStructWindow")
            QString pagePrefix{};      // "goStructView_": goStructView_1 .. goStructView_<pageCount>
            QString synthesis = QStringLiteral("inventaireWindow"); // slot of "synthese"
            QString listPrint{};       // slot of "imprimer" ("printStructuresList")
            QStringList others{};      // other slots its layouts' buttons send ("resetDateToNow")

            QString newItem() const { return withStem(QStringLiteral("new"), stem); }
            QString addItem() const { return withStem(QStringLiteral("add"), stem); }
            QString insertItem() const { return withStem(QStringLiteral("insert"), stem); }
            QString updateItem() const { return withStem(QStringLiteral("update"), stem); }
            QString deleteItem() const { return withStem(QStringLiteral("delete"), stem); }
            QString previous() const { return withStem(QStringLiteral("prev"), browse()); }
            QString next() const { return withStem(QStringLiteral("next"), browse()); }
            QString rowSelector() const { return withStem(QStringLiteral("selectLast"), browse()); }

        private:
            const QString& browse() const { return browseStem.isEmpty() ? stem : browseStem; }
            static QString withStem(const QString& verb, const QString& s) { return s.isEmpty() ? QString() : verb + s; }
        };
        Actions actions;

        // ---- toolbars
        QString toolbarPrefix;       // "struct" -> "structTableViewWindowToolbar"
        QString imageSuffix;         // "St" -> "ajouterSt", "insererSt", ...
        // Item identifier -> image name, for items whose image does not follow the suffix
        // rule (`{{"newRebreatherService", "addSoda"}, ...}`).
        QHash<QString, QString> itemImages;

        // ---- texts: the count label's keys (in countTable) and the Delete alert's (in "Main")
        struct Texts {
            QString oneCard = QStringLiteral("One card");
            QString cards = QStringLiteral("Cards"); // a format given the count
            QString countTable = QStringLiteral("Main");
            QString erase = QStringLiteral("Erase card");
        };
        Texts texts;

        // ---- outlets the window factory finds by name (application/widgets/ListWindows.h)
        struct Outlets {
            QString countLabel = QStringLiteral("nombreFichesField");
            QString synthesisText = QStringLiteral("inventaireField");
        };
        Outlets outlets;

        // ---- the template's steps where documents differ
        bool blankFieldsDeselects = false;  // Erase ends by deselecting every row
        bool deleteBlanksForm = false;      // Delete blanks the form after removing the cards
        // Add's last step, the row selector with the last index and NO (the new row ends
        // deselected); false: the new row stays selected.
        bool addEndsWithRowSelector = true;
        // The row selected when the windows have loaded: the first, the last (the row
        // selector with the last index and YES), or none.
        enum class InitialRow { First, Last, None };
        InitialRow initialRow = InitialRow::First;
        // The print commands' settings: margins in points, scale, never centred.
        struct Printing {
            double leftMargin = 10, rightMargin = 10, topMargin = 24.8, bottomMargin = 25;
            float scale = 0.7f;
        };
        Printing printing;

        // ---- the list table's columns shown otherwise than by their value's type
        struct Table {
            // A flag field: exactly 1 shows flagCellText(true) ("Check"), anything else nothing.
            QStringList flagColumns{};
            // A date field shown as its local time of day "HH:mm" (not dd/MM/yyyy).
            QStringList timeColumns{};
        };
        Table table;
    };

    // Makes the empty document. Its form is blanked and refreshed by setUp(), which the
    // document-type factory runs once the document is complete (tests: tav::Ready<D>).
    explicit ListDocument(Names names, QObject* parent = nullptr);
    ~ListDocument() override;
    struct SortBuffers; // the sorts' working memory
    struct SortBuffersDeleter {
        void operator()(SortBuffers* buffers) const;
    };

    // The second phase: the form's blank values (hook blankFormValues), then updateUI().
    void setUp() override;

    const Names& names() const { return m_names; }
    // The type name as the document-type table knows it (localized ones looked up now).
    QString typeName() const;

    // ---- records ----------------------------------------------------------------------
    const std::vector<RecordPtr>& records() const { return m_records; }
    int count() const { return int(m_records.size()); }
    // The record at `row`, or null outside the array.
    RecordPtr recordAt(int row) const;
    // The record at currentIndex, or null.
    RecordPtr currentRecord() const { return recordAt(m_currentIndex); }
    int currentIndex() const { return m_currentIndex; }
    // Replaces the records (imports, tests); clears the selection and the form's source.
    void setRecords(std::vector<RecordPtr> records);
    // Moves the records at `rows`, in their order, before the record at `dropRow` (count():
    // after the last), as a drag of rows within the list does: the moved rows end selected,
    // the form keeps what it shows and the document is marked changed. Rows outside the
    // array and repeats are ignored; an order left as it was changes nothing. Returns whether
    // the order changed.
    bool moveRecords(QList<int> rows, int dropRow);
    // Appends records read from another format (imports): marks the document changed when
    // any was added and clears the form's source (the form was used to build them).
    void appendImportedRecords(std::vector<RecordPtr> records);

    // The edit form: a plain FormModel, or the subclass the document handed to the constructor.
    FormModel* form() const { return m_form; }

    // ---- selection (the list table's) ----------------------------------------------------
    QList<int> selectedRows() const { return m_selection; }
    // The last selected row (the most recently selected one), -1 when none.
    int selectedRow() const;
    // Sets the selection (`lastRow`: the one selected last, default the highest); when it
    // changes, notifies the view and runs the selection handler. A selection that changes
    // nothing notifies nothing. Rows outside the array are dropped.
    void setSelectedRows(QList<int> rows, int lastRow = -1);
    void selectRow(int row) { setSelectedRows(row < 0 ? QList<int>{} : QList<int>{row}); }
    void deselectAll() { setSelectedRows({}); }

    // ---- the form's source (see the header comment) ------------------------------------
    RecordPtr formSource() const { return m_formSource.lock(); }
    bool isFormEdited() const { return m_form->isEdited(); }

    // ---- sort state ---------------------------------------------------------------------
    QString idColonne() const { return m_idColonne; }
    QHash<QString, bool> ascendingDirection() const { return m_ascendingDirection; }
    // The last sort: key and direction (empty key before the first header click).
    QString sortKey() const { return m_sortKey; }
    bool sortAscending() const { return m_sortAscending; }

    // ---- the count label and the buttons -------------------------------------------------
    QString countLabelText() const { return m_countLabel; }
    bool previousEnabled() const { return m_prevEnabled; }
    bool nextEnabled() const { return m_nextEnabled; }
    // The rule of the previous and next buttons: previous from the second row on, next up to
    // the row before the last; without a selection neither. showNavigation() puts the states
    // on the buttons of pages 1 to `pageCount` ("prevButton_1", "nextButton_1", ...).
    struct Navigation {
        bool previous = false;
        bool next = false;
    };
    static Navigation navigation(int count, int selectedRow);
    static void showNavigation(FormModel& form, int pageCount, Navigation states);
    int currentPage() const { return m_currentPage; }

    // ---- table (tav::TableDataSource; column identifiers are record keys) -----------------
    // The cell's value (hook recordCellValue) as the table shows it: Names::table's flag and
    // time columns as they say, floats and doubles in their shortest text, dates dd/MM/yyyy.
    QString cellText(int row, const QString& column) const;
    // A flag cell: set, the localized "Check" of table "Main" ("N/A" when missing); unset, empty.
    static QString flagCellText(bool set);
    QColor cellColor(int row, const QString& column) const; // invalid: the layout's colour
    int numberOfRows() const override { return count(); }
    QVariant cellValue(int row, const QString& column) const override { return cellText(row, column); }
    QColor cellTextColor(int row, const QString& column) const override { return cellColor(row, column); }
    // Level cells (hook recordCellLevel).
    std::optional<tav::CellLevel> cellLevel(int row, const QString& column) const override;
    // An in-place cell edit (columns the document allows, hook isColumnEditable): writes the
    // field of the stored record, marks the document changed and reloads the form when it
    // shows that record.
    bool setCellValue(int row, const QString& column, const QVariant& value) override;
    // Whether a column's cells are edited in place (hook; default: none).
    virtual bool isColumnEditable(const QString& column) const { Q_UNUSED(column) return false; }

    // ---- synthesis card ------------------------------------------------------------------
    // The text last put into the synthesis window (kept as it was until rebuilt).
    const StyledText& synthesisCard() const { return m_synthesis; }

    // The current date and time as the cards' footers write it.
    static QString editionDateText();
    // A card's or a cell's date: "dd/MM/yyyy" in the user's time zone; empty for no date.
    static QString dayText(const QDateTime& date);
    static QString dayText(const tav::Date& date);

    // ---- printing ------------------------------------------------------------------------
    // The print commands write the shared tav::PrintSettings, then ask the window side to
    // print (printRequested). The File menu's Print prints the list.
    enum class PrintTarget { List, Synthesis };
    void printDocument() override { printList(); }
    bool canPrint() const override { return count() > 0; }

    // ---- toolbars ------------------------------------------------------------------------
    virtual QString listToolbarIdentifier() const;
    virtual QString editToolbarIdentifier() const;
    // The item for an identifier (label and tooltip localized, target this document, its
    // slot, its validation); nothing for an unknown identifier.
    virtual std::optional<tav::ToolbarItem> toolbarItem(const QString& identifier) const;
    virtual QStringList listToolbarAllowed() const;
    virtual QStringList listToolbarDefault() const { return listToolbarAllowed(); }
    virtual QStringList editToolbarAllowed() const;
    virtual QStringList editToolbarDefault() const { return editToolbarAllowed(); }
    virtual bool validateToolbarItem(const QString& identifier) const;
    // The two toolbars as the window side builds them.
    tav::ToolbarDescription listToolbarDescription() const;
    tav::ToolbarDescription editToolbarDescription() const;
    // Runs the action of a toolbar item (invokes its slot by name); false for an unknown
    // identifier or a slot the target lacks.
    bool triggerToolbarItem(const QString& identifier);
    // Every action the document exposes by name: the slots Names::actions gives (the five
    // items, the browse slots, click, edit window, close, pages, synthesis, list print, others),
    // printSynthesis, and the slots of the items its two toolbars can show. Names only: the
    // row selector takes (int, bool), the others nothing.
    QStringList actionNames() const;

    // ---- pick-list combo boxes -------------------------------------------------------------
    // The confirmation: beep, alert "Add item to ComboBox"; on "Yes" appends `word`.
    static bool addItemToComboBox(const QString& word, QStringList& list, const QString& message = QString());
    // The items a combo box of the form offers (its pick list); empty for other controls.
    virtual QStringList comboItems(const QString& outlet) const { Q_UNUSED(outlet) return {}; }

    // The end-of-editing rule: a new word (isNewComboWord) asks addItemToComboBox; then,
    // whatever the answer, the list is sorted (compare:) and stored whole under `key`. Any
    // other text (blanks, a word the list holds) leaves the list and its stored value as they
    // were, so a list still following its registered default keeps following it. Returns
    // whether it stored. Does not store the form (callers call storeFormIfEdited()).
    static bool endEditingComboRule(const QString& text, QStringList& list, const QString& key,
                                    const QString& message = QString());
    // Whether the rule offers `text` to `list`: trimmed of blanks (U+0020) it is not empty,
    // and the list does not hold it as typed.
    static bool isNewComboWord(const QString& text, const QStringList& list);

    // ---- storage (tav::Document) ---------------------------------------------------------
    bool readFromData(const QByteArray& data, const QString& typeName, QString* error) override;
    bool readFromDevice(QIODevice& device, const QString& typeName, QString* error) override;
    QByteArray dataOfType(const QString& typeName, QString* error) override;

    // The window half calls this once its windows exist (layout loaded): the initial
    // selection, then the toolbars and updateUI().
    void windowsDidLoad();
    bool hasWindows() const { return m_windowsLoaded; }

    // ---- batches (imports) ---------------------------------------------------------------
    // Many form steps in a row: an import blanks, fills, refreshes and builds a record for each
    // one it reads. While a batch runs, updateUI() refreshes only the form values that a later
    // step stores (hook refreshStoredValues); what only feeds the windows waits for its end:
    // the display controls of the form, the document's figures (statistics...), the table
    // reload, the refreshed signal and the form's change signals. The end of the outermost
    // batch runs one whole updateUI() and then announces each control that changed, so the
    // windows show what the per-step refreshes would have left, at a cost that does not grow
    // with the steps or with the records the document holds.
    class Batch {
    public:
        explicit Batch(ListDocument& document);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        QPointer<ListDocument> m_document;
    };
    bool inBatch() const { return m_batches > 0; }

    // Compare two record values as the platform's compare: does (numbers by value, texts
    // literally, dates by time; no value sorts first).
    static int compareValues(const QVariant& a, const QVariant& b);

public slots:
    // ---- the template's operations, by role ---------------------------------------------
    void newRecord();                 // New
    void addRecord();                 // Add
    void insertRecord();              // Insert
    void updateRecord();              // Update
    void deleteRecords();             // Delete (asks first)
    void previousRecord();            // Previous
    void nextRecord();                // Next
    void selectLast(int index, bool selected); // the row selector
    void changementSelectionMaTableView();     // the selection handler
    void handleClick();               // the table's single click
    void openEditWindow();            // the table's double click
    void closeEditWindow();           // the edit window's close action
    void goView(int page);            // page switch, 1-based
    void sortByColumn(const QString& columnId, const QString& sortKey = QString()); // header click
    void openSynthesisWindow();       // the synthesis opener
    void printList();                 // the list print command
    void printSynthesis();            // the card print command
    // Names::printing (margins, scale, not centred) into the shared print settings.
    void defaultPrintingSettings();

    virtual void blankFields();       // Erase: blank values (hook), form source cleared
    virtual void editFields();        // the record at currentIndex into the form
    virtual void updateUI();          // the general refresh
    virtual void fillSynthesisWindow();
    void saveDocument();              // toolbar "saveDocument": asks the document controller

    // Stores the form into the selected record when the form shows it and was edited.
    // Returns whether it stored.
    bool storeFormIfEdited();
    // Closing or quitting stores an edited form first, as closing the edit window does: only
    // into the selected record the form shows, so the save question covers those edits. A form
    // that shows an unselected card (the one just added, say) is never stored into it.
    void commitEditing() override { storeFormIfEdited(); }

signals:
    // To the windows. None of them is needed for the operations to run.
    void recordsReloaded();                      // reload the table
    void selectionChangedByDocument();           // show selectedRows()
    void scrollToRowRequested(int row);
    void editWindowRequested();                  // bring the edit window to the front
    void editWindowCloseRequested();
    void synthesisWindowRequested();
    void synthesisCardChanged();                 // show synthesisCard()
    void pageRequested(int page);                // show page `page` (blank, resize, install)
    void refreshed();                            // count label and button states changed
    void printRequested(ListDocument::PrintTarget target);
    void saveDocumentRequested();
    void comboItemsChanged(const QString& outlet);  // reload that combo box
    // The records changed: one was added, replaced, edited or removed, or the array was
    // replaced or reordered (a card of every record is then out of date).
    void recordsChanged();

protected:
    // A document whose form has specials hands its FormModel subclass here (owned by the
    // document); null gives a plain FormModel.
    ListDocument(Names names, FormModel* form, QObject* parent);

    // ---- Hooks ---------------------------------------------------------------------------
    // The form reader: a new record from the form (the array is not touched). Null: nothing
    // to store (the operation then does nothing). Default: a new record of names().recordClass
    // into which the form stores its table.
    virtual RecordPtr recordFromForm();
    // Puts `record` into the form (editFields's body); default: the form loads its table from
    // it. A document whose card shows one record (the logbook) takes it from currentRecord(),
    // which is null outside the array.
    virtual void recordToForm(const tav::Record& record) { m_form->load(record); }
    // The blank values of the form (blankFields's body); default: the form's blank().
    virtual void blankFormValues() { m_form->blank(); }
    // The document's own part of updateUI(), run after the template's count label and buttons
    // and before the table reloads.
    virtual void refreshExtras() {}
    // The part of the document's updateUI() that a batch runs at each step: the form values
    // that a later step stores (default: none).
    virtual void refreshStoredValues() {}
    // The value a header sort compares for a key that names no stored text of the records
    // (default: the record's value for the key). A stored text is read in place.
    virtual QVariant sortValue(const tav::Record& record, const QString& key) const;
    // A table cell: the value shown and its colour (invalid: the layout's colour).
    virtual QVariant recordCellValue(const tav::Record& record, const QString& column) const;
    virtual QColor recordCellTextColor(const tav::Record& record, const QString& column) const;
    // A cell drawn as a level indicator (default: none); its text stays recordCellValue's.
    virtual std::optional<tav::CellLevel> recordCellLevel(const tav::Record& record, const QString& column) const
    {
        Q_UNUSED(record) Q_UNUSED(column) return std::nullopt;
    }
    // The synthesis card. The default: title (green), each record (appendRecordToCard), the
    // two green footer lines.
    virtual StyledText buildSynthesisCard() const;
    virtual QString synthesisTitleKey() const { return QStringLiteral("Inventory"); }
    virtual void appendRecordToCard(StyledText& card, const tav::Record& record) const { Q_UNUSED(card) Q_UNUSED(record) }
    virtual QString footerFileDirFormat() const { return QStringLiteral("\rFile dir : %@"); }
    // The green footer: the file's path, then the edition date.
    void appendCardFooter(StyledText& card) const;
    // A label of the document's table (black) followed by its value (blue).
    void appendCardLine(StyledText& card, const QString& labelKey, const QString& value) const;
    // Whether a file handed with `typeName` is accepted (Names::typeCheck).
    bool acceptsTypeName(const QString& typeName) const;
    // Checks decoded records before they are swapped in (default: each is of recordClass).
    virtual bool checkLoadedRecords(const std::vector<RecordPtr>& records, QString* error) const;
    // After a successful load (default: nothing; the logbook selects its last dive).
    virtual void didLoadRecords() {}
    // After a file of this type held no records that can be read (default: nothing).
    virtual void didRefuseRecords() { }

    // ---- for subclasses ------------------------------------------------------------------
    // Runs `body` as a programmatic form change: what it changes is no user edit.
    template <class F> void fillingForm(F&& body)
    {
        const bool edited = m_form->isEdited();
        body();
        m_form->setEdited(edited);
    }
    void setFormSource(const RecordPtr& r);
    void markChanged()
    {
        updateChangeCount(ChangeDone);
        emit recordsChanged();
    }
    // The key of a string table of this document / of "Main".
    QString tr2(const QString& key, const QString& fallback = QStringLiteral("error !")) const;

private:
    // The records `decode` gives, checked, swapped in; the document unchanged on failure.
    bool loadRecords(const QString& type, QString* error,
                     const std::function<bool(std::vector<RecordPtr>*, QString*, int*)>& decode);
    void replaceSelection(QList<int> rows, int lastRow, bool notify);
    // Puts the records in `order` (the same records, reordered); the selection and the record
    // the form shows follow their records; `select` (when given) becomes the selection.
    void reorderRecords(std::vector<RecordPtr> order, const std::optional<std::vector<RecordPtr>>& select = {});
    // The same with the old row of each record known: newRows[old row] is its row in `order`.
    // `kept`: the selection follows its records; else `rows` (with `lastRow`) becomes it.
    // `order` is given the former list.
    void followRecords(std::vector<RecordPtr>& order, const std::vector<int>& newRows, bool kept, QList<int> rows = {},
                       int lastRow = -1);
    void storeFormAtSelectedRow(bool insert); // Insert (before the row) or Update

    Names m_names;
    FormModel* m_form;
    std::vector<RecordPtr> m_records;
    QList<int> m_selection; // ascending
    int m_lastSelected = -1;
    int m_currentIndex = -1;
    std::weak_ptr<tav::Record> m_formSource;
    QHash<QString, bool> m_ascendingDirection;
    QString m_idColonne;
    QString m_sortKey;
    bool m_sortAscending = false;
    QString m_countLabel;
    bool m_prevEnabled = false;
    bool m_nextEnabled = false;
    int m_currentPage = 1;
    bool m_windowsLoaded = false;
    int m_batches = 0;
    bool m_refreshWaits = false; // a refresh in a batch left the rest for its end
    StyledText m_synthesis;
    std::unique_ptr<SortBuffers, SortBuffersDeleter> m_sortBuffers;
};
Q_DECLARE_METATYPE(ListDocument::PrintTarget)
