/*
 * Puts a Qt table model in front of a data source that answers by row number and column
 * identifier. The model stores the columns but no cell values: data() turns a column index into
 * its identifier and asks the source on the spot, and edits go back through setData(). The source
 * sends no signals, so reload() or resetRows() has to be called after it changes; m_rowsShown, the
 * row count last announced, decides between an in-place refresh and a reset.
 */
#include "platform/documents/TableDataSource.h"

#include <algorithm>
#include <cmath>

namespace tav {

TableDataSource::~TableDataSource() = default;
QColor TableDataSource::cellTextColor(int, const QString&) const { return {}; }
QColor TableDataSource::cellBackgroundColor(int, const QString&) const { return {}; }
std::optional<QFont> TableDataSource::cellFont(int, const QString&) const { return std::nullopt; }
QVariant TableDataSource::cellDecoration(int, const QString&) const { return {}; }
std::optional<Qt::Alignment> TableDataSource::cellAlignment(int, const QString&) const { return std::nullopt; }
bool TableDataSource::setCellValue(int, const QString&, const QVariant&) { return false; }
std::optional<CellLevel> TableDataSource::cellLevel(int, const QString&) const { return std::nullopt; }

// The order of the two thresholds sets the direction. With warning 70 and critical 90, a value of
// 75 is Warning and 90 is Critical; with warning 50 and critical 20, 35 is Warning and 20 is
// Critical.
CellLevel::State CellLevel::state() const
{
    // Without this test equal thresholds would fall into the low-is-bad branch, and a default
    // CellLevel would be Critical, as 0 <= 0.
    if (warning == critical || std::isnan(value))
        return State::Normal;
    if (critical > warning)
        return value >= critical ? State::Critical : value >= warning ? State::Warning : State::Normal;
    return value <= critical ? State::Critical : value <= warning ? State::Warning : State::Normal;
}

double CellLevel::fraction() const
{
    // Written as a negation so that a NaN bound is caught as well as an empty or reversed range,
    // which would divide by zero or flip the bar. In 0..200 a value of 25 gives 0.125, and 250 is
    // clamped to 1.
    if (!(maximum > minimum) || std::isnan(value))
        return 0;
    return std::clamp((value - minimum) / (maximum - minimum), 0.0, 1.0);
}

DataSourceTableModel::DataSourceTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// The source is held as a plain pointer: it has to outlive the model or be replaced, by null if
// need be, before it goes.
void DataSourceTableModel::setDataSource(TableDataSource* source)
{
    beginResetModel();
    m_source = source;
    endResetModel();
    m_rowsShown = rowCount();
}

void DataSourceTableModel::setColumns(const QList<TableColumn>& columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
    m_rowsShown = rowCount();
    emit columnsChanged();
}

void DataSourceTableModel::addColumn(const TableColumn& column)
{
    // The new column's index is the old size. Identifiers need to be unique, because columnIndex()
    // stops at the first match.
    const int n = int(m_columns.size());
    beginInsertColumns({}, n, n);
    m_columns.append(column);
    endInsertColumns();
    emit columnsChanged();
}

bool DataSourceTableModel::removeColumn(const QString& identifier)
{
    const int i = columnIndex(identifier);
    if (i < 0)
        return false;
    beginRemoveColumns({}, i, i);
    m_columns.removeAt(i);
    endRemoveColumns();
    emit columnsChanged();
    return true;
}

bool DataSourceTableModel::moveColumn(const QString& identifier, int toIndex)
{
    const int from = columnIndex(identifier);
    const int n = int(m_columns.size());
    if (from < 0 || toIndex < 0 || toIndex >= n)
        return false;
    // beginMoveColumns() refuses a move onto the same place, so this case must not reach the
    // begin/end pair.
    if (from == toIndex)
        return true;
    // beginMoveColumns takes the destination before which the column lands.
    const int dest = toIndex > from ? toIndex + 1 : toIndex;
    // Going from 1 to 3 the destination is 4, from 3 to 1 it is 1; QList::move() takes the final
    // index in both cases.
    beginMoveColumns({}, from, from, {}, dest);
    m_columns.move(from, toIndex);
    endMoveColumns();
    emit columnsChanged();
    return true;
}

int DataSourceTableModel::columnIndex(const QString& identifier) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].identifier == identifier)
            return i;
    return -1;
}

QString DataSourceTableModel::columnIdentifier(int column) const
{
    return (column >= 0 && column < m_columns.size()) ? m_columns[column].identifier : QString();
}

void DataSourceTableModel::setColumnTitle(const QString& identifier, const QString& title)
{
    const int i = columnIndex(identifier);
    if (i < 0)
        return;
    m_columns[i].title = title;
    emit headerDataChanged(Qt::Horizontal, i, i);
}

void DataSourceTableModel::setColumnHidden(const QString& identifier, bool hidden)
{
    const int i = columnIndex(identifier);
    if (i < 0 || m_columns[i].hidden == hidden)
        return;
    m_columns[i].hidden = hidden;
    emit columnsChanged();
}

void DataSourceTableModel::reload()
{
    // The same rows: their cells change in place, so that views keep their current index and
    // the anchor of a Shift selection. Other rows: a reset.
    const int n = rowCount();
    // Counts are all that is compared, so rows replaced by as many others also take the in-place
    // path.
    if (n == m_rowsShown) {
        if (n > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(n - 1, columnCount() - 1));
        return;
    }
    resetRows();
}

void DataSourceTableModel::resetRows()
{
    beginResetModel();
    endResetModel();
    m_rowsShown = rowCount();
}

int DataSourceTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_source)
        return 0;
    return qMax(0, m_source->numberOfRows());
}

int DataSourceTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSourceTableModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against the source's present count: if it has shrunk from 10 rows to 8
    // before reload() runs, a view still asking for row 9 gets an empty value and the source is
    // not called.
    if (!m_source || !index.isValid() || index.row() >= rowCount() || index.column() >= m_columns.size())
        return {};
    const QString& col = m_columns[index.column()].identifier;
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_source->cellValue(row, col);
    case Qt::ForegroundRole: {
        const QColor c = m_source->cellTextColor(row, col);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::BackgroundRole: {
        const QColor c = m_source->cellBackgroundColor(row, col);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::FontRole: {
        const auto f = m_source->cellFont(row, col);
        return f ? QVariant(*f) : QVariant();
    }
    case Qt::DecorationRole:
        return m_source->cellDecoration(row, col);
    case Qt::TextAlignmentRole: {
        const auto a = m_source->cellAlignment(row, col);
        return a ? QVariant(int(*a)) : QVariant();
    }
    case LevelRole: {
        const auto l = m_source->cellLevel(row, col);
        return l ? QVariant::fromValue(*l) : QVariant();
    }
    default:
        return {};
    }
}

QVariant DataSourceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole)
            return m_columns[section].title;
        return {};
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

Qt::ItemFlags DataSourceTableModel::flags(const QModelIndex& index) const
{
    // Editable here depends on the column alone; the source can still refuse a given cell in
    // setData().
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < m_columns.size() && m_columns[index.column()].editable)
        f |= Qt::ItemIsEditable;
    if (index.isValid() && m_rowsDraggable)
        f |= Qt::ItemIsDragEnabled;
    return f;
}

bool DataSourceTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_source || role != Qt::EditRole || !index.isValid() || index.column() >= m_columns.size()
        || index.row() >= rowCount())
        return false;
    if (!m_source->setCellValue(index.row(), m_columns[index.column()].identifier, value))
        return false;
    // The whole row is announced, so that cells the source works out from the edited one are read
    // again too.
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount() - 1));
    return true;
}

} // namespace tav
