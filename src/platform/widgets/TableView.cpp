/*
 * Shows a data source's records as a table, keeping its own record of the selected rows
 * (m_selected, m_lastSelected) beside Qt's selection model. Changes made by the program go through
 * applySelection(), which writes both; changes made by the user come back through
 * onSelectionChanged(), which copies the rows out of the selection model. The counter m_silent
 * keeps the second path quiet while the first, or a model reset, is at work. Row drags carry a
 * token private to each table, so a drop is recognised as its own and passed on as a signal, with
 * no row moved here. A delegate paints level cells as bars.
 */
#include "platform/widgets/TableView.h"

#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tav {

// Normal leaves the switch and shares the final return, so a state outside the three is also drawn
// green.
QColor LevelCellDelegate::fillColor(CellLevel::State state)
{
    switch (state) {
    case CellLevel::State::Warning: return QColor::fromRgbF(1, 0.8, 0);
    case CellLevel::State::Critical: return QColor::fromRgbF(0.9, 0.1, 0.1);
    case CellLevel::State::Normal: break;
    }
    return QColor::fromRgbF(0.2, 0.75, 0.2);
}

void LevelCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // An invalid variant means the cell has no level; such cells take the ordinary drawing path
    // untouched.
    const QVariant v = index.data(DataSourceTableModel::LevelRole);
    if (!v.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const CellLevel level = v.value<CellLevel>();
    // The selection's background, then the bar without text.
    QStyleOptionViewItem opt = option;
    // initStyleOption() fills in text and icon from the index, so both are cleared after it.
    // Cleared earlier, they would come back and show through around the bar.
    initStyleOption(&opt, index);
    opt.text.clear();
    opt.icon = QIcon();
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
    drawLevelBar(*painter, opt.rect, level, opt.palette.color(QPalette::Mid), opt.palette.color(QPalette::Base));
}

void LevelCellDelegate::drawLevelBar(QPainter& painter, const QRectF& cell, const CellLevel& level, const QColor& frame,
                                     const QColor& background)
{
    // Three units of padding on each side: a 106 by 26 cell gets a 100 by 20 bar. A cell no more
    // than 6 wide or high leaves no bar, and nothing is drawn.
    const QRectF bar = cell.adjusted(3, 3, -3, -3);
    if (bar.width() <= 0 || bar.height() <= 0)
        return;
    // The painter is shared with the other cells, so pen, brush and antialiasing are put back by
    // restore(). The early return above comes before save() and needs no restore.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(frame, 1));
    painter.setBrush(background);
    // The half-unit inset centres the one-unit pen inside the bar's edge, so the frame does not
    // spill outside it.
    painter.drawRoundedRect(bar.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    // The fill runs inside the frame, hence the 2 taken off. For a bar 100 wide, a fraction of 0.5
    // gives round(0.5 * 98) = 49, while 0.004 rounds to 0 and leaves the bar empty.
    const double filled = std::round(level.fraction() * (bar.width() - 2));
    if (filled > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fillColor(level.state()));
        painter.drawRect(QRectF(bar.left() + 1, bar.top() + 1, filled, bar.height() - 2));
    }
    painter.restore();
}

TableView::TableView(QWidget* parent) : QTableView(parent), m_model(new DataSourceTableModel(this))
{
    // The model must be set before selectionModel() is connected below, because setModel() gives
    // the view a new selection model. Setting another model later would leave that connection on
    // the old one.
    setModel(m_model);
    setItemDelegate(new LevelCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSortingEnabled(false); // the document sorts its records
    setEditTriggers(QAbstractItemView::NoEditTriggers | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        const QString id = m_model->columnIdentifier(logical);
        if (!id.isEmpty())
            emit headerClicked(id);
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TableView::onSelectionChanged);
    // Copies the model's column settings onto the header. A width of 0 or less leaves the section
    // as wide as it is. The call names QTableView::setColumnHidden because this class has its own
    // overload, which takes an identifier and changes the model instead.
    connect(m_model, &DataSourceTableModel::columnsChanged, this, [this] {
        const auto& cols = m_model->columns();
        for (int i = 0; i < cols.size(); ++i) {
            QTableView::setColumnHidden(i, cols[i].hidden);
            if (cols[i].width > 0)
                setColumnWidth(i, cols[i].width);
        }
        // The selected rows stay selected across every column, new ones included.
        applySelection(m_selected, m_lastSelected);
    });
}

void TableView::setDataSource(TableDataSource* source)
{
    // Selection changes caused by swapping the source are not the user's and must not reach
    // m_selected. The applySelection() call afterwards clears the selection and notifies once if
    // rows were selected before.
    ++m_silent;
    m_model->setDataSource(source);
    --m_silent;
    applySelection({}, -1);
}

void TableView::setColumns(const QList<TableColumn>& columns)
{
    // Copies are taken first because the columnsChanged handler may run applySelection() and
    // rewrite both members during the call. m_silent is a counter rather than a flag so that such
    // a nested call does not end the silence early.
    const QList<int> rows = m_selected;
    const int last = m_lastSelected;
    ++m_silent;
    m_model->setColumns(columns);
    --m_silent;
    applySelection(rows, last);
}

void TableView::addColumn(const TableColumn& column) { m_model->addColumn(column); }
bool TableView::removeColumn(const QString& identifier) { return m_model->removeColumn(identifier); }
bool TableView::moveColumn(const QString& identifier, int toIndex) { return m_model->moveColumn(identifier, toIndex); }

QStringList TableView::columnIdentifiers() const
{
    QStringList out;
    for (const auto& c : m_model->columns())
        out.append(c.identifier);
    return out;
}

QString TableView::columnIdentifier(int column) const { return m_model->columnIdentifier(column); }
int TableView::columnIndex(const QString& identifier) const { return m_model->columnIndex(identifier); }
void TableView::setColumnHidden(const QString& identifier, bool hidden) { m_model->setColumnHidden(identifier, hidden); }

void TableView::setSortIndicator(const QString& identifier, bool ascending)
{
    // An unknown or empty identifier gives a negative index, which hides the arrow. This only
    // draws the arrow: sorting is disabled in the view, so no rows are reordered.
    const int i = m_model->columnIndex(identifier);
    horizontalHeader()->setSortIndicatorShown(i >= 0);
    if (i >= 0)
        horizontalHeader()->setSortIndicator(i, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TableView::reloadData()
{
    // Rows are remembered by number, not by record. With rows 1 and 7 selected and 5 rows left
    // after the reload, row 1 stays selected, whatever record it now shows, and the change is
    // notified.
    const QList<int> rows = m_selected;
    const int last = m_lastSelected;
    ++m_silent;
    m_model->reload();
    --m_silent;
    // The rows that still exist stay selected.
    applySelection(rows, last);
}

QList<int> TableView::selectedRowIndexes() const { return m_selected; }
int TableView::selectedRow() const { return m_lastSelected; }
bool TableView::isRowSelected(int row) const { return m_selected.contains(row); }

void TableView::selectRowIndexes(const QList<int>& rows, bool extend)
{
    // With 8 rows, {1, 3} selected and `extend` set, asking for {5, 9} gives {1, 3, 5} with 5 as
    // the last row, since 9 is skipped. A row already selected is not added twice but still
    // becomes the last one.
    QList<int> wanted = extend ? m_selected : QList<int>();
    int last = extend ? m_lastSelected : -1;
    for (int r : rows) {
        if (r < 0 || r >= m_model->rowCount())
            continue;
        if (!wanted.contains(r))
            wanted.append(r);
        last = r;
    }
    // The selection model's select() does not enforce the view's mode, so the limit is kept here:
    // {2, 5} becomes {5}.
    if (selectionMode() == QAbstractItemView::SingleSelection && wanted.size() > 1)
        wanted = {last};
    applySelection(wanted, last);
}

void TableView::deselectRow(int row)
{
    QList<int> wanted = m_selected;
    wanted.removeAll(row);
    // Passing -1 when the last selected row goes makes applySelection() fall back to the highest
    // row that remains.
    applySelection(wanted, m_lastSelected == row ? -1 : m_lastSelected);
}

void TableView::deselectAll() { applySelection({}, -1); }

void TableView::scrollRowToVisible(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        scrollTo(m_model->index(row, 0));
}

void TableView::setAllowsMultipleSelection(bool allows)
{
    setSelectionMode(allows ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// Puts exactly `rows` into the selection model, then notifies once if the set changed.
void TableView::applySelection(const QList<int>& rowsIn, int lastRow)
{
    // Out-of-range rows and duplicates are dropped and the rest sorted, so m_selected can be
    // compared directly with modelSelectedRows(). With 6 rows, {4, 2, 2, 9} and last row 9 become
    // {2, 4} and last row 4.
    QList<int> rows;
    const int n = m_model->rowCount();
    for (int r : rowsIn)
        if (r >= 0 && r < n && !rows.contains(r))
            rows.append(r);
    std::sort(rows.begin(), rows.end());
    ++m_silent;
    // Without columns there is no index to select, so the selection model is left as it is. The
    // rows are still recorded below, and the columnsChanged handler applies them once columns
    // exist.
    if (m_model->columnCount() > 0) {
        // A selection model that holds these rows already is left alone: selecting them again
        // would end the Shift selection the user is extending from its anchor.
        const bool held = rows == modelSelectedRows()
            && std::all_of(rows.begin(), rows.end(), [this](int r) { return selectionModel()->isRowSelected(r, {}); });
        const int cur = rows.isEmpty() ? -1 : rows.contains(lastRow) ? lastRow : rows.last();
        if (!held) {
            // The program's selection: a Shift selection grows from its current row from now on.
            // The view's anchor goes with a reset (none left: it grows from the current row).
            if (selectionModel()->currentIndex().isValid())
                m_model->resetRows();
            QItemSelection sel;
            for (int r : rows)
                sel.select(m_model->index(r, 0), m_model->index(r, m_model->columnCount() - 1));
            selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        // NoUpdate moves the current row without touching the selection just made.
        if (cur >= 0 && selectionModel()->currentIndex().row() != cur)
            selectionModel()->setCurrentIndex(m_model->index(cur, 0), QItemSelectionModel::NoUpdate);
    }
    --m_silent;
    const int last = rows.contains(lastRow) ? lastRow : (rows.isEmpty() ? -1 : rows.last());
    // Both members are stored before the signal, so a slot that reads the selection sees the new
    // state and may itself select again. A change of the last row alone is not notified.
    const bool changed = rows != m_selected;
    m_selected = rows;
    m_lastSelected = last;
    if (changed)
        emit selectionDidChange();
}

// The rows of the selection model's ranges, ascending (a row counts even when a column added
// since is not in its range).
QList<int> TableView::modelSelectedRows() const
{
    // One mark per row makes overlapping ranges harmless and yields the rows already sorted.
    // Ranges reaching past the current row count are cut off.
    std::vector<bool> marked(size_t(qMax(0, m_model->rowCount())));
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int r = qMax(0, range.top()); r <= range.bottom() && size_t(r) < marked.size(); ++r)
            marked[size_t(r)] = true;
    QList<int> rows;
    for (size_t r = 0; r < marked.size(); ++r)
        if (marked[r])
            rows.append(int(r));
    return rows;
}

void TableView::onSelectionChanged()
{
    if (m_silent)
        return;
    // A user's change: read the rows from the selection model.
    const QList<int> rows = modelSelectedRows();
    // A current row that has just joined the selection becomes the last one. Otherwise the old
    // last row stays while it is still selected; failing that, the current row if selected, then
    // the highest row. From {2, 5} with last and current row 5, deselecting 5 leaves 2.
    int last = m_lastSelected;
    const QModelIndex cur = selectionModel()->currentIndex();
    if (cur.isValid() && rows.contains(cur.row()) && !m_selected.contains(cur.row()))
        last = cur.row();
    else if (!rows.contains(last))
        last = (cur.isValid() && rows.contains(cur.row())) ? cur.row() : (rows.isEmpty() ? -1 : rows.last());
    const bool changed = rows != m_selected;
    m_selected = rows;
    m_lastSelected = last;
    if (changed)
        emit selectionDidChange();
}

void TableView::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    QTableView::mousePressEvent(event);
}

void TableView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class finishes its selection work first, so slots of rowClicked() see the settled
    // selection.
    QTableView::mouseReleaseEvent(event);
    // The flag is set by a press, so the release that follows a double-click which opened an
    // editor does not signal a second click. Releasing any button clears it.
    if (m_pressed && event->button() == Qt::LeftButton) {
        const QModelIndex i = indexAt(event->position().toPoint());
        emit rowClicked(i.isValid() ? i.row() : -1);
    }
    m_pressed = false;
}

void TableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex i = indexAt(event->position().toPoint());
    // A double-click on an editable cell edits it; elsewhere it is the table's double action.
    if (i.isValid() && (m_model->flags(i) & Qt::ItemIsEditable)) {
        edit(i);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
    emit rowDoubleClicked(i.isValid() ? i.row() : -1);
}

// ---- moving rows by dragging them ---------------------------------------------------------------

void TableView::setRowMoveType(const QString& pasteboardType)
{
    m_rowMoveType = pasteboardType;
    const bool on = !pasteboardType.isEmpty();
    // The token is made once and survives turning the feature off and on. A UUID contains no
    // spaces, which the space-separated payload relies on.
    if (on && m_rowMoveToken.isEmpty())
        m_rowMoveToken = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    m_model->setRowsDraggable(on);
    setDragEnabled(on);
    setAcceptDrops(on);
    viewport()->setAcceptDrops(on);
    setDragDropMode(on ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    setDropIndicatorShown(false); // drawn here, between rows
}

QMimeData* TableView::rowMoveData(const QList<int>& rows) const
{
    auto* data = new QMimeData;
    // Token, then the row numbers: rows 2 and 5 give the token followed by " 2 5". The caller owns
    // the returned object; startDrag() hands it to the drag.
    QByteArray payload = m_rowMoveToken;
    for (int r : rows)
        payload += ' ' + QByteArray::number(r);
    data->setData(m_rowMoveType, payload);
    return data;
}

QList<int> TableView::rowsOfMoveData(const QMimeData* data) const
{
    if (m_rowMoveType.isEmpty() || !data || !data->hasFormat(m_rowMoveType))
        return {};
    const QList<QByteArray> parts = data->data(m_rowMoveType).split(' ');
    // A payload needs this table's token and at least one row. A single unreadable or out-of-range
    // number rejects the whole payload, so a drag begun before the table shrank may be refused.
    if (parts.size() < 2 || parts.first() != m_rowMoveToken)
        return {};
    QList<int> rows;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        bool ok = false;
        const int r = parts[i].toInt(&ok);
        if (!ok || r < 0 || r >= m_model->rowCount())
            return {};
        if (!rows.contains(r))
            rows.append(r);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

int TableView::dropRowAt(const QPoint& pos) const
{
    const QModelIndex i = indexAt(pos);
    if (!i.isValid())
        return m_model->rowCount();
    // For a row covering y 60 to 79 the centre is 69: a point at 69 means above this row, one at
    // 70 above the next.
    return pos.y() > visualRect(i).center().y() ? i.row() + 1 : i.row();
}

void TableView::startDrag(Qt::DropActions supportedActions)
{
    if (m_rowMoveType.isEmpty() || m_selected.isEmpty()) {
        QTableView::startDrag(supportedActions);
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(rowMoveData(m_selected));
    // The result of exec() is ignored and no row is removed here, unlike the base class, which
    // removes the dragged rows after a move. Reordering is left to whoever receives
    // rowsMoveRequested().
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void TableView::dragEnterEvent(QDragEnterEvent* event)
{
    if (rowsOfMoveData(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TableView::dragMoveEvent(QDragMoveEvent* event)
{
    if (rowsOfMoveData(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    m_dropRow = dropRowAt(event->position().toPoint());
    viewport()->update();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TableView::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_dropRow = -1;
    viewport()->update();
    event->accept();
}

void TableView::dropEvent(QDropEvent* event)
{
    // Clearing the indicator first also covers refused drops, which return early.
    m_dropRow = -1;
    viewport()->update();
    const QList<int> rows = rowsOfMoveData(event->mimeData());
    if (rows.isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // The drop row is counted with the dragged rows still in place. For rows 1 and 2 dropped above
    // row 5, a receiver that takes them out first has to insert them at 3.
    emit rowsMoveRequested(rows, dropRowAt(event->position().toPoint()));
}

void TableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (m_dropRow < 0)
        return;
    const int rows = m_model->rowCount();
    int y = 0;
    if (rows > 0) {
        // Above a row the line sits on its top edge; past the end it sits on the bottom edge of
        // the last row. With 5 rows, drop row 5 uses the bottom of row 4. An empty table shows it
        // at the top.
        const int row = qMin(m_dropRow, rows - 1);
        y = m_dropRow < rows ? rowViewportPosition(row) : rowViewportPosition(row) + rowHeight(row);
    }
    QPainter p(viewport());
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.drawLine(0, y, viewport()->width(), y);
}

} // namespace tav
