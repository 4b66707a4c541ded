#include "grid_header.h"

#include "TSortGrid.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QStyle>

GridHeader::GridHeader(TSortGrid& grid) : QHeaderView(Qt::Horizontal, &grid), grid_(grid)
{
    // Clicks are ours: Qt's own click handling would flip the arrow by its
    // rules and only for the left button.
    setSectionsClickable(false);
    setSectionsMovable(true);
    setSortIndicatorShown(true);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setMinimumSectionSize(1);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void GridHeader::notePress(const QMouseEvent& event)
{
    const int x = event.position().toPoint().x();
    pressButton_ = event.button();
    pressSection_ = logicalIndexAt(x);
    pressOnHandle_ = onWidthHandle(x);
}

// The same grip zone in which QHeaderView starts a width drag: a few pixels
// either side of the line between two sections.
bool GridHeader::onWidthHandle(int x) const
{
    const int visual = visualIndexAt(x);
    if (visual < 0) {
        return false;
    }
    const int logical = logicalIndex(visual);
    const int start = sectionViewportPosition(logical);
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    const bool atLeft = visual > 0 && x < start + grip;
    const bool atRight = x > start + sectionSize(logical) - grip;
    return atLeft || atRight;
}

void GridHeader::mousePressEvent(QMouseEvent* event)
{
    notePress(*event);
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // A locked column cannot be picked up; the view's move of any other
    // column is checked and carried out by the grid (sectionMoved).
    const bool movable = sectionsMovable();
    if (pressSection_ >= 0 && pressSection_ < grid_.lockedColumns()) {
        setSectionsMovable(false);
    }
    QHeaderView::mousePressEvent(event);
    setSectionsMovable(movable);
}

void GridHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click: its release sorts once more.
    notePress(*event);
    event->accept();
    grid_.doubleClicked();
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const Qt::MouseButton button = event->button();
    // Taken before the view may move a column under the mouse.
    const int section = rect().contains(pos) ? logicalIndexAt(pos.x()) : -1;
    const bool sorts = button == pressButton_ && !pressOnHandle_ && section >= 0 && section == pressSection_;
    const bool wasPressed = button == pressButton_;
    pressButton_ = Qt::NoButton;
    if (button == Qt::LeftButton) {
        QHeaderView::mouseReleaseEvent(event);
    } else {
        event->accept();
    }
    if (sorts) {
        grid_.titleClicked(section, button);
    }
    if (button == Qt::RightButton && wasPressed) {
        grid_.openPopupMenu(event->globalPosition().toPoint());
    }
}

void GridHeader::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu opens on the right button's release, after its sort.
    event->accept();
}
