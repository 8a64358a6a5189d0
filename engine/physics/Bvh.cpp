/*
 * Builds and refits a flat tree of boxes over item bounds. Build numbers the items, and BuildRange
 * reorders those numbers in place as it splits them, so that a leaf is just a range of _items. A
 * node is appended before its children, which gives a child a larger index than its parent, and
 * Refit relies on that order. The bounds given to Refit must match those of the last Build in
 * count and order.
 */
#include "engine/physics/Bvh.h"

#include <algorithm>

namespace tw {

namespace {
constexpr int32_t kLeafSize = 4;

float Axis(Vector3 v, int a) {
    return a == 0 ? v.x : (a == 1 ? v.y : v.z);
}
}  // namespace

void Bvh::Build(const std::vector<Bounds>& bounds) {
    _nodes.clear();
    _items.resize(bounds.size());
    for (size_t i = 0; i < bounds.size(); ++i) _items[i] = static_cast<int32_t>(i);
    if (bounds.empty()) return;
    _nodes.reserve(2 * bounds.size() / kLeafSize + 2);
    BuildRange(bounds, 0, static_cast<int32_t>(bounds.size()));
}

int32_t Bvh::BuildRange(const std::vector<Bounds>& bounds, int32_t first, int32_t count) {
    int32_t index = static_cast<int32_t>(_nodes.size());
    _nodes.push_back({});
    Bounds box = Bounds::Empty(), centres = Bounds::Empty();
    for (int32_t i = first; i < first + count; ++i) {
        box.Encapsulate(bounds[_items[i]]);
        centres.Encapsulate(bounds[_items[i]].Center());
    }
    _nodes[index].bounds = box;
    if (count <= kLeafSize) {
        _nodes[index].first = first;
        _nodes[index].count = count;
        return index;
    }
    // Median split on the widest axis of the centres: balanced, so the depth stays near log2(n).
    Vector3 extent = centres.max - centres.min;
    int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    int32_t half = count / 2;
    // Only the two halves matter, not the order inside them, so a full sort is not needed.
    // Splitting by count ends even when all centres coincide: 10 items give 5 and 5, then leaves
    // of 2 and 3.
    std::nth_element(_items.begin() + first, _items.begin() + first + half, _items.begin() + first + count,
                     [&](int32_t a, int32_t b) {
                         return Axis(bounds[a].Center(), axis) < Axis(bounds[b].Center(), axis);
                     });
    int32_t left = BuildRange(bounds, first, half);
    int32_t right = BuildRange(bounds, first + half, count - half);
    // The node is looked up by index again because the recursive calls append to _nodes and may
    // move it.
    _nodes[index].left = left;
    _nodes[index].right = right;
    return index;
}

void Bvh::Refit(const std::vector<Bounds>& bounds) {
    // Runs backwards so that both children have their new bounds before their parent joins them.
    for (size_t k = _nodes.size(); k-- > 0;) {
        Node& n = _nodes[k];
        Bounds box = Bounds::Empty();
        if (n.left < 0) {
            for (int32_t i = 0; i < n.count; ++i) box.Encapsulate(bounds[_items[n.first + i]]);
        } else {
            box.Encapsulate(_nodes[n.left].bounds);
            box.Encapsulate(_nodes[n.right].bounds);
        }
        n.bounds = box;
    }
}

}  // namespace tw
