// 3D scenes drawn under the UI: cameras, mesh renderers, the directional light, the sky and
// render textures, checked at chosen pixels of an offscreen picture.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/render/RenderFixture.h"

using twtest::Close;
using twtest::Rgb;

namespace {

// Adds a 3D scene to the canvas fixture: a camera at z = -5 looking along +z, one light and a dim
// ambient light. A cube at the origin thus covers the picture's centre, pixel (100, 50), and
// leaves the corners to the sky.
class SceneRenderTest : public twtest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        camObject = rt.ActiveScene().CreateObject("Camera");
        camObject->GetTransform()->localPosition = {0, 0, -5};
        camera = camObject->AddComponent<tw::Camera>();
        camera->clearFlags = tw::CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 0.5f, 1};
        auto* sun = rt.ActiveScene().CreateObject("Sun");
        light = sun->AddComponent<tw::Light>();
        light->color = {1, 1, 1, 1};
        tw::RenderSettings::Of(rt).ambientLight = {0.2f, 0.2f, 0.2f, 1};
    }
    tw::MeshRenderer* AddCube(tw::Vector3 at, tw::Color color, float size = 1) {
        auto* o = rt.ActiveScene().CreateObject("Cube");
        o->GetTransform()->localPosition = at;
        o->GetTransform()->localScale = {size, size, size};
        auto* r = o->AddComponent<tw::MeshRenderer>();
        // The fixture owns the materials and the renderer only refers to them. Each sits behind
        // its own pointer, so its address holds when the vector grows.
        materials.push_back(std::make_unique<tw::Material>("m"));
        materials.back()->color = color;
        r->material = tw::Ref<tw::Material>(materials.back().get());
        return r;
    }

    tw::SceneObject* camObject = nullptr;
    tw::Camera* camera = nullptr;
    tw::Light* light = nullptr;
    std::vector<std::unique_ptr<tw::Material>> materials;
};

// The camera's background colour as drawn: 0.5 * 255 = 127.5, rounded to 128.
const Rgb kSky{0, 0, 128};

// The expected red is ambient plus intensity times the cosine of the light's angle to the face,
// capped at 1. Face on this is 0.2 + 1, capped to 255; from behind only 0.2 remains, 51. Half
// intensity and 60 degrees both give 0.2 + 0.5 = 0.7, about 179.
TEST_F(SceneRenderTest, MeshesAreLitByTheDirectionalLightInFrontOfTheSky) {
    AddCube({0, 0, 0}, {1, 0, 0, 1});
    struct Case {
        const char* name;
        tw::Vector3 lightEuler;  // the light shines along its forward
        float intensity;
        Rgb centre;
    } cases[] = {
        {"lit face on", {0, 0, 0}, 1, {255, 0, 0}},
        {"lit from behind: ambient only", {0, 180, 0}, 1, {51, 0, 0}},
        {"half intensity", {0, 0, 0}, 0.5f, {179, 0, 0}},
        {"at 60 degrees", {0, 60, 0}, 1, {179, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        light->Owner()->GetTransform()->SetEulerAngles(c.lightEuler);
        light->intensity = c.intensity;
        Draw();
        EXPECT_TRUE(Close(At(100, 50), c.centre, 4)) << At(100, 50);
        // The light must not tint the background, so the corner keeps its colour in every case.
        EXPECT_TRUE(Close(At(5, 95), kSky, 2)) << At(5, 95);
    }
}

TEST_F(SceneRenderTest, WhatTheCameraDoesntShowIsNotDrawn) {
    auto* cube = AddCube({0, 0, 0}, {1, 0, 0, 1});
    struct Case {
        const char* name;
        tw::Vector3 at;
        int layer;
        bool drawn;
    } cases[] = {
        {"in front", {0, 0, 0}, 0, true},
        {"behind the camera", {0, 0, -10}, 0, false},
        {"beyond the far plane", {0, 0, 2000}, 0, false},
        {"on a layer the camera hides", {0, 0, 0}, 3, false},
    };
    // Every bit but the third is set, so layer 3 alone is hidden.
    camera->cullingMask = ~(1 << 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cube->Owner()->GetTransform()->localPosition = c.at;
        cube->Owner()->SetLayer(c.layer);
        Draw();
        // The centre must show the sky exactly when the cube is not drawn.
        EXPECT_EQ(Close(At(100, 50), kSky, 2), !c.drawn) << At(100, 50);
    }
}

// A floor reaching from behind the camera to far ahead: the part in front of the near plane is
// drawn below the horizon, nothing of the part behind wraps onto the sky.
TEST_F(SceneRenderTest, AFloorCutByTheNearPlaneStaysBelowTheHorizon) {
    auto* floor = AddCube({0, -1, -3}, {1, 0, 0, 1});
    floor->mesh = tw::PrimitiveMesh::Plane;
    Draw();
    // The light shines level along the floor and adds nothing to it, so only the ambient 0.2 * 255
    // = 51 is left. A limit of 40 accepts that and still rules out the sky, which has no red.
    EXPECT_GT(At(100, 2).r, 40) << At(100, 2);
    EXPECT_GT(At(2, 2).r, 40) << At(2, 2);
    // The camera looks level, so the horizon lies at half height, y = 50, and these rows are all
    // above it.
    for (int y : {55, 75, 98}) EXPECT_TRUE(Close(At(100, y), kSky, 2)) << y << ": " << At(100, y);
}

TEST_F(SceneRenderTest, NearerMeshesHideFartherOnesWhateverTheirOrder) {
    // Drawn in hierarchy order without a depth test, the far cube would paint over this one.
    AddCube({0, 0, -2}, {0, 0, 1, 1}, 0.5f);  // near, small, first in the hierarchy
    AddCube({0, 0, 2}, {1, 0, 0, 1}, 3);      // far, large
    Draw();
    // Half size over distance to the front face is 0.25 / 2.75 = 0.09 for the near cube and 1.5 /
    // 5.5 = 0.27 for the far one. The far cube looks three times as large, so a point 18 pixels
    // above the centre shows it past the near one's edge.
    Rgb centre = At(100, 50), rim = At(100, 68);
    EXPECT_TRUE(centre.b > 200 && centre.r < 30) << centre;
    EXPECT_TRUE(rim.r > 200 && rim.b < 30) << rim;
}

TEST_F(SceneRenderTest, TexturesAndTheSkyMaterial) {
    // White leaves the texture's green unchanged where the two are multiplied.
    auto* cube = AddCube({0, 0, 0}, {1, 1, 1, 1});
    cube->texture = tw::Ref<tw::Texture>(MakeTexture(2, 2, [](int, int) { return Rgb{0, 255, 0}; }));
    tw::Material sky("sky");
    sky.color = {1, 0, 0, 1};
    // The sky blends between two colours: the top row must show the material's own red and the
    // bottom row this blue.
    sky.colors["_Horizon"] = {0, 0, 1, 1};
    tw::RenderSettings::Of(rt).skybox = tw::Ref<tw::Material>(&sky);
    camera->clearFlags = tw::CameraClearFlags::Skybox;
    Draw();
    Rgb centre = At(100, 50), top = At(5, 99), bottom = At(5, 0);
    EXPECT_TRUE(centre.g > 200 && centre.r < 30 && centre.b < 30) << centre;
    EXPECT_TRUE(top.r > 240 && top.b < 15) << top;
    EXPECT_TRUE(bottom.b > 240 && bottom.r < 15) << bottom;
}

TEST_F(SceneRenderTest, RenderTexturesShowInRawImagesAndTheUiCoversTheScene) {
    AddCube({0, 0, 0}, {1, 0, 0, 1});
    // A second camera draws green into a render texture that a raw image shows.
    tw::RenderTexture target(32, 32, 16);
    auto* second = rt.ActiveScene().CreateObject("Second")->AddComponent<tw::Camera>();
    second->targetTexture = tw::Ref<tw::RenderTexture>(&target);
    second->clearFlags = tw::CameraClearFlags::SolidColor;
    second->backgroundColor = {0, 1, 0, 1};
    // No layer is shown, so the target holds nothing but the green background and the cube can't
    // appear in it.
    second->cullingMask = 0;
    auto* raw = Place(canvas, "Raw", {10, 10, 40, 40})->AddComponent<tw::RawImage>();
    // The same texture is one camera's output and this image's input. A single Draw must therefore
    // fill it before the UI is drawn.
    raw->texture = tw::Ref<tw::Texture>(&target);
    // Covers x from 85 to 100, so the check at 93 sees the white image and the one at 105 the bare
    // cube. That red also shows that the second camera didn't paint its green on the screen.
    AddImage(canvas, {85, 40, 15, 20}, {1, 1, 1, 1});  // over the cube's left half
    Draw();
    EXPECT_TRUE(Close(At(30, 30), {0, 255, 0})) << At(30, 30);
    EXPECT_TRUE(Close(At(93, 50), {255, 255, 255})) << At(93, 50);
    EXPECT_TRUE(Close(At(105, 50), {255, 0, 0})) << At(105, 50);
}

}  // namespace
