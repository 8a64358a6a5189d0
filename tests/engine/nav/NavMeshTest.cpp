// The walking mesh: paths over joined polygons (corners, heights, destinations off the areas or
// out of reach), and the polygons an area may hold, checked where they are written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneFile.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavTypes.h"

using namespace tw;

namespace {

void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

std::vector<Vector3> Square(float x0, float z0, float x1, float z1, float y = 0) {
    return {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}};
}

// Seen from above: an L of three squares, A (0..10, 0..10), B (10..20, 0..10) wound the other way
// round and C (10..20, 10..20); an island apart (40..50, 0..10); and a ramp (0..10, -10..0) below
// A, rising from 0 at z = 0 to 5 at z = -10.
NavMesh Fixture() {
    NavMesh mesh;
    mesh.AddPolygon(Square(0, 0, 10, 10));
    std::vector<Vector3> b = Square(10, 0, 20, 10);
    std::reverse(b.begin(), b.end());
    mesh.AddPolygon(b);
    mesh.AddPolygon(Square(10, 10, 20, 20));
    mesh.AddPolygon(Square(40, 0, 50, 10));
    mesh.AddPolygon(std::vector<Vector3>{{0, 5, -10}, {10, 5, -10}, {10, 0, 0}, {0, 0, 0}});
    mesh.Link();
    return mesh;
}

std::vector<int32_t> Joined(const NavMesh& mesh, int32_t polygon) {
    std::vector<int32_t> out;
    for (const NavLink& l : mesh.Links(polygon)) out.push_back(l.polygon);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(NavMeshTest, SharedEdgesJoinWhateverTheWinding) {
    NavMesh mesh = Fixture();
    EXPECT_EQ(Joined(mesh, 0), (std::vector<int32_t>{1, 4}));  // B across x = 10, the ramp across z = 0
    EXPECT_EQ(Joined(mesh, 1), (std::vector<int32_t>{0, 2}));  // B, wound the other way
    EXPECT_EQ(Joined(mesh, 3), (std::vector<int32_t>{})) << "the island stays apart";
    ASSERT_EQ(mesh.Links(0).size(), 2u);
}

TEST(NavMeshTest, EdgesAlongPartOfAnotherJoinOnTheStretchTheyShare) {
    // A room (0..10, 0..10) with a door on its x = 10 wall into a corridor (10..14, 4..6), a
    // second corridor on the same wall a storey higher (not joined), and a shelf lying inside
    // the room at the same height (overlapping, not beside it: not joined).
    NavMesh mesh;
    mesh.AddPolygon(Square(0, 0, 10, 10));
    mesh.AddPolygon(Square(10, 4, 14, 6));
    mesh.AddPolygon(Square(10, 7, 14, 9, 3));
    mesh.AddPolygon(Square(8, 1, 10, 3));
    mesh.Link();
    ASSERT_EQ(Joined(mesh, 0), (std::vector<int32_t>{1}));
    const NavLink& door = mesh.Links(0)[0];
    EXPECT_NEAR(std::min(door.a.z, door.b.z), 4, 1e-4f);
    EXPECT_NEAR(std::max(door.a.z, door.b.z), 6, 1e-4f);
    EXPECT_NEAR(door.a.x, 10, 1e-4f);
    // Through the door, turning at its upper post.
    NavPath path;
    ASSERT_TRUE(mesh.FindPath({2, 0, 9}, {13, 0, 5}, path));
    EXPECT_FALSE(path.partial);
    ASSERT_EQ(path.corners.size(), 3u);
    ExpectNear(path.corners[1], {10, 0, 6}, "the door post");
}

TEST(NavMeshTest, PathsTurnOnlyAtCornersAndFollowTheHeights) {
    NavMesh mesh = Fixture();
    struct Case {
        const char* name;
        Vector3 from, to;
        std::vector<Vector3> corners;
        bool partial;
    };
    const std::vector<Case> cases = {
        {"within one polygon", {2, 0, 2}, {8, 0, 7}, {{2, 0, 2}, {8, 0, 7}}, false},
        {"straight through a shared edge", {5, 0, 5}, {15, 0, 5}, {{5, 0, 5}, {15, 0, 5}}, false},
        {"round the inner corner of the L",
         {5, 0, 5},
         {12, 0, 18},
         {{5, 0, 5}, {10, 0, 10}, {12, 0, 18}},
         false},
        {"back the other way", {12, 0, 18}, {5, 0, 5}, {{12, 0, 18}, {10, 0, 10}, {5, 0, 5}}, false},
        {"a destination off the areas ends at the nearest walkable point",
         {5, 0, 5},
         {25, 0, 15},
         {{5, 0, 5}, {20, 0, 15}},
         false},
        {"a start off the areas begins at the nearest walkable point",
         {-5, 0, 5},
         {5, 0, 5},
         {{0, 0, 5}, {5, 0, 5}},
         false},
        {"an island out of reach: as near as the reachable part goes",
         {5, 0, 5},
         {45, 0, 5},
         {{5, 0, 5}, {20, 0, 5}},
         true},
        {"up the ramp, the heights taken from it", {5, 0, 5}, {5, 9, -5}, {{5, 0, 5}, {5, 2.5f, -5}}, false},
        {"one storey chosen by height", {5, 0, 5}, {5, 0.2f, -10}, {{5, 0, 5}, {5, 5, -10}}, false},
    };
    for (const auto& c : cases) {
        NavPath path;
        ASSERT_TRUE(mesh.FindPath(c.from, c.to, path)) << c.name;
        EXPECT_EQ(path.partial, c.partial) << c.name;
        ASSERT_EQ(path.corners.size(), c.corners.size()) << c.name;
        for (size_t i = 0; i < c.corners.size(); ++i)
            ExpectNear(path.corners[i], c.corners[i], std::string(c.name) + " corner " + std::to_string(i));
    }
    NavPath none;
    EXPECT_FALSE(NavMesh().FindPath({0, 0, 0}, {1, 0, 1}, none));
}

TEST(NavMeshTest, AZigzagCorridorPullsTightAroundEachBend) {
    // Strips two wide: along the bottom, up the right, back along the top; the path touches each
    // inner corner once, also where several polygons meet at it.
    NavMesh mesh;
    mesh.AddPolygon(Square(0, 0, 8, 2));
    mesh.AddPolygon(Square(8, 0, 10, 2));
    mesh.AddPolygon(Square(8, 2, 10, 8));
    mesh.AddPolygon(Square(8, 8, 10, 10));
    mesh.AddPolygon(Square(0, 8, 8, 10));
    mesh.Link();
    NavPath path;
    ASSERT_TRUE(mesh.FindPath({1, 0, 1}, {1, 0, 9}, path));
    EXPECT_FALSE(path.partial);
    ASSERT_EQ(path.corners.size(), 4u);
    ExpectNear(path.corners[1], {8, 0, 2}, "first bend");
    ExpectNear(path.corners[2], {8, 0, 8}, "second bend");
}

TEST(NavMeshTest, BadPolygonsFailWhereTheyAreWritten) {
    RegisterNavTypes();
    auto load = [](const std::string& polygons) {
        std::string text =
            R"({"name": "Ground", "components": [{"type": "NavArea", "polygons": )" + polygons + "}]}";
        return SceneFile::LoadObject(text, "level.json");
    };
    std::string many = "[";
    for (int i = 0; i < 33; ++i) many += std::string(i ? "," : "") + "[" + std::to_string(i) + ",0,0]";
    many += "]";
    std::string tooMany = "[";
    for (size_t i = 0; i <= NavLimits::kMaxAreaPolygons; ++i) tooMany += i ? ",0" : "0";
    tooMany += "]";
    struct Case {
        std::string polygons, message;
    };
    const std::vector<Case> cases = {
        {"[[[0,0,0],[1,0,0]]]", "level.json: /components/0/polygons/0: 2 points; a polygon has 3 to 32"},
        {"[" + many + "]", "level.json: /components/0/polygons/0: 33 points; a polygon has 3 to 32"},
        {"[[[0,0,0],[4,0,0],[1,0,1],[4,0,4],[0,0,4]]]",
         "level.json: /components/0/polygons/0: not convex seen from above (turns back at point 2)"},
        {"[[[0,0,0],[1,0,0],[2,0,0]]]",
         "level.json: /components/0/polygons/0: flat seen from above (no area)"},
        {"[[[0,0,0],[0,5,0],[0,0,1]]]",
         "level.json: /components/0/polygons/0: points 0 and 1 are at the same place seen from above"},
        {"[[[0,0,0],[1,0,0],[1,0,0],[0,0,1]]]",
         "level.json: /components/0/polygons/0: points 1 and 2 are at the same place seen from above"},
        {"[[[0,0,0],[2,0,6],[4,0,0],[-1,0,4],[5,0,4]]]",
         "level.json: /components/0/polygons/0: not convex seen from above (crosses itself)"},
        {"[[[0,0,0],[1,0,0],[1,0,1]], 5]",
         "level.json: /components/0/polygons/1: expected an array of points"},
        {"[[[0,0,0],[1,0,0],[1,0]]]", "level.json: /components/0/polygons/0/2: expected 3 numbers"},
        {"{}", "level.json: /components/0/polygons: expected an array of polygons"},
        {tooMany, "level.json: /components/0/polygons: 16385 polygons; an area holds at most 16384"},
    };
    for (const auto& c : cases) {
        try {
            load(c.polygons);
            ADD_FAILURE() << "no error for " << c.polygons.substr(0, 80);
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << e.what();
        }
    }
    // The codes beside the messages: a count out of bounds, or a shape that can't be walked.
    EXPECT_EQ(CheckNavPolygon(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}).Code(), NavCode::TooLarge);
    EXPECT_EQ(CheckNavPolygon(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}).Code(),
              NavCode::Malformed);
    // A good area loads in either winding, points as arrays or as objects.
    auto ground =
        load(R"([[[0,0,0],[1,0,0],[1,0,1]], [{"x":0,"y":0,"z":0},{"x":0,"y":0,"z":1},{"x":1,"y":0,"z":1}]])");
    auto* area = ground->GetComponent<NavArea>();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->polygons.size(), 2u);
    EXPECT_EQ(area->polygons[1].points[2], (Vector3{1, 0, 1}));
}

}  // namespace
