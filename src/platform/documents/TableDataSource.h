#pragma once
// A table's data asked of its document by row and column identifier (column identifiers are
// record field names), and the generic item model that presents it. Both are core types, so
// a document's table contents are testable without a window; platform/widgets/TableView.h
// shows the model with the selection semantics list documents need.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace tav {

// A cell drawn as a level indicator: the value's share of minimum..maximum fills the bar.
// Past the warning value the bar shows the warning colour, past the critical value the
// critical one; with critical below warning (low is bad) "past" means at or below.
struct CellLevel {
    double minimum = 0, maximum = 100;
    double warning = 0, critical = 0; // equal: no warning colours
    double value = 0;
    enum class State { Normal, Warning, Critical };
    State state() const;
    // The filled share, 0..1 (a value that is not a number fills nothing).
    double fraction() const;
    friend bool operator==(const CellLevel&, const CellLevel&) = default;
};

class TableDataSource {
public:
    virtual ~TableDataSource();
    virtual int numberOfRows() const = 0;
    // The value shown in a cell (usually a text; a number is shown as its text).
    virtual QVariant cellValue(int row, const QString& columnId) const = 0;
    // Optional looks; an invalid colour or an empty optional means the table's default.
    virtual QColor cellTextColor(int row, const QString& columnId) const;
    virtual QColor cellBackgroundColor(int row, const QString& columnId) const;
    virtual std::optional<QFont> cellFont(int row, const QString& columnId) const;
    virtual QVariant cellDecoration(int row, const QString& columnId) const; // QImage / QIcon / QPixmap
    virtual std::optional<Qt::Alignment> cellAlignment(int row, const QString& columnId) const;
    // A cell drawn as a level indicator instead of its text (the text is still its value,
    // for printing and reading).
    virtual std::optional<CellLevel> cellLevel(int row, const QString& columnId) const;
    // In-place edits of cells whose column is editable; false refuses the edit.
    virtual bool setCellValue(int row, const QString& columnId, const QVariant& value);
};

struct TableColumn {
    QString identifier;
    QString title;
    int width = -1;      // in pixels; -1: the view's default
    bool editable = false;
    bool hidden = false; // hidden columns are neither shown nor printed
};

class DataSourceTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A level cell's CellLevel; none for other cells.
    static constexpr int LevelRole = Qt::UserRole + 1;

    explicit DataSourceTableModel(QObject* parent = nullptr);

    void setDataSource(TableDataSource* source); // not owned; resets the model
    TableDataSource* dataSource() const { return m_source; }

    // Columns by identifier, in display order.
    void setColumns(const QList<TableColumn>& columns);
    const QList<TableColumn>& columns() const { return m_columns; }
    void addColumn(const TableColumn& column);
    bool removeColumn(const QString& identifier);
    bool moveColumn(const QString& identifier, int toIndex);
    int columnIndex(const QString& identifier) const; // -1 when absent
    QString columnIdentifier(int column) const;       // empty when out of range
    void setColumnTitle(const QString& identifier, const QString& title);
    void setColumnHidden(const QString& identifier, bool hidden);
    // Whether rows can be dragged (their items are drag-enabled); off by default.
    void setRowsDraggable(bool draggable) { m_rowsDraggable = draggable; }
    bool rowsDraggable() const { return m_rowsDraggable; }

    // Re-reads the row count and every cell: the cells change in place while the row count
    // stays, else a reset (views lose their selection, see TableView::reloadData(), which
    // keeps it).
    void reload();
    // Re-reads everything with a reset, whatever the rows: views forget their current index
    // and the anchor of their Shift selection.
    void resetRows();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void columnsChanged();

private:
    TableDataSource* m_source = nullptr;
    QList<TableColumn> m_columns;
    bool m_rowsDraggable = false;
    int m_rowsShown = 0; // the row count views were last given
};

} // namespace tav

Q_DECLARE_METATYPE(tav::CellLevel)
