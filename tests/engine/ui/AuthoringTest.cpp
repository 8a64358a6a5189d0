// UI controls authored in template files: field names, enum names, persistent listeners, and
// copies whose listeners point into the copy.
#include <gtest/gtest.h>

#include <string>

#include "Counter.h"
#include "UiFixture.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tw::test {
namespace {

// The ids link the components. The button's targetGraphic, ref 2, is the image on its own object,
// while its click listener, ref 7, reaches up to the counter on the root. The root is stretched
// over its parent with a zero size delta, so the layout can be checked against the whole canvas.
const char* kTemplate = R"({
  "name": "ConfirmBox",
  "transform": {"type": "RectTransform", "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                "sizeDelta": {"x": 0, "y": 0}},
  "components": [
    {"type": "UiTest.Counter", "id": 7}
  ],
  "children": [
    {"name": "OkButton",
     "transform": {"type": "RectTransform", "anchoredPosition": {"x": 10, "y": -20}, "sizeDelta": {"x": 160, "y": 40}},
     "components": [
       {"type": "Image", "id": 2, "color": {"r": 1, "g": 0, "b": 0, "a": 1}, "imageType": "Filled",
        "fillAmount": 0.5},
       {"type": "Button", "targetGraphic": {"ref": 2}, "interactable": true,
        "onClick": [{"target": {"ref": 7}, "operation": "Hit"}]}
     ],
     "children": [
       {"name": "Label", "transform": {"type": "RectTransform", "anchorMin": {"x": 0, "y": 0},
                                       "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}},
        "components": [{"type": "Text", "text": "OK", "fontSize": 20, "alignment": "MiddleCenter",
                        "raycastTarget": false}]}
     ]}
  ]
})";

class AuthoringTest : public UiFixture {
protected:
    // The template names the type "UiTest.Counter", so it has to be registered before a test body
    // loads the text.
    AuthoringTest() { Counter::Register(); }
};

// The box is loaded on its own, without a canvas. The references come out as pointers to the
// loaded components, and enum values written as names come out as enum values.
TEST_F(AuthoringTest, ATemplateWithAButtonAndALabelLoads) {
    auto box = SceneFile::LoadObject(std::string(kTemplate), "confirm.json");
    auto* ok = box->Find("OkButton");
    ASSERT_NE(ok, nullptr);
    auto* button = ok->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    auto* image = ok->GetComponent<Image>();
    EXPECT_EQ(button->targetGraphic.Get(), image);
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
    // Fatal on a wrong count, because the next line indexes the list.
    ASSERT_EQ(button->onClick.PersistentCalls().size(), 1u);
    EXPECT_EQ(button->onClick.PersistentCalls()[0].operation, "Hit");
    // Find takes a path of child names separated by slashes, relative to the object it is called
    // on.
    auto* label = box->Find("OkButton/Label")->GetComponent<Text>();
    EXPECT_EQ(label->text, "OK");
    EXPECT_EQ(label->fontSize, 20);
    EXPECT_EQ(label->alignment, TextAlign::MiddleCenter);
    EXPECT_FALSE(label->raycastTarget);
    // GetTransform returns the base type. The cast succeeds only if the "RectTransform" type given
    // in the template was used.
    auto* r = dynamic_cast<RectTransform*>(ok->GetTransform());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->AnchoredPosition(), (Vector2{10, -20}));
    EXPECT_EQ(r->SizeDelta(), (Vector2{160, 40}));
}

// The listener is stored as a reference to the counter in the template. In a copy it has to lead
// to the copy's own counter, so a click there counts 1 in the copy and leaves the original at 0.
TEST_F(AuthoringTest, ACopyCallsIntoItselfAndKeepsTheLayout) {
    auto original = SceneFile::LoadObject(std::string(kTemplate), "confirm.json");
    auto* canvas = MakeCanvas("Canvas");
    SceneObject* copy = Instantiate(*original, canvas);
    ASSERT_NE(copy, nullptr);
    auto* counter = copy->GetComponent<Counter>();
    copy->Find("OkButton")->GetComponent<Button>()->Click();
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(original->GetComponent<Counter>()->hits, 0);
    // Centre-anchored 160 x 40 at (10, -20) in the full-screen box.
    Rect world = dynamic_cast<RectTransform*>(copy->Find("OkButton")->GetTransform())->WorldRect();
    // The box covers the canvas, whose centre is at (400, 300). The button's left edge is 400 + 10
    // - 80 = 330 and its lower edge 300 - 20 - 20 = 260, with half its size taken off on each
    // axis.
    EXPECT_NEAR(world.x, 400 + 10 - 80, 1e-3f);
    EXPECT_NEAR(world.y, 300 - 20 - 20, 1e-3f);
    // Listeners added by code to the original aren't copied.
    int code = 0;
    // This listener exists only in code, on the original. The second copy is made after it was
    // added, and clicking that copy must leave the count at 0.
    original->Find("OkButton")->GetComponent<Button>()->onClick.AddListener([&] { ++code; });
    SceneObject* second = Instantiate(*original, canvas);
    second->Find("OkButton")->GetComponent<Button>()->Click();
    EXPECT_EQ(code, 0);
}

TEST_F(AuthoringTest, SavedFieldsUseNamesAndPersistentCalls) {
    auto box = SceneFile::LoadObject(std::string(kTemplate), "confirm.json");
    RefContext ctx;
    // How a reference is written is up to the caller. Writing the type name of the target, not an
    // id, gives a fixed text to compare with and shows that the listener points at the counter.
    ctx.write = [&](const Object* o) -> Json { return Json{{"ref", o->TypeName()}}; };
    auto* label = box->Find("OkButton/Label")->GetComponent<Text>();
    Json text = TypeRegistry::Instance().SaveFields(*label, ctx);
    EXPECT_EQ(text["alignment"], "MiddleCenter");
    EXPECT_EQ(text["text"], "OK");
    Json button = TypeRegistry::Instance().SaveFields(*box->Find("OkButton")->GetComponent<Button>(), ctx);
    EXPECT_EQ(button["onClick"],
              Json::parse(R"([{"target": {"ref": "UiTest.Counter"}, "operation": "Hit"}])"));
    EXPECT_EQ(button["interactable"], true);
}

// One broken component and a part of the message it must cause. Only a part is compared, so the
// rest of the wording can change.
struct BadField {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* component;
    const char* expectedInMessage;
};

// The parameter comes in through WithParamInterface because the fixture already derives from the
// test class by way of AuthoringTest.
class BadAuthoring : public AuthoringTest, public ::testing::WithParamInterface<BadField> {};

// The component is spliced in as the first and only one of its object, which is why the expected
// paths begin with /components/0.
TEST_P(BadAuthoring, NamesTheFileThePathAndTheReason) {
    std::string json =
        std::string(R"({"name": "X", "transform": {"type": "RectTransform"}, "components": [)") +
        GetParam().component + "]}";
    try {
        SceneFile::LoadObject(json, "bad.json");
        // Reached if the bad text loads. FAIL records the failure and returns; an exception of
        // another type isn't caught here and fails the test as well.
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().expectedInMessage), std::string::npos) << what;
    }
}

// The cases in turn: a name the enum doesn't have, a number beyond its values, an object where a
// list is needed, a key that a listener doesn't know, and a reference to id 99, which no component
// in the text carries. The function at the end takes each test's name from its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAuthoring,
    ::testing::Values(BadField{"UnknownEnumName", R"({"type": "Text", "alignment": "Centre"})",
                               "/components/0/alignment: unknown value 'Centre'"},
                      BadField{"EnumOutOfRange", R"({"type": "Image", "fillMethod": 9})", "out of range"},
                      BadField{"ListenerNotAList", R"({"type": "Button", "onClick": {"operation": "Hit"}})",
                               "/components/0/onClick"},
                      BadField{"UnknownListenerKey", R"({"type": "Button", "onClick": [{"method": "Hit"}]})",
                               "unknown field 'method'"},
                      BadField{"ListenerTargetDangling",
                               R"({"type": "Button", "onClick": [{"target": {"ref": 99}}]})", "dangling"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::test
