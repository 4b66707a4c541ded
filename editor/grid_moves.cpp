// Reordering the grid: sorting the rows by a column, and moving whole rows
// and columns with everything they hold.
#include "TSortGrid.h"

#include "sort_order.h"

#include <QGuiApplication>

#include <algorithm>
#include <string_view>

namespace {

// Where an index ends up when the item at from moves to to.
int movedIndex(int index, int from, int to)
{
    if (index == from) {
        return to;
    }
    if (from < index && index <= to) {
        return index - 1;
    }
    if (to <= index && index < from) {
        return index + 1;
    }
    return index;
}

template <typename T> void moveItem(std::vector<T>& items, int from, int to)
{
    auto first = items.begin();
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else if (to < from) {
        std::rotate(first + to, first + from, first + from + 1);
    }
}

// Shows the wait cursor for as long as it lives.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

void TSortGrid::titleClicked(int col, Qt::MouseButton button)
{
    Qt::SortOrder order = Qt::AscendingOrder;
    if (button == Qt::RightButton || (col == sortCol_ && sortOrder_ == Qt::AscendingOrder)) {
        order = Qt::DescendingOrder;
    }
    sortBy(col, order);
}

void TSortGrid::sortBy(int col, Qt::SortOrder order)
{
    if (col < 0 || col >= colCount_) {
        return;
    }
    sortCol_ = col;
    sortOrder_ = order;
    showSortIndicator();
    if (rowCount() < 3) {
        return;
    }
    // An open editor writes into its row number, which may hold another
    // entry after the sort: its text goes to its own entry first.
    finishEditing();
    {
        const BusyCursor busy;
        reorderRows(col, order);
    }
    if (onEndSort) {
        onEndSort(col);
    }
    selectCell(col, row_);
}

// One layout change for the whole sort, not a signal per row: the view's
// current cell is left on its row number, as it should be.
void TSortGrid::reorderRows(int col, Qt::SortOrder order)
{
    std::vector<std::string_view> texts;
    texts.reserve(rows_.size() - 1);
    for (std::size_t r = 1; r < rows_.size(); ++r) {
        texts.emplace_back(rows_[r].cells[static_cast<std::size_t>(col)]);
    }
    const std::vector<std::size_t> sorted = stableSortOrder(texts, order == Qt::AscendingOrder);

    model_->layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Row> reordered;
    reordered.reserve(rows_.size());
    reordered.push_back(std::move(rows_[0]));
    for (std::size_t position : sorted) {
        reordered.push_back(std::move(rows_[position + 1]));
    }
    rows_ = std::move(reordered);
    model_->layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TSortGrid::moveRow(int from, int to)
{
    if (from < 1 || to < 1 || from >= rowCount() || to >= rowCount() || from == to) {
        return;
    }
    finishEditing();
    model_->layoutAboutToBeChanged();
    moveItem(rows_, from, to);
    model_->layoutChanged();
    if (onRowMoved) {
        onRowMoved(from, to);
    }
}

bool TSortGrid::moveColumn(int from, int to)
{
    if (from < lockedCols_ || to < lockedCols_ || from >= colCount_ || to >= colCount_) {
        return false;
    }
    if (from == to) {
        return true;
    }
    finishEditing();
    for (Row& r : rows_) {
        moveItem(r.cells, from, to);
    }
    moveItem(colWidths_, from, to);
    col_ = movedIndex(col_, from, to);
    sortCol_ = movedIndex(sortCol_, from, to);
    refreshAllCells();
    applyColumnWidths();
    showSortIndicator();
    showCurrent();
    if (onColumnMoved) {
        onColumnMoved(from, to);
    }
    return true;
}

void TSortGrid::refreshAllCells()
{
    model_->headerDataChanged(Qt::Horizontal, 0, colCount_ - 1);
    if (rowCount() > 1) {
        model_->dataChanged(model_->index(0, 0), model_->index(rowCount() - 2, colCount_ - 1));
    }
}
