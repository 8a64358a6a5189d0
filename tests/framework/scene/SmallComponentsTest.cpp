// The small scene components: the sky's timed cycle, the editor numbers, and the field
// annotations the reflection table carries for the editor.
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSettings.h"
#include "framework/scene/EditorParams.h"
#include "framework/scene/FieldAttributes.h"
#include "framework/scene/SceneTypes.h"
#include "framework/scene/SkyAutoChange.h"

namespace {

TEST(SkyAutoChangeTest, TheSkyCyclesThroughTheListEveryFiveSecondsFromTheFirstFrame) {
    RegisterSceneTypes();  // the timer calls ChangeSkyBox through the reflection table
    tw::Runtime rt;
    // The materials are owned here, and the component's list only refers to them, so they must
    // live as long as the frames run.
    std::vector<std::unique_ptr<tw::Material>> skies;
    for (const char* name : {"dawn", "noon", "dusk"}) skies.push_back(std::make_unique<tw::Material>(name));
    auto* sky = rt.ActiveScene().CreateObject("Sky")->AddComponent<M_Component::SkyAutoChange>();
    for (auto& m : skies) sky->list.emplace_back(m.get());
    std::vector<std::pair<double, std::string>> shown;
    const tw::Material* last = nullptr;
    for (int frame = 0; frame <= 64; ++frame) {  // 16 s in quarter seconds
        rt.Step(0.25f);
        const tw::Material* now = tw::RenderSettings::Of(rt).skybox.Get();
        // The clock has already moved on by this frame's 0.25 s, so taking it off gives the time
        // at which the frame began. Quarter seconds are exact in binary, which is why the times
        // can be compared for equality below.
        if (now != last) shown.emplace_back(rt.Time().time - 0.25, now ? now->Name() : "none");
        last = now;
    }
    // Repeats of the same material don't show as changes; the cycle has three.
    std::vector<std::pair<double, std::string>> expected = {{0, "dawn"}, {5, "noon"}, {10, "dusk"}, {15, "dawn"}};
    EXPECT_EQ(shown, expected);
}

TEST(SkyAutoChangeTest, AnEmptyListLeavesTheSkyAndAnOutOfRangeIndexWraps) {
    tw::Runtime rt;
    tw::Material kept("kept"), only("only");
    tw::RenderSettings::Of(rt).skybox = &kept;
    auto* sky = rt.ActiveScene().CreateObject("Sky")->AddComponent<M_Component::SkyAutoChange>();
    rt.Step(0.1f);
    EXPECT_EQ(tw::RenderSettings::Of(rt).skybox.Get(), &kept);
    sky->list.emplace_back(&only);
    // The list has one entry, so 7 is far outside it. The call must still show entry 0 and leave a
    // valid index behind. It is made directly, so no timer is involved.
    sky->index = 7;
    sky->ChangeSkyBox();
    EXPECT_EQ(tw::RenderSettings::Of(rt).skybox.Get(), &only);
    EXPECT_EQ(sky->index, 0);
}

TEST(EditorParamsTest, GetValueGivesZeroOutsideTheList) {
    M_Component::EditorParams p;
    p.values = {1.5f, 2.5f, 3.5f};
    // The last valid index is 2. Both 3, one past the end, and -1 must give 0 rather than read
    // outside the list.
    const std::pair<int, float> cases[] = {{0, 1.5f}, {2, 3.5f}, {3, 0.0f}, {-1, 0.0f}};
    for (auto [index, value] : cases) EXPECT_EQ(p.GetValue(index), value) << index;
}

// A component whose fields carry the three annotations.
struct Boat : tw::Behaviour {
    float speed = 1;
    int crew = 2;
    bool anchored = false;
    std::string TypeName() const override { return "SceneTest.Boat"; }
    // Annotate applies to the field added just before it, so the order of the chain matters:
    // "Speed" and "metres a second" go to speed, the display mark goes to crew, and anchored gets
    // none. Putting a new Field call between a field and its annotations would move them to the
    // new one.
    static void Reflect(tw::TypeBuilder<Boat>& t) {
        t.Field("speed", &Boat::speed)
            .Annotate(M_Component::SetAttribute("Speed"))
            .Annotate(M_Component::VarAttribute("metres a second"))
            .Field("crew", &Boat::crew)
            .Annotate(M_Component::DisplayAttribute())
            .Field("anchored", &Boat::anchored);
    }
};

TEST(FieldAttributesTest, TheReflectionTableCarriesEachFieldsAnnotations) {
    auto& registry = tw::TypeRegistry::Instance();
    // The registry is shared by the whole process and this entry outlasts the test, so the type
    // name carries a prefix of its own to keep clear of other types.
    registry.Register<Boat>("SceneTest.Boat", "Behaviour");
    const tw::FieldInfo* speed = registry.FindField("SceneTest.Boat", "speed");
    const tw::FieldInfo* crew = registry.FindField("SceneTest.Boat", "crew");
    const tw::FieldInfo* anchored = registry.FindField("SceneTest.Boat", "anchored");
    // The lookups give pointers that are followed below, so a missing field has to end the test
    // here.
    ASSERT_TRUE(speed && crew && anchored);
    ASSERT_TRUE(speed->Annotation<M_Component::SetAttribute>());
    EXPECT_EQ(speed->Annotation<M_Component::SetAttribute>()->Name(), "Speed");
    EXPECT_FALSE(speed->Annotation<M_Component::SetAttribute>()->IsDirty);
    ASSERT_TRUE(speed->Annotation<M_Component::VarAttribute>());
    EXPECT_EQ(speed->Annotation<M_Component::VarAttribute>()->label, "metres a second");
    // Asking for an annotation that the field does not carry gives null, even though the field has
    // others.
    EXPECT_FALSE(speed->Annotation<M_Component::DisplayAttribute>());
    EXPECT_TRUE(crew->Annotation<M_Component::DisplayAttribute>());
    EXPECT_TRUE(anchored->annotations.empty());
}

}  // namespace
