#pragma once
// A running runtime with an 800 x 600 screen and helpers to build UI in its active scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace tw::test {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Screen::SetSize(800, 600);
        RegisterUiTypes();
    }
    ~UiFixture() override { Screen::Reset(); }

    // A root canvas covering the screen, with a raycaster.
    SceneObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto* o = rt.ActiveScene().CreateObject(name);
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        o->AddComponent<GraphicRaycaster>();
        return o;
    }
    // A child rectangle at (x, y) with size (w, h) measured from the parent's lower-left corner.
    static SceneObject* MakeRect(SceneObject* parent, const std::string& name, Rect r) {
        auto* o = parent->CreateChild(name);
        auto* t = o->AddComponent<RectTransform>();
        t->SetAnchorMin({0, 0});
        t->SetAnchorMax({0, 0});
        t->SetPivot({0, 0});
        t->SetSizeDelta({r.width, r.height});
        t->SetAnchoredPosition({r.x, r.y});
        return o;
    }
    // A rectangle with an image (a raycast target).
    static SceneObject* MakeImage(SceneObject* parent, const std::string& name, Rect r) {
        auto* o = MakeRect(parent, name, r);
        o->AddComponent<Image>();
        return o;
    }
    EventSystem* MakeEventSystem() {
        return rt.ActiveScene().CreateObject("EventSystem")->AddComponent<EventSystem>();
    }

    void Frame() { rt.Step(1.0f / 60); }
    void Press(Vector2 p) {
        rt.GetInput().PointerDown(p);
        Frame();
    }
    void MoveTo(Vector2 p) {
        rt.GetInput().PointerMove(p);
        Frame();
    }
    void Release(Vector2 p) {
        rt.GetInput().PointerUp(p);
        Frame();
    }
    void Click(Vector2 p) {
        Press(p);
        Release(p);
    }

    Runtime rt;
};

}  // namespace tw::test
