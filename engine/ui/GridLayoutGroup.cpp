/*
 * Lays children out in a grid of equal cells and reports the size such a grid wants. CellCounts
 * turns the constraint, or the current rectangle, into columns and rows. ApplyLayout trims those
 * to the cells in use, aligns that block in the padded rectangle and places each child by its
 * index. GetPreferredSize starts from the same counts but derives the growing axis of a flexible
 * grid from the number of children.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void GridLayoutGroup::Reflect(Reflector& r) {
    r.Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .EnumField("startCorner", &GridLayoutGroup::startCorner,
                   {{"UpperLeft", Corner::UpperLeft}, {"UpperRight", Corner::UpperRight},
                    {"LowerLeft", Corner::LowerLeft}, {"LowerRight", Corner::LowerRight}})
        .EnumField("startAxis", &GridLayoutGroup::startAxis,
                   {{"Horizontal", StartAxis::Horizontal}, {"Vertical", StartAxis::Vertical}})
        .EnumField("constraint", &GridLayoutGroup::constraint,
                   {{"Flexible", Constraint::Flexible}, {"FixedColumnCount", Constraint::FixedColumnCount},
                    {"FixedRowCount", Constraint::FixedRowCount}})
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace {
// Rounds up: 7 children in lines of 3 need 3 lines. Zero children give 0, as does a divisor below
// 1.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }
}  // namespace

// Both results are at least 1, even with no children, so callers can divide by them. `n` matters
// only for the fixed constraints; a flexible grid looks at the rectangle alone.
void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
    const int count = constraintCount < 1 ? 1 : constraintCount;
    const Rect rect = Self().GetRect();
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = count;
            rows = math::Max(1, CeilDiv(n, columns));
            return;
        case Constraint::FixedRowCount:
            rows = count;
            columns = math::Max(1, CeilDiv(n, rows));
            return;
        case Constraint::Flexible: break;
    }
    // As many as fit; the small epsilon keeps an exact fit from losing a cell to rounding.
    const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    // The last cell has no gap after it, so one spacing is added to the width before dividing:
    // width 320, no padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns. A step of
    // zero or less would break the division and yields one column.
    columns = stepX > 0.f ? static_cast<int>(std::floor((rect.width - static_cast<float>(padding.Horizontal()) + spacing.x + 0.001f) / stepX)) : 1;
    rows = stepY > 0.f ? static_cast<int>(std::floor((rect.height - static_cast<float>(padding.Vertical()) + spacing.y + 0.001f) / stepY)) : 1;
    columns = math::Max(1, columns);
    rows = math::Max(1, rows);
}

void GridLayoutGroup::ApplyLayout() {
    const auto& children = Children();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = 1, rows = 1;
    CellCounts(n, columns, rows);

    const bool horizontalFirst = startAxis == StartAxis::Horizontal;
    const int perLine = horizontalFirst ? columns : rows;
    int usedColumns, usedRows;
    if (horizontalFirst) {
        // Shrinks the block to the cells in use, so alignment ignores empty ones. With room for 4
        // columns and 5 rows, 6 children use 4 by 2, and 3 children use 3 by 1.
        usedColumns = math::Clamp(columns, 1, n);
        usedRows = math::Clamp(rows, 1, CeilDiv(n, perLine));
    } else {
        usedRows = math::Clamp(rows, 1, n);
        usedColumns = math::Clamp(columns, 1, CeilDiv(n, perLine));
    }
    const Vector2 required{static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x,
                           static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y};
    const Rect rect = Self().GetRect();
    // Padding plus a share of the spare width. In a width of 320 with padding 10 on both sides, a
    // block of 210 leaves 90; a fraction of 0.5 starts it at 10 + 45 = 55.
    const float startX = static_cast<float>(padding.left) +
                         (rect.width - required.x - static_cast<float>(padding.Horizontal())) * AnchorFractionX(childAlignment);
    // Measured downwards from the top edge, so y = 0 below is the top row.
    const float startY = static_cast<float>(padding.top) +
                         (rect.height - required.y - static_cast<float>(padding.Vertical())) * AnchorFractionFromTop(childAlignment);
    const bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        // Child 5 with 3 per line is at column 2, row 1 when filling rows, and at column 1, row 2
        // when filling columns.
        int x = horizontalFirst ? i % perLine : i / perLine;
        int y = horizontalFirst ? i / perLine : i % perLine;
        // Mirrors within the used block, not the whole rectangle: of 3 used columns, column 2
        // becomes 0.
        if (flipX) x = usedColumns - 1 - x;
        if (flipY) y = usedRows - 1 - y;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0, startX + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1, startY + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

Vector2 GridLayoutGroup::GetPreferredSize() const {
    const int n = static_cast<int>(Children().size());
    int columns = 1, rows = 1;
    CellCounts(n, columns, rows);
    if (constraint == Constraint::Flexible) {
        // Flexible grids grow along the axis they do not fill first.
        if (startAxis == StartAxis::Horizontal)
            rows = math::Max(1, CeilDiv(n, columns));
        else
            columns = math::Max(1, CeilDiv(n, rows));
    }
    // CellCounts never returns 0, so an empty grid is reduced to its padding here.
    if (n == 0) columns = rows = 0;
    auto span = [](int cells, float cell, float gap) {
        return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0.f;
    };
    return {static_cast<float>(padding.Horizontal()) + span(columns, cellSize.x, spacing.x),
            static_cast<float>(padding.Vertical()) + span(rows, cellSize.y, spacing.y)};
}

}  // namespace eng
