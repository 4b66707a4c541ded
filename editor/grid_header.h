#pragma once

#include <QHeaderView>

class TSortGrid;

// The grid's title row. A press and a release of the same button on the same
// title sorts by that column; a left drag that ends over another title moves
// the column; a press on the line between two titles starts a width drag and
// never sorts. A right click opens the grid's context menu after sorting.
// The sort column's title shows an arrow beside its text: up for ascending,
// down for descending.
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(TSortGrid& grid);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    void notePress(const QMouseEvent& event);
    bool onWidthHandle(int x) const;

    TSortGrid& grid_;
    Qt::MouseButton pressButton_ = Qt::NoButton;
    int pressSection_ = -1;
    bool pressOnHandle_ = false;
};
