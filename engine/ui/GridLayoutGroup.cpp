/*
 * Turns a child count and one cell size into a grid. SizesAlong tells how much room the grid asks
 * for, while SetLayout works out columns and rows afresh from the actual rectangle and then places
 * each child by its index. Without a constraint the height asked for depends on the current width,
 * so the width must be settled before the vertical sizes are read.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {
// Rounds up: 7 children in rows of 3 give (7 + 3 - 1) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}
} // namespace

LayoutSizes GridLayoutGroup::SizesAlong(int axis) const {
    int count = static_cast<int>(RectChildren().size());
    LayoutSizes s;
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = constraintCount;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, constraintCount);
        } else {
            // Prefers a roughly square grid, such as 4 columns for 10 children, while the minimum
            // stays at one column.
            preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<float>(count)));
        }
        float padding = static_cast<float>(Padding().Horizontal());
        // Each cell is counted with a gap after it, then the last gap is taken off: 3 cells of 100
        // with spacing 10 need 330 - 10 = 320 plus padding.
        s.min = padding + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x;
        s.preferred = padding + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x;
        return s;
    }
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(count, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = constraintCount;
    } else {
        float width = GetRectTransform()->Rect().width;
        // The extra spacing makes up for the gap the last column lacks, and 0.001 keeps an exact
        // fit from rounding down: 320 of inner width gives (320 + 10) / 110 = 3 columns.
        int columns = std::max(
            1, Mathf::FloorToInt((width - static_cast<float>(Padding().Horizontal()) + spacing.x + 0.001f) /
                                 (cellSize.x + spacing.x)));
        rows = CeilDiv(count, columns);
    }
    s.min = s.preferred = static_cast<float>(Padding().Vertical()) +
                          (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    return s;
}

void GridLayoutGroup::SetLayout() {
    auto children = RectChildren();
    int count = static_cast<int>(children.size());
    engine::Rect rect = GetRectTransform()->Rect();

    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = constraintCount;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = constraintCount;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        auto fit = [](float room, float cell, float gap) {
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, Mathf::FloorToInt((room + gap + 0.001f) / (cell + gap)));
        };
        cellsX = fit(rect.width - static_cast<float>(Padding().Horizontal()), cellSize.x, spacing.x);
        cellsY = fit(rect.height - static_cast<float>(Padding().Vertical()), cellSize.y, spacing.y);
    }

    // The order of Corner matters here: the remainder is 1 for the right-hand corners and the
    // quotient is 1 for the lower ones.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Cells that fit but would stay empty are left out, so alignment works on the occupied
        // block: 2 children in a row with room for 5 count as 2 columns.
        actualX = Mathf::Clamp(cellsX, 1, std::max(count, 1));
        actualY = Mathf::Clamp(cellsY, 1, std::max(CeilDiv(count, perMainAxis), 1));
    } else {
        perMainAxis = cellsY;
        actualY = Mathf::Clamp(cellsY, 1, std::max(count, 1));
        actualX = Mathf::Clamp(cellsX, 1, std::max(CeilDiv(count, perMainAxis), 1));
    }
    Vector2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                     static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};

    for (int i = 0; i < count; ++i) {
        int x = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors the index for a right-hand start: with 3 columns, column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

} // namespace engine
