// Ray casts against boxes, spheres and capsules: points, normals, distances, limits, masks,
// triggers, several hits, and colliders that move, switch off or go away.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using namespace tw;

namespace {

class RaycastTest : public ::testing::Test {
protected:
    template <class C>
    C* Add(const std::string& name, Vector3 at, Vector3 scale = {1, 1, 1}, Quaternion rot = {}) {
        SceneObject* o = rt.ActiveScene().CreateObject(name);
        // Position, scale and rotation are set before the collider is added, so the tests can cast
        // right after Add, without a step or a sync in between.
        o->GetTransform()->localPosition = at;
        o->GetTransform()->localScale = scale;
        o->GetTransform()->localRotation = rot;
        return o->AddComponent<C>();
    }
    static void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
        EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
    }
    Runtime rt;
};

TEST_F(RaycastTest, RaysMeetEachShapeAtTheExpectedPointAndNormal) {
    // One shape at a time; every ray is cast from outside it.
    enum Shape { Box, Sphere, Capsule };
    struct Case {
        const char* name;
        Shape shape;
        Vector3 at, scale;
        Quaternion rot;
        Vector3 origin, dir;
        bool hits;
        Vector3 point, normal;
    };
    const Quaternion none{};
    // Seen from above the turned unit box is a diamond reaching 0.7071 from its centre. At x = 0.2
    // its front right face is hit at z = 5 - 0.7071 + 0.2 = 4.4929, with a normal halfway between
    // +x and -z.
    const Quaternion turn45 = Quaternion::AngleAxis(45, {0, 1, 0});
    // Unscaled, spheres and capsules have radius 0.5, and capsules reach 1 above and below the
    // centre. Sphere off centre: 0.3 to the side leaves sqrt(0.25 - 0.09) = 0.4 in depth, so z =
    // 9.6 and the normal is (0, -0.3, -0.4) / 0.5. Capsule cap edge: the cap's centre is at y =
    // 0.5, so x = 0.3 meets it at 0.5 + 0.4 = 0.9. A scale of 4 on one axis makes the sphere's
    // radius 2, hence z = 8. A ray that starts inside a shape doesn't hit it.
    const Case cases[] = {
        {"box front face", Box, {0, 0, 5}, {1, 1, 1}, none, {0, 0, 0}, {0, 0, 1}, true, {0, 0, 4.5f}, {0, 0, -1}},
        {"box from above", Box, {0, 0, 0}, {2, 2, 2}, none, {0.5f, 10, 0.5f}, {0, -1, 0}, true, {0.5f, 1, 0.5f}, {0, 1, 0}},
        {"box side, scaled", Box, {0, 0, 0}, {4, 1, 1}, none, {10, 0, 0}, {-1, 0, 0}, true, {2, 0, 0}, {1, 0, 0}},
        {"box turned 45", Box, {0, 0, 5}, {1, 1, 1}, turn45, {0.2f, 0, 0}, {0, 0, 1}, true,
         {0.2f, 0, 5 - 0.70710678f + 0.2f}, {0.70710678f, 0, -0.70710678f}},
        {"box missed beside", Box, {0, 0, 5}, {1, 1, 1}, none, {2, 0, 0}, {0, 0, 1}, false, {}, {}},
        {"box behind the ray", Box, {0, 0, -5}, {1, 1, 1}, none, {0, 0, 0}, {0, 0, 1}, false, {}, {}},
        {"box from inside", Box, {0, 0, 0}, {1, 1, 1}, none, {0, 0, 0}, {1, 0, 0}, false, {}, {}},
        {"sphere head on", Sphere, {0, 0, 10}, {1, 1, 1}, none, {0, 0, 0}, {0, 0, 1}, true, {0, 0, 9.5f}, {0, 0, -1}},
        {"sphere scaled by the largest axis", Sphere, {0, 0, 10}, {1, 4, 1}, none, {0, 0, 0}, {0, 0, 1}, true,
         {0, 0, 8}, {0, 0, -1}},
        {"sphere off centre", Sphere, {0, 0.3f, 10}, {1, 1, 1}, none, {0, 0, 0}, {0, 0, 1}, true,
         {0, 0, 10 - 0.4f}, {0, -0.6f, -0.8f}},
        {"sphere missed", Sphere, {0, 1, 10}, {1, 1, 1}, none, {0, 0, 0}, {0, 0, 1}, false, {}, {}},
        {"sphere from inside", Sphere, {0, 0, 0}, {1, 1, 1}, none, {0.1f, 0, 0}, {0, 0, 1}, false, {}, {}},
        {"capsule side", Capsule, {0, 0, 5}, {1, 1, 1}, none, {0, 0.5f, 0}, {0, 0, 1}, true, {0, 0.5f, 4.5f},
         {0, 0, -1}},
        {"capsule top cap", Capsule, {0, 0, 0}, {1, 1, 1}, none, {0, 10, 0}, {0, -1, 0}, true, {0, 1, 0}, {0, 1, 0}},
        {"capsule cap edge", Capsule, {0, 0, 0}, {1, 1, 1}, none, {0.3f, 10, 0}, {0, -1, 0}, true, {0.3f, 0.9f, 0},
         {0.6f, 0.8f, 0}},
        {"capsule scaled height", Capsule, {0, 0, 0}, {1, 3, 1}, none, {0, 10, 0}, {0, -1, 0}, true, {0, 3, 0},
         {0, 1, 0}},
        {"capsule above its end", Capsule, {0, 0, 5}, {1, 1, 1}, none, {0, 1.2f, 0}, {0, 0, 1}, false, {}, {}},
        {"capsule lying along x", Capsule, {0, 0, 0}, {1, 1, 1}, Quaternion::AngleAxis(90, {0, 0, 1}), {10, 0, 0},
         {-1, 0, 0}, true, {1, 0, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        Collider* col = nullptr;
        if (c.shape == Box) col = Add<BoxCollider>(c.name, c.at, c.scale, c.rot);
        if (c.shape == Sphere) col = Add<SphereCollider>(c.name, c.at, c.scale, c.rot);
        if (c.shape == Capsule) col = Add<CapsuleCollider>(c.name, c.at, c.scale, c.rot);
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.dir, hit);
        EXPECT_EQ(got, c.hits) << c.name;
        if (got && c.hits) {
            EXPECT_EQ(hit.collider, col) << c.name;
            EXPECT_EQ(hit.object, col->Owner()) << c.name;
            ExpectNear(hit.point, c.point, std::string(c.name) + " point");
            ExpectNear(hit.normal, c.normal, std::string(c.name) + " normal");
            EXPECT_NEAR(hit.distance, (c.point - c.origin).Length(), 1e-3f) << c.name;
        }
        // Many cases share a place, such as (0, 0, 5); a shape left behind could be hit instead of
        // the next one.
        DestroyImmediate(col->Owner());
    }
}

TEST_F(RaycastTest, LengthLayersAndTriggersLimitWhatIsHit) {
    // Along the ray the surfaces lie at 1.5 (trigger), 4.5 (near) and 9.5 (far), each half a unit
    // before its centre.
    Add<BoxCollider>("near", {0, 0, 5});
    auto* far = Add<BoxCollider>("far", {0, 0, 10});
    auto* trigger = Add<SphereCollider>("trigger", {0, 0, 2});
    trigger->isTrigger = true;
    far->Owner()->SetLayer(8);
    Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;

    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.object->Name(), "trigger");
    ASSERT_TRUE(Physics::Raycast(ray, hit, {.triggers = QueryTriggers::Ignore}));
    EXPECT_EQ(hit.object->Name(), "near");
    EXPECT_FALSE(Physics::Raycast(ray, hit, {.maxDistance = 1.4f}));
    // The limit is inclusive and measured to the surface: the sphere at z = 2 is met at 1.5, out
    // of reach for 1.4.
    EXPECT_TRUE(Physics::Raycast(ray, hit, {.maxDistance = 1.5f}));
    // The mask is a set of layer bits, here bit 8. The two nearer colliders are passed over rather
    // than hiding the far one.
    ASSERT_TRUE(Physics::Raycast(ray, hit, {.layerMask = 1 << 8}));
    EXPECT_EQ(hit.object->Name(), "far");
    EXPECT_FALSE(Physics::Raycast(ray, hit, {.layerMask = 1 << 3}));

    // Sorted by distance, not by creation: they were added as near, far, trigger.
    auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].object->Name(), "trigger");
    EXPECT_EQ(all[1].object->Name(), "near");
    EXPECT_EQ(all[2].object->Name(), "far");
    EXPECT_EQ(Physics::RaycastAll(ray, {.maxDistance = 6}).size(), 2u);
}

TEST_F(RaycastTest, CollidersMoveSwitchOffAndLeave) {
    auto* box = Add<BoxCollider>("box", {0, 0, 5});
    Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));

    // Moved through its parent: the next frame's casts see it there.
    SceneObject* parent = rt.ActiveScene().CreateObject("parent");
    // Passing false keeps the local position, so the box sits 5 beyond its parent: 20 + 5 - 0.5 =
    // 24.5, and 34.5 after the next move.
    box->Owner()->SetParent(parent, false);
    parent->GetTransform()->localPosition = {0, 0, 20};
    rt.Step(0.02f);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 24.5f, 1e-3f);
    // Within the frame, after SyncTransforms.
    parent->GetTransform()->localPosition = {0, 0, 30};
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 34.5f, 1e-3f);

    // Switching the component or its object off and on works at once; unlike a move it needs
    // neither a step nor SyncTransforms.
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    box->SetEnabled(true);
    box->Owner()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    box->Owner()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray, hit));
    DestroyImmediate(box->Owner());
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    // The count shows that the collider has left the world and isn't merely skipped by queries.
    EXPECT_EQ(Physics::World()->ColliderCount(), 0u);
}

TEST_F(RaycastTest, ManyCollidersTheNearestWins) {
    // A grid of spheres along the ray's way and beside it.
    for (int x = -5; x <= 5; ++x)
        for (int z = 1; z <= 40; ++z) Add<SphereCollider>(std::to_string(x) + "," + std::to_string(z), {x * 3.0f, 0, z * 3.0f});
    RaycastHit hit;
    // x = 6 is column 2, whose first sphere, at z = 3, is met at 2.5. The neighbouring columns are
    // 3 away with a radius of 0.5, so RaycastAll finds just the 40 of this column.
    ASSERT_TRUE(Physics::Raycast({6, 0, -10}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object->Name(), "2,1");
    EXPECT_NEAR(hit.point.z, 2.5f, 1e-3f);
    EXPECT_EQ(Physics::RaycastAll(Ray({6, 0, -10}, {0, 0, 1})).size(), 40u);
    // Diagonal, through the grid: the first sphere whose surface it reaches.
    ASSERT_TRUE(Physics::Raycast({-15, 0, 0}, {1, 0, 1}, hit));
    // The direction (1, 0, 1) isn't of unit length. From (-15, 0) it passes through (-12, 3), the
    // centre of this sphere; "-5,1" at (-15, 3) lies 2.1 off the line.
    EXPECT_EQ(hit.object->Name(), "-4,1");
}

}  // namespace
