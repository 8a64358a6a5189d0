// UIEffect3D's cameras, their spacing and render textures, and CameraAdapter's widened view.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/CameraAdapter.h"
#include "framework/ui/UIEffect3D.h"

namespace {

// Fixture with a "Cameras" object holding the template camera that UIEffect3D copies. Log echo and
// screen size outlive a test, so TearDown puts them back.
class EffectCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw::RegisterRenderTypes();
        tw::EngineLog::SetEcho(false);
        tw::SceneObject* cameras = rt.ActiveScene().CreateObject("Cameras");
        tw::SceneObject* tmpl = cameras->CreateChild("uiEffectCamera");
        tmpl->AddComponent<tw::Camera>();
        // Layer 9 and the position (5, 5, 5) are marks: a copied camera must keep the layer but
        // take a position of its own.
        tmpl->SetLayer(9);
        tmpl->GetTransform()->localPosition = {5, 5, 5};
    }
    void TearDown() override {
        tw::EngineLog::SetEcho(true);
        tw::Screen::Reset();
    }
    // Makes an object with a RawImage for the effect to draw into. The id is assigned after
    // AddComponent, so it takes effect only because the camera is set up later, in the first Step.
    M_Component::UIEffect3D* Effect(int id) {
        tw::SceneObject* o = rt.ActiveScene().CreateObject("Effect" + std::to_string(id));
        o->AddComponent<tw::RectTransform>();
        o->AddComponent<tw::RawImage>();
        auto* e = o->AddComponent<M_Component::UIEffect3D>();
        e->id = id;
        return e;
    }
    tw::Runtime rt;
};

// The camera for an id stands at x = (id + 1) * 1000, so id 0 is at 1000 and id 3 at 4000.
TEST_F(EffectCameraTest, EachIdGetsACameraOfItsOwnThousandUnitsApart) {
    auto* e0 = Effect(0);
    auto* e3 = Effect(3);
    rt.Step(0.02f);
    struct Case {
        M_Component::UIEffect3D* effect;
        const char* key;
        float x;
    };
    for (const Case& c : {Case{e0, "uiEffectCamera_0", 1000}, Case{e3, "uiEffectCamera_3", 4000}}) {
        EXPECT_EQ(c.effect->_key, c.key);
        tw::SceneObject* cam = rt.FindObject(std::string("Cameras/") + c.key);
        ASSERT_TRUE(cam) << c.key;
        EXPECT_EQ(cam->GetTransform()->Position(), (tw::Vector3{c.x, 0, 0}));
        EXPECT_EQ(cam->Layer(), 9);
        tw::RenderTexture* tex = c.effect->Texture();
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->Width(), 100);
        EXPECT_EQ(tex->Format(), tw::RenderTextureFormat::R8);
        EXPECT_EQ(tex->Depth(), 2);
        // Camera and RawImage must hold the same texture, or the image would not show what the
        // camera draws.
        EXPECT_EQ(cam->GetComponent<tw::Camera>()->targetTexture.Get(), tex);
        EXPECT_EQ(c.effect->GetComponent<tw::RawImage>()->texture.Get(), tex);
    }
    // A second effect of id 3 reuses the camera and takes it over with its own texture.
    auto* again = Effect(3);
    rt.Step(0.02f);
    // Three children: the template and the cameras for ids 0 and 3. The second effect with id 3
    // added none.
    EXPECT_EQ(rt.FindObject("Cameras")->ChildCount(), 3u);
    tw::SceneObject* cam = rt.FindObject("Cameras/uiEffectCamera_3");
    EXPECT_EQ(cam->GetComponent<tw::Camera>()->targetTexture.Get(), again->Texture());
    EXPECT_NE(again->Texture(), e3->Texture());
}

TEST_F(EffectCameraTest, WithoutTheTemplateNoCameraIsMade) {
    // An inactive template counts as missing, so the effect ends up with neither texture nor
    // camera.
    rt.FindObject("Cameras/uiEffectCamera")->SetActive(false);
    auto* e = Effect(1);
    rt.Step(0.02f);
    EXPECT_EQ(e->Texture(), nullptr);
    EXPECT_EQ(rt.FindObject("Cameras/uiEffectCamera_1"), nullptr);
}

// There is no fixture here, so the test itself restores the global screen size and log echo at its
// end.
TEST(CameraAdapterTest, NarrowScreensWidenTheOrthographicView) {
    tw::EngineLog::SetEcho(false);
    struct Case {
        int width, height;
        float size, expected;
    };
    // The size becomes 13.34 / (2 * width / height) when that exceeds the authored one. For 1024 x
    // 768 this gives 13.34 / 2.6667 = 5.0025, just above 5. For 1920 x 1080 it gives about 3.75,
    // so 5 stays. For 750 x 1334 it gives about 11.86.
    const Case cases[] = {{1024, 768, 5, 5.0025f}, {1920, 1080, 5, 5}, {750, 1334, 5, 13.34f / (2 * 750.f / 1334.f)}};
    for (const auto& c : cases) {
        // The screen is sized before the runtime and camera exist, so the adapter meets the case's
        // size from its first step.
        tw::Screen::SetSize(c.width, c.height);
        tw::Runtime rt;
        tw::SceneObject* o = rt.ActiveScene().CreateObject("Camera");
        auto* camera = o->AddComponent<tw::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = c.size;
        o->AddComponent<M_Component::CameraAdapter>();
        rt.Step(0.02f);
        EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-4f) << c.width << "x" << c.height;
    }
    tw::Screen::Reset();
    tw::EngineLog::SetEcho(true);
}

}  // namespace
