#pragma once
// GridLayoutGroup: children in a grid of equal cells (every child is made cellSize), `spacing`
// apart, filled from startCorner along startAxis: a row at a time (Horizontal) or a column at a
// time (Vertical). The number of columns (or rows) is fixed by the constraint or, when Flexible,
// as many as the space holds along the start axis. The grid as a block sits in the space by
// childAlignment.
#include <span>

#include "engine/ui/LayoutGroup.h"

namespace tw {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
inline constexpr const char* kGridCornerNames[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
constexpr std::span<const char* const> EnumNames(GridCorner) {
    return kGridCornerNames;
}
template <>
struct FieldCodec<GridCorner> : NamedEnumCodec<GridCorner> {};

enum class GridAxis { Horizontal, Vertical };
inline constexpr const char* kGridAxisNames[] = {"Horizontal", "Vertical"};
constexpr std::span<const char* const> EnumNames(GridAxis) {
    return kGridAxisNames;
}
template <>
struct FieldCodec<GridAxis> : NamedEnumCodec<GridAxis> {};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
inline constexpr const char* kGridConstraintNames[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
constexpr std::span<const char* const> EnumNames(GridConstraint) {
    return kGridConstraintNames;
}
template <>
struct FieldCodec<GridConstraint> : NamedEnumCodec<GridConstraint> {};

class GridLayoutGroup : public LayoutGroup {
public:
    static constexpr const char* kTypeName = "GridLayoutGroup";
    std::string TypeName() const override { return kTypeName; }

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;  // columns or rows; below 1 counts as 1

    LayoutSizes LayoutSizesOn(int axis) const override;

    static void Reflect(TypeBuilder<GridLayoutGroup>& t) {
        ReflectBase(t);
        t.Field("cellSize", &GridLayoutGroup::cellSize)
            .Field("spacing", &GridLayoutGroup::spacing)
            .Field("startCorner", &GridLayoutGroup::startCorner)
            .Field("startAxis", &GridLayoutGroup::startAxis)
            .Field("constraint", &GridLayoutGroup::constraint)
            .Field("constraintCount", &GridLayoutGroup::constraintCount);
    }

protected:
    void PlaceChildren(const std::vector<RectTransform*>& children, Vector2 size) override;

private:
    struct Shape {
        int columns = 1, rows = 1;
    };
    // Columns and rows for n children in a space of the given size.
    Shape ShapeFor(int n, Vector2 space) const;
    // How many cells fit along an axis of the given length (at least 1).
    int Fits(float length, int axis) const;
};

}  // namespace tw
