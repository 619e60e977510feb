#pragma once
// Lays children out in cells of one size, filling rows (or columns) in sibling order from a start
// corner. Without a constraint as many cells fit across as the rectangle's width allows.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return cellSize; }
    void SetCellSize(Vector2 s) { Change(cellSize, s); }
    Vector2 Spacing() const { return spacing; }
    void SetSpacing(Vector2 s) { Change(spacing, s); }
    Corner StartCorner() const { return startCorner; }
    void SetStartCorner(Corner c) { Change(startCorner, c); }
    Axis StartAxis() const { return startAxis; }
    void SetStartAxis(Axis a) { Change(startAxis, a); }
    Constraint GetConstraint() const { return constraint; }
    void SetConstraint(Constraint c) { Change(constraint, c); }
    int ConstraintCount() const { return constraintCount; }
    void SetConstraintCount(int count) { Change(constraintCount, count < 1 ? 1 : count); }

    LayoutSizes SizesAlong(int axis) const override;
    void SetLayout() override;

private:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
};

} // namespace engine
