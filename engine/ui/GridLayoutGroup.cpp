/*
 * Measures and places children in equal cells. Both paths count the children and let ShapeFor turn
 * that count and the padded space into columns and rows, with Fits supplying the count along a
 * flexible axis. Measuring uses the group's current rectangle, whereas placing uses the size
 * passed in, so the two agree only when those sizes match.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace tw {

namespace {
// Rounds up for positive b, so a partly filled line still counts: 7 children in 3 columns give 9 /
// 3 = 3 rows.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}
float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

// Cells need one gap fewer than their number, so adding a gap to the length makes the division
// exact: length 320, cell 100 and gap 10 give 330 / 110 = 3. The 0.001 keeps rounding from losing
// a cell that just fits.
int GridLayoutGroup::Fits(float length, int axis) const {
    float cell = Along(cellSize, axis), gap = Along(spacing, axis);
    if (cell + gap <= 0) return 1;
    // Bounded before the conversion: a tiny cell would otherwise fit more cells than an int holds.
    double fits = std::floor((static_cast<double>(length) + gap + 0.001) / (static_cast<double>(cell) + gap));
    // Written as a negation so that NaN also gives 1.
    if (!(fits >= 1)) return 1;
    return fits > 1e6 ? 1000000 : static_cast<int>(fits);
}

// Both counts stay at least 1, so callers can divide by them. Capping by n avoids empty lines: 2
// children with a fixed count of 5 make 2 columns.
GridLayoutGroup::Shape GridLayoutGroup::ShapeFor(int n, Vector2 space) const {
    Shape s;
    int count = std::max(1, constraintCount);
    if (n <= 0) return s;
    if (constraint == GridConstraint::FixedColumnCount) {
        s.columns = std::min(count, n);
        s.rows = CeilDiv(n, s.columns);
    } else if (constraint == GridConstraint::FixedRowCount) {
        s.rows = std::min(count, n);
        s.columns = CeilDiv(n, s.rows);
    } else if (startAxis == GridAxis::Horizontal) {
        s.columns = std::min(Fits(space.x, 0), n);
        s.rows = CeilDiv(n, s.columns);
    } else {
        s.rows = std::min(Fits(space.y, 1), n);
        s.columns = CeilDiv(n, s.rows);
    }
    return s;
}

LayoutSizes GridLayoutGroup::LayoutSizesOn(int axis) const {
    int n = static_cast<int>(LayoutChildren().size());
    float cell = Along(cellSize, axis), gap = Along(spacing, axis);
    auto length = [&](int cells) { return PaddingTotal(axis) + cells * cell + std::max(0, cells - 1) * gap; };
    LayoutSizes s;
    if (n == 0) {
        s.min = s.preferred = PaddingTotal(axis);
        return s;
    }
    RectTransform* own = OwnRect();
    Rect r = own ? own->LocalRect() : Rect{};
    Shape shape = ShapeFor(n, {r.width - padding.Horizontal(), r.height - padding.Vertical()});
    bool fixed = constraint != GridConstraint::Flexible;
    bool flowsAlong = (startAxis == GridAxis::Horizontal) == (axis == 0);
    if (!fixed && flowsAlong) {
        // As wide (or high) as one cell at least, square-ish by preference.
        s.min = length(1);
        // Ten children prefer 4 cells along this axis, since the root of 10 rounds up.
        s.preferred = length(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))));
    } else {
        s.min = s.preferred = length(axis == 0 ? shape.columns : shape.rows);
    }
    return s;
}

void GridLayoutGroup::PlaceChildren(const std::vector<RectTransform*>& children, Vector2 size) {
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    Vector2 space{size.x - padding.Horizontal(), size.y - padding.Vertical()};
    Shape shape = ShapeFor(n, space);
    Vector2 step = cellSize + spacing;
    Vector2 block{shape.columns * cellSize.x + (shape.columns - 1) * spacing.x,
                  shape.rows * cellSize.y + (shape.rows - 1) * spacing.y};
    // A block larger than the space makes the difference negative, so alignment then shifts the
    // start backwards.
    float x0 = PaddingStart(0) + (space.x - block.x) * AlignmentOn(0);
    float y0 = PaddingStart(1) + (space.y - block.y) * AlignmentOn(1);
    bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int column = startAxis == GridAxis::Horizontal ? i % shape.columns : i / shape.rows;
        int row = startAxis == GridAxis::Horizontal ? i / shape.columns : i % shape.rows;
        // Mirroring the index keeps the fill order but starts at the opposite edge: in 3 columns,
        // column 0 becomes 2.
        if (fromRight) column = shape.columns - 1 - column;
        if (fromBottom) row = shape.rows - 1 - row;
        PlaceSized(*children[static_cast<size_t>(i)], {x0 + column * step.x, y0 + row * step.y}, cellSize);
    }
}

}  // namespace tw
