/*
 * A spreadsheet-like grid keeps its own rows of text cells: row 0 holds the column titles and
 * every later row may own a TPack record. SortGridModel shows this store to QTableView, shifting
 * rows by one so that model row r is grid row r + 1 and the titles feed the horizontal header.
 * GuardedSelectionModel asks acceptsCell, and through it the owner's onSelectCell, before the
 * current cell or the selection may move, and the cell editor writes back through
 * changeCellFromEditor. While a Batch is alive, changes emit no model signals; the outermost Batch
 * resets the model once and replays the column widths, sort indicator and current cell. Column
 * widths live in colWidths_, and settingWidths_ separates the grid's own resizes from widths
 * dragged by the user.
 */
#include "TSortGrid.h"

#include "grid_header.h"
#include "text_codec.h"

#include <QItemSelectionModel>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Out-of-range reads return a reference to this static string, so the reference stays valid after
// the call.
const std::string kNoText;
constexpr int kDefaultColWidth = 64;
constexpr int kCellInset = 2;

// Draws a cell's text at its left and top, 2 pixels in, without eliding.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only a selected cell gets a background fill; the text is drawn on one line, clipped instead
    // of elided, and no focus frame is drawn.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) {
            painter->fillRect(option.rect, option.palette.highlight());
        }
        painter->save();
        painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        painter->drawText(option.rect.adjusted(kCellInset, kCellInset, -kCellInset, -kCellInset),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data().toString());
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // QPointer turns null when the editor is destroyed, so editor() never returns a deleted
        // widget.
        editor_ = editor;
        return editor;
    }

    // The cell editor last opened, while it exists.
    QWidget* editor() const { return editor_; }

private:
    // Mutable because createEditor is a const override.
    mutable QPointer<QWidget> editor_;
};

} // namespace

// Lets the current cell move only where the grid's owner allows it.
class GuardedSelectionModel : public QItemSelectionModel {
public:
    GuardedSelectionModel(QAbstractItemModel* model, TSortGrid& grid) : QItemSelectionModel(model), grid_(grid) {}

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        // Model rows are grid rows minus one, so one is added before asking the grid; an invalid
        // index, which clears the current cell, is always let through.
        if (index.isValid() && !grid_.acceptsCell(index.column(), index.row() + 1)) {
            return;
        }
        QItemSelectionModel::setCurrentIndex(index, command);
    }

    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        QItemSelectionModel::select(QItemSelection(index, index), command);
    }

    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override
    {
        // A single refused cell rejects the whole selection; nothing is partly applied.
        for (const QModelIndex& index : selection.indexes()) {
            if (!grid_.acceptsCell(index.column(), index.row() + 1)) {
                return;
            }
        }
        QItemSelectionModel::select(selection, command);
    }

    // The grid itself places the current cell, also where a user may not.
    void placeCurrent(const QModelIndex& index)
    {
        // Calls the base class directly and so skips acceptsCell; showCurrent uses this.
        QItemSelectionModel::setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }

private:
    TSortGrid& grid_;
};

int SortGridModel::rowCount(const QModelIndex& parent) const
{
    // Grid row 0 is shown in the header, so a grid of 3 rows gives 2 model rows.
    return parent.isValid() ? 0 : std::max(0, grid_.rowCount() - 1);
}

int SortGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.colCount(); }

QVariant SortGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return displayText(grid_.cell(index.column(), index.row() + 1));
}

bool SortGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    // Returns false when the text is unchanged, so the view records no edit.
    return grid_.changeCellFromEditor(index.column(), index.row() + 1, value.toString());
}

QVariant SortGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= grid_.colCount()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return displayText(grid_.cell(section, 0));
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    }
    return {};
}

Qt::ItemFlags SortGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Cells that the owner refuses can still be selected by the view but cannot be edited.
    if (grid_.acceptsCell(index.column(), index.row() + 1)) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

TSortGrid::TSortGrid(QWidget* parent) : QTableView(parent)
{
    // An empty grid starts with the title row, one data row and five columns.
    rows_.resize(2);
    colCount_ = 5;
    for (Row& r : rows_) {
        r.cells.resize(static_cast<std::size_t>(colCount_));
    }
    colWidths_.assign(static_cast<std::size_t>(colCount_), kDefaultColWidth);

    model_ = new SortGridModel(*this);
    setModel(model_);
    auto* guarded = new GuardedSelectionModel(model_, *this);
    QItemSelectionModel* old = selectionModel();
    setSelectionModel(guarded);
    // setSelectionModel does not delete the previous model, so it is deleted here.
    delete old;

    setItemDelegate(new CellDelegate(this));
    setHorizontalHeader(new GridHeader(*this));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setGridStyle(Qt::SolidLine);
    setShowGrid(true);

    // Keeps col_ and row_ in step with every change of the view's current cell, including clicks
    // and arrow keys.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { syncCurrentFromView(current); });
    connect(this, &QTableView::clicked, this, [this] {
        if (onClick) {
            onClick();
        }
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int width) { followColumnWidth(col, width); });
    // The view only shows moves: it is put back at once and the data moves
    // instead, so that view and data always agree on the column order.
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        {
            // The blocker stops the move back from emitting sectionMoved again, which would undo
            // the data move.
            const QSignalBlocker quiet(horizontalHeader());
            horizontalHeader()->moveSection(to, from);
        }
        moveColumn(from, to);
    });
    applyColumnWidths();
    showSortIndicator();
    showCurrent();
}

TSortGrid::~TSortGrid() = default;

bool TSortGrid::acceptsCell(int col, int row) const
{
    // Row 0 and any position outside the grid are refused; with no onSelectCell callback, every
    // data cell is accepted.
    if (col < 0 || col >= colCount_ || row < 1 || row >= rowCount()) {
        return false;
    }
    return !onSelectCell || onSelectCell(col, row);
}

void TSortGrid::syncCurrentFromView(const QModelIndex& current)
{
    // An invalid current index, for example during a model reset, leaves the stored position as it
    // was.
    if (current.isValid()) {
        col_ = current.column();
        row_ = current.row() + 1;
    }
}

void TSortGrid::showCurrent()
{
    // Inside a Batch the view is not updated; the Batch destructor calls this again at the end.
    if (batchDepth_ > 0) {
        return;
    }
    // The constructor installed a GuardedSelectionModel, so this cast matches the real type.
    auto* guarded = static_cast<GuardedSelectionModel*>(selectionModel());
    // With no data rows the index is invalid and the view keeps no current cell.
    QModelIndex index = model_->index(row_ - 1, col_);
    if (index.isValid()) {
        guarded->placeCurrent(index);
    }
}

bool TSortGrid::selectCell(int col, int row)
{
    if (!acceptsCell(col, row)) {
        return false;
    }
    col_ = col;
    row_ = row;
    showCurrent();
    return true;
}

void TSortGrid::setRowCount(int count)
{
    // At least the title row always remains.
    count = std::max(count, 1);
    const int old = rowCount();
    if (count == old) {
        return;
    }
    const bool live = batchDepth_ == 0;
    if (count > old) {
        if (live) {
            // Grid rows old to count-1 become model rows old-1 to count-2; going from 1 to 4 grid
            // rows inserts model rows 0 to 2.
            model_->beginInsertRows({}, old - 1, count - 2);
        }
        rows_.resize(static_cast<std::size_t>(count));
        for (std::size_t r = static_cast<std::size_t>(old); r < rows_.size(); ++r) {
            rows_[r].cells.resize(static_cast<std::size_t>(colCount_));
        }
        if (live) {
            model_->endInsertRows();
        }
    } else {
        if (live) {
            model_->beginRemoveRows({}, count - 1, old - 2);
        }
        rows_.resize(static_cast<std::size_t>(count));
        if (live) {
            model_->endRemoveRows();
        }
    }
    // row_ is kept within 1 to count-1, and stays at least 1 when only the title row remains
    // (count 1 gives 1).
    row_ = std::clamp(row_, 1, std::max(1, count - 1));
    showCurrent();
}

void TSortGrid::setColCount(int count)
{
    count = std::max(count, 1);
    const int old = colCount_;
    if (count == old) {
        return;
    }
    const bool live = batchDepth_ == 0;
    // Header resizes caused by the column change must not be recorded as widths dragged by the
    // user.
    const QScopedValueRollback guard(settingWidths_, true);
    if (live) {
        if (count > old) {
            model_->beginInsertColumns({}, old, count - 1);
        } else {
            model_->beginRemoveColumns({}, count, old - 1);
        }
    }
    colCount_ = count;
    for (Row& r : rows_) {
        r.cells.resize(static_cast<std::size_t>(count));
    }
    // Added columns start at 64 pixels; columns that survive keep their widths.
    colWidths_.resize(static_cast<std::size_t>(count), kDefaultColWidth);
    if (live) {
        if (count > old) {
            model_->endInsertColumns();
        } else {
            model_->endRemoveColumns();
        }
        applyColumnWidths();
        showSortIndicator();
    }
    col_ = std::min(col_, count - 1);
}

const std::string& TSortGrid::cell(int col, int row) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= colCount_) {
        return kNoText;
    }
    return rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)];
}

void TSortGrid::setCell(int col, int row, std::string text)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= colCount_) {
        return;
    }
    std::string& target = rows_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)];
    // Writing the same text again emits no signal and causes no repaint.
    if (target == text) {
        return;
    }
    target = std::move(text);
    if (batchDepth_ > 0) {
        return;
    }
    // Row 0 is the header, so a title change is reported as header data.
    if (row == 0) {
        model_->headerDataChanged(Qt::Horizontal, col, col);
    } else {
        QModelIndex index = model_->index(row - 1, col);
        model_->dataChanged(index, index);
    }
}

bool TSortGrid::changeCellFromEditor(int col, int row, const QString& text)
{
    QString oneLine = text;
    // Carriage returns and line feeds become spaces, so a cell always holds a single line.
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // An unchanged text keeps its bytes, whatever encoding they were in.
    if (oneLine == displayText(cell(col, row))) {
        return false;
    }
    // The display text is turned back into the stored byte form before it is written.
    setCell(col, row, storedText(oneLine));
    if (onCellEdited) {
        onCellEdited(col, row);
    }
    return true;
}

TPack* TSortGrid::object(int row) const
{
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    return rows_[static_cast<std::size_t>(row)].object.get();
}

void TSortGrid::setObject(int row, std::unique_ptr<TPack> record)
{
    if (row >= 0 && row < rowCount()) {
        // A record given for a row outside the grid is destroyed when this function returns.
        rows_[static_cast<std::size_t>(row)].object = std::move(record);
    }
}

std::unique_ptr<TPack> TSortGrid::takeObject(int row)
{
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    // The row's pointer is left null, and the caller now owns the record.
    return std::move(rows_[static_cast<std::size_t>(row)].object);
}

void TSortGrid::setRowHeights(int height)
{
    rowHeight_ = height;
    verticalHeader()->setDefaultSectionSize(height);
    // The title row uses the same height as the data rows.
    horizontalHeader()->setFixedHeight(height);
}

int TSortGrid::colWidth(int col) const
{
    if (col < 0 || col >= colCount_) {
        return 0;
    }
    return colWidths_[static_cast<std::size_t>(col)];
}

void TSortGrid::setColWidth(int col, int width)
{
    if (col < 0 || col >= colCount_) {
        return;
    }
    colWidths_[static_cast<std::size_t>(col)] = width;
    if (batchDepth_ == 0) {
        horizontalHeader()->resizeSection(col, width);
    }
}

// A width the user dragged; the grid's own settings are already known.
void TSortGrid::followColumnWidth(int col, int width)
{
    // Only widths dragged by the user are stored; while settingWidths_ is set, the grid is
    // applying its own values.
    if (!settingWidths_ && col >= 0 && col < colCount_) {
        colWidths_[static_cast<std::size_t>(col)] = width;
    }
}

void TSortGrid::applyColumnWidths()
{
    const QScopedValueRollback guard(settingWidths_, true);
    for (int c = 0; c < colCount_; ++c) {
        horizontalHeader()->resizeSection(c, colWidths_[static_cast<std::size_t>(c)]);
    }
}

int TSortGrid::textWidth(const std::string& bytes) const
{
    // Fitting a grid of a hundred thousand rows measures every cell: plain
    // ASCII is summed from cached advances, everything else measured whole.
    if (asciiAdvance_.empty()) {
        // The advances are measured once, with the font in use at the first call, and reused
        // afterwards.
        asciiAdvance_.resize(128);
        QFontMetrics metrics(font());
        for (int c = 0; c < 128; ++c) {
            asciiAdvance_[static_cast<std::size_t>(c)] = metrics.horizontalAdvance(QChar(c));
        }
    }
    int width = 0;
    for (char b : bytes) {
        auto c = static_cast<unsigned char>(b);
        if (c >= 128) {
            // The first byte at 128 or above stops the sum and measures the whole decoded text;
            // for "abc" the result is the sum of the advances of a, b and c.
            return QFontMetrics(font()).horizontalAdvance(displayText(bytes));
        }
        width += asciiAdvance_[c];
    }
    return width;
}

int TSortGrid::textHeight(const QString& text) const
{
    QFontMetrics metrics(font());
    // An empty text still takes one line's height; other text takes the bounding height when that
    // is taller.
    return text.isEmpty() ? metrics.height() : std::max(metrics.height(), metrics.boundingRect(text).height());
}

TSortGrid::Batch::Batch(TSortGrid& grid) : grid_(grid)
{
    // Only the outermost Batch begins the reset; nested ones only raise the depth.
    if (grid_.batchDepth_++ == 0) {
        grid_.model_->beginResetModel();
    }
}

TSortGrid::Batch::~Batch()
{
    if (--grid_.batchDepth_ == 0) {
        // The reset makes the header resize its sections, which must not overwrite the stored
        // widths.
        const QScopedValueRollback guard(grid_.settingWidths_, true);
        // The view rereads all rows and columns once, which replaces the insert and remove signals
        // that the batch skipped.
        grid_.model_->endResetModel();
        grid_.applyColumnWidths();
        grid_.showSortIndicator();
        grid_.showCurrent();
    }
}

void TSortGrid::showSortIndicator()
{
    horizontalHeader()->setSortIndicator(sortCol_, sortOrder_);
}

// Commits and closes an open cell editor before rows or columns move under it.
void TSortGrid::finishEditing()
{
    if (state() != QAbstractItemView::EditingState) {
        return;
    }
    // The delegate is the CellDelegate set in the constructor; a null editor means it has already
    // been destroyed.
    if (QWidget* editor = static_cast<CellDelegate*>(itemDelegate())->editor()) {
        // Committing goes through setData into changeCellFromEditor, so the edit is stored before
        // the editor closes.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TSortGrid::openPopupMenu(const QPoint& globalPos)
{
    if (popupMenu_ != nullptr) {
        popupMenu_->popup(globalPos);
    }
}

void TSortGrid::doubleClicked()
{
    if (onDblClick) {
        onDblClick();
    }
}

void TSortGrid::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // An Enter that arrives while an editor is open is consumed here and not handled again by the
    // view.
    if (enter && state() == QAbstractItemView::EditingState) {
        // The editor's own Enter, passed on after it closed the editor.
        event->accept();
        return;
    }
    // Enter opens the editor on the current cell; edit returns false for a cell that cannot be
    // edited, and the key then goes to the view.
    if (enter && edit(currentIndex(), QAbstractItemView::EditKeyPressed, event)) {
        return;
    }
    // Backspace starts editing the way a typed key does, but only when no editor is open.
    if (event->key() == Qt::Key_Backspace && state() != QAbstractItemView::EditingState &&
        edit(currentIndex(), QAbstractItemView::AnyKeyPressed, event)) {
        return;
    }
    QTableView::keyPressEvent(event);
}

// The right button leaves the current cell alone; it only opens the menu.
void TSortGrid::mousePressEvent(QMouseEvent* event)
{
    // Swallowing the right-button press keeps the current cell and selection; the context menu
    // arrives as its own event.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void TSortGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void TSortGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // The view handles the double click first, and the owner's callback runs only for the left
    // button.
    if (event->button() == Qt::LeftButton) {
        doubleClicked();
    }
}

void TSortGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // With no menu set nothing is shown, but the event is still accepted.
    openPopupMenu(event->globalPos());
    event->accept();
}
