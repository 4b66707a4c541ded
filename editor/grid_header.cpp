#include "grid_header.h"

#include "TSortGrid.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>

namespace {

constexpr int kArrowWidth = 7;
constexpr int kArrowHeight = 4;
constexpr int kArrowGap = 3;

} // namespace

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

// The styles draw (or leave out) the sort arrow each in their own way; the
// grid always draws its own.
void GridHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    option->sortIndicator = QStyleOptionHeader::None;
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (logicalIndex != sortIndicatorSection() || !rect.isValid()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    const QString title = option.text;
    option.text.clear();
    // The style leaves the painter in a state in which later drawing is lost.
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();

    // The title, shortened where it would run into the arrow.
    QRect textRect = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    textRect.setRight(std::max(textRect.left(), rect.right() - kArrowWidth - 2 * kArrowGap));
    const QString shown = fontMetrics().elidedText(title, Qt::ElideRight, textRect.width());
    style()->drawItemText(painter, textRect, static_cast<int>(option.textAlignment), option.palette, isEnabled(),
                          shown, QPalette::ButtonText);

    const int textWidth = shown.isEmpty() ? 0 : fontMetrics().horizontalAdvance(shown) + kArrowGap;
    const int left = std::min(textRect.left() + textWidth, rect.right() - kArrowWidth - kArrowGap + 1);
    const int top = rect.center().y() - kArrowHeight / 2;
    QPolygon arrow;
    if (sortIndicatorOrder() == Qt::AscendingOrder) {
        arrow << QPoint(left, top + kArrowHeight) << QPoint(left + kArrowWidth, top + kArrowHeight)
              << QPoint(left + kArrowWidth / 2, top);
    } else {
        arrow << QPoint(left, top) << QPoint(left + kArrowWidth, top) << QPoint(left + kArrowWidth / 2, top + kArrowHeight);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(option.palette.buttonText());
    painter->drawPolygon(arrow);
    painter->restore();
}
