#pragma once

#include "tpack.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class TSortGrid;

// The grid's cells as a Qt model. Grid row 0 (the titles) is the horizontal
// header; grid rows 1.. are the model's rows 0.., so the title row stays fixed
// at the top while the entries scroll.
class SortGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SortGridModel(TSortGrid& grid) : grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    friend class TSortGrid;
    TSortGrid& grid_;
};

// A string grid in which every cell holds bytes, and every row an optional
// record (the row's TPack, owned by the grid). Row 0 holds the column titles.
// Sizes shrink and grow as a table: cells outside a smaller size are
// discarded, so they never show again when it grows later.
//
// A click on a title sorts the rows by that column; dragging a title moves
// the column with its data, except for the locked leading columns.
class TSortGrid : public QTableView {
    Q_OBJECT
public:
    explicit TSortGrid(QWidget* parent = nullptr);
    ~TSortGrid() override;

    int rowCount() const { return static_cast<int>(rows_.size()); }
    void setRowCount(int count);
    int colCount() const { return colCount_; }
    void setColCount(int count);

    const std::string& cell(int col, int row) const;
    void setCell(int col, int row, std::string text);

    // The record attached to a row's column-0 cell, or nullptr.
    TPack* object(int row) const;
    void setObject(int row, std::unique_ptr<TPack> record);
    std::unique_ptr<TPack> takeObject(int row);

    // The current cell in grid coordinates.
    int row() const { return row_; }
    int col() const { return col_; }
    // Moves the current cell there if onSelectCell accepts it.
    bool selectCell(int col, int row);

    int rowHeight() const { return rowHeight_; }
    void setRowHeights(int height);
    int colWidth(int col) const;
    void setColWidth(int col, int width);

    // Text size in pixels in the grid's font.
    int textWidth(const std::string& bytes) const;
    int textHeight(const QString& text) const;

    // Sorting. At start the sort column is 0, ascending.
    int sortColumn() const { return sortCol_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }
    // Makes col the sort column in that direction and, with two entry rows
    // or more, reorders the rows by its texts and fires onEndSort. The
    // current cell keeps its row number, then moves to col if allowed.
    void sortBy(int col, Qt::SortOrder order);
    // A click on col's title: the right button sorts descending; the others
    // turn an ascending sort column descending and sort anything else
    // ascending.
    void titleClicked(int col, Qt::MouseButton button);

    // Moves a whole row, record included, and fires onRowMoved.
    void moveRow(int from, int to);
    // Moves a column with its cells (title included) and width. Neither
    // position may be one of the locked leading columns; returns whether
    // the column moved. A real move fires onColumnMoved.
    bool moveColumn(int from, int to);
    int lockedColumns() const { return lockedCols_; }
    void setLockedColumns(int count) { lockedCols_ = count; }

    // The context menu, opened by a right click anywhere in the grid.
    void setPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    void openPopupMenu(const QPoint& globalPos);
    // A double click anywhere, titles included.
    void doubleClicked();

    // Groups many size and cell changes into one refresh of the view.
    class Batch {
    public:
        explicit Batch(TSortGrid& grid);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        TSortGrid& grid_;
    };

    // Events, as the owner sets them.
    std::function<bool(int col, int row)> onSelectCell;
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void(int col, int row)> onCellEdited;
    std::function<void(int col)> onEndSort;
    std::function<void(int from, int to)> onRowMoved;
    std::function<void(int from, int to)> onColumnMoved;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class SortGridModel;
    friend class GuardedSelectionModel;

    struct Row {
        std::vector<std::string> cells;
        std::unique_ptr<TPack> object;
    };

    bool acceptsCell(int col, int row) const;
    void syncCurrentFromView(const QModelIndex& current);
    void showCurrent();
    void applyColumnWidths();
    bool changeCellFromEditor(int col, int row, const QString& text);
    void reorderRows(int col, Qt::SortOrder order);
    void refreshAllCells();
    void showSortIndicator();
    void finishEditing();
    void followColumnWidth(int col, int width);

    std::vector<Row> rows_;
    int colCount_ = 0;
    int row_ = 1;
    int col_ = 0;
    int rowHeight_ = 0;
    std::vector<int> colWidths_;
    int batchDepth_ = 0;
    bool settingWidths_ = false;
    int sortCol_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    int lockedCols_ = 0;
    QMenu* popupMenu_ = nullptr;
    SortGridModel* model_ = nullptr;
    mutable std::vector<int> asciiAdvance_;
};
