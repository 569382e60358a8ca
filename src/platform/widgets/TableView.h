#pragma once
// The table of a list document: a QTableView over a DataSourceTableModel
// (platform/documents/TableDataSource.h) with the selection semantics documents need:
//  - reloadData() keeps the selected rows that still exist;
//  - selectionDidChange() is emitted only when the set of selected rows changed, whoever
//    changed it; a programmatic select that changes nothing notifies nothing;
//  - selectedRow() is the last selected row (the most recently selected), -1 for none;
//  - header clicks and double-clicks are signals with the column identifier / row;
//  - rows dragged to another place of the same table (off by default, setRowMoveType()): the
//    drop is a signal with the dragged rows and the row they go above.
// Sorting is the document's: a header click only signals, and the document sorts its
// records, reloads and sets the sort indicator. Cells the data source gives a level
// (TableDataSource::cellLevel) are drawn as level indicators (LevelCellDelegate).
#include "platform/documents/TableDataSource.h"

#include <QList>
#include <QStyledItemDelegate>
#include <QTableView>

class QMimeData;

namespace tav {

// Draws cells with a DataSourceTableModel::LevelRole as level indicators, others as usual.
class LevelCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The bar's colours: normal green, warning yellow, critical red.
    static QColor fillColor(CellLevel::State state);
    // Draws the bar of `level` inside `cell`: a frame of `frame` on `background`, filled by
    // the level's share in its state's colour. The list and its print draw it alike.
    static void drawLevelBar(QPainter& painter, const QRectF& cell, const CellLevel& level, const QColor& frame,
                             const QColor& background);
};

class TableView : public QTableView {
    Q_OBJECT
public:
    explicit TableView(QWidget* parent = nullptr);

    void setDataSource(TableDataSource* source); // not owned
    TableDataSource* dataSource() const { return m_model->dataSource(); }
    DataSourceTableModel* tableModel() const { return m_model; }

    // Columns by identifier.
    void setColumns(const QList<TableColumn>& columns);
    void addColumn(const TableColumn& column);
    bool removeColumn(const QString& identifier);
    bool moveColumn(const QString& identifier, int toIndex);
    QStringList columnIdentifiers() const;
    QString columnIdentifier(int column) const;
    int columnIndex(const QString& identifier) const;
    void setColumnHidden(const QString& identifier, bool hidden);
    void setSortIndicator(const QString& identifier, bool ascending); // empty id: none

    // Rows.
    void reloadData();
    QList<int> selectedRowIndexes() const; // ascending
    int selectedRow() const;
    int numberOfSelectedRows() const { return int(selectedRowIndexes().size()); }
    bool isRowSelected(int row) const;
    // Selects `rows` (out-of-range rows ignored); with `extend`, adds them to the selection.
    void selectRowIndexes(const QList<int>& rows, bool extend = false);
    void selectRowIndex(int row, bool extend = false) { selectRowIndexes({row}, extend); }
    void deselectRow(int row);
    void deselectAll();
    void scrollRowToVisible(int row);
    void setAllowsMultipleSelection(bool allows);

    // Moving rows by dragging them within the table: with a pasteboard type, the selected rows
    // can be dragged and dropped between rows of this same table, which signals
    // rowsMoveRequested(). Drops of anything else, or from anywhere else, are refused. An empty
    // type turns it off (the default).
    void setRowMoveType(const QString& pasteboardType);
    QString rowMoveType() const { return m_rowMoveType; }
    // The data a drag of `rows` carries, and the rows that data names when it comes from this
    // table (empty for any other data).
    QMimeData* rowMoveData(const QList<int>& rows) const;
    QList<int> rowsOfMoveData(const QMimeData* data) const;
    // The row that rows dropped at `pos` (viewport coordinates) go above: the row under the
    // point, or the next one from the middle of the row down; the row count below the last.
    int dropRowAt(const QPoint& pos) const;

signals:
    void selectionDidChange();
    void rowClicked(int row);       // the single-click action; -1 below the last row
    void rowDoubleClicked(int row); // -1 below the last row
    void headerClicked(const QString& columnIdentifier);
    // Rows dragged within the table were dropped: `rows` (ascending) go above `dropRow`.
    void rowsMoveRequested(const QList<int>& rows, int dropRow);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onSelectionChanged();
    void applySelection(const QList<int>& rows, int lastRow);
    QList<int> modelSelectedRows() const;

    DataSourceTableModel* m_model;
    QList<int> m_selected; // the selection last notified
    int m_lastSelected = -1;
    int m_silent = 0;
    bool m_pressed = false;
    QString m_rowMoveType;
    QByteArray m_rowMoveToken; // tells this table's drags from any other
    int m_dropRow = -1; // where the drop indicator shows, -1: none
};

} // namespace tav
