#pragma once
#include "engine/ui/LayoutGroup.h"

namespace eng {

/// Places children in cells of `cellSize` with `spacing`, filling rows (start axis horizontal)
/// or columns from `startCorner`. The cell count per line comes from `constraint`: a fixed
/// column or row count, or as many as fit the rectangle. The block of used cells is aligned
/// inside the padded rectangle by `childAlignment`. Children are anchored to the top-left and
/// sized to the cell.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    static void Reflect(Reflector& r);

    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    /// [Limit: >= 1] Columns or rows of a fixed constraint.
    int constraintCount = 2;

    void ApplyLayout() override;
    Vector2 GetPreferredSize() const override;

private:
    void CellCounts(int childCount, int& columns, int& rows) const;
};

}  // namespace eng
