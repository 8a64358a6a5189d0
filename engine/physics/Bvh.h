#pragma once
// Bvh: a bounding-volume tree over item bounds, flat in one array (parents before children), so a
// ray visits O(log n) nodes rather than every item. Rebuilt when items come or go; refitted in
// one backward pass when they only move.
#include <cstdint>
#include <vector>

#include "engine/maths/Ray.h"

namespace tw {

class Bvh {
public:
    // Builds over the bounds (item i has bounds[i]).
    void Build(const std::vector<Bounds>& bounds);
    // New bounds for the same items: the tree keeps its shape, node bounds are recomputed.
    void Refit(const std::vector<Bounds>& bounds);
    bool Empty() const { return _nodes.empty(); }

    // Calls visit(item) for every item whose bounds the ray enters within maxDistance, nearer
    // subtrees first. visit returns the distance still worth searching (the best hit so far, or
    // maxDistance to keep everything), which prunes farther nodes.
    template <class Visit>
    void Raycast(const Ray& ray, float maxDistance, Visit&& visit) const;

private:
    struct Node {
        Bounds bounds;
        int32_t left = -1, right = -1;  // children; -1 for a leaf
        int32_t first = 0, count = 0;   // a leaf's items in _items
    };
    int32_t BuildRange(const std::vector<Bounds>& bounds, int32_t first, int32_t count);

    std::vector<Node> _nodes;
    std::vector<int32_t> _items;
};

template <class Visit>
void Bvh::Raycast(const Ray& ray, float maxDistance, Visit&& visit) const {
    if (_nodes.empty()) return;
    struct Pending {
        int32_t node;
        float enter;
    };
    Pending stack[64];
    int top = 0;
    float enter;
    if (!_nodes[0].bounds.IntersectRay(ray, maxDistance, enter)) return;
    stack[top++] = {0, enter};
    float limit = maxDistance;
    while (top > 0) {
        Pending p = stack[--top];
        if (p.enter > limit) continue;
        const Node& n = _nodes[p.node];
        if (n.left < 0) {
            for (int32_t i = 0; i < n.count; ++i) limit = visit(_items[n.first + i]);
            continue;
        }
        float el, er;
        bool hl = _nodes[n.left].bounds.IntersectRay(ray, limit, el);
        bool hr = _nodes[n.right].bounds.IntersectRay(ray, limit, er);
        // The nearer child goes on top, so it is searched first.
        if (hl && hr) {
            if (el < er) {
                stack[top++] = {n.right, er};
                stack[top++] = {n.left, el};
            } else {
                stack[top++] = {n.left, el};
                stack[top++] = {n.right, er};
            }
        } else if (hl) {
            stack[top++] = {n.left, el};
        } else if (hr) {
            stack[top++] = {n.right, er};
        }
    }
}

}  // namespace tw
