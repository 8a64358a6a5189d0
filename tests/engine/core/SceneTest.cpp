// Scene loading (single, additive, across frames), objects kept across loads, finding and
// walking objects.
#include <algorithm>

#include "Support.h"
#include "engine/core/FieldCodec.h"

using namespace twtest;

namespace {

// Drives the runtime through scene loads and compares three views of the result: the list of
// loaded scenes, the journal written by probes, and what searches and walks return. Tests register
// a factory before they load by name or build index, and the factory's probe tags its journal
// lines with the scene name. The journal grows until Take empties it, so a Take between two phases
// limits the next comparison to the later phase. A plain load is complete when the call returns,
// while the async one needs a following Step.
class SceneTest : public CoreTest {
protected:
    // Registers a scene whose factory builds one root named after the scene, with a probe.
    void RegisterProbeScene(const std::string& name, int index) {
        // The factory runs at load time, after this function has returned, so it holds its own
        // copy of the name. Loading the same name twice builds two separate scenes.
        rt.RegisterScene(name, index, [this, name] {
            auto s = std::make_unique<tw::Scene>();
            AddProbe(s->CreateObject(name + "-root"), name);
            return s;
        });
    }
    // Names come in load order, and a scene loaded several times appears once per load.
    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> out;
        for (auto* s : rt.LoadedScenes()) out.push_back(s->Name());
        return out;
    }
};

TEST_F(SceneTest, SingleReplacesAdditiveAdds) {
    RegisterProbeScene("A", 0);
    RegisterProbeScene("B", 1);
    std::vector<std::string> loaded;
    rt.AddSceneLoaded([&](tw::Scene& s, tw::LoadSceneMode mode) {
        loaded.push_back(s.Name() + (mode == tw::LoadSceneMode::Single ? "/single" : "/additive"));
    });

    auto* a = rt.LoadScene("A", tw::LoadSceneMode::Single);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->BuildIndex(), 0);
    // A single load makes the new scene the active one; the additive load further down leaves A
    // active.
    EXPECT_EQ(&rt.ActiveScene(), a);
    EXPECT_EQ(journal.Take(), (Lines{"A:Create", "A:Enable"}));  // hooks run as the scene comes in

    auto* b = rt.LoadScene(1, tw::LoadSceneMode::Additive);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(&rt.ActiveScene(), a);
    EXPECT_EQ(rt.GetSceneByName("B"), b);
    // Drops B's creation lines, so that the journal check after the next load starts with the
    // unloading.
    journal.Take();

    // The replacement is also called "A", so a name can't tell the old scene from the new one. The
    // Ref turns false once the old scene is gone, and unlike the raw pointer it may still be
    // tested then.
    tw::Ref<tw::Scene> oldA = a;
    rt.LoadScene("A", tw::LoadSceneMode::Single);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A"}));
    EXPECT_FALSE(oldA);
    // Old scenes go in load order, each disabled before it is destroyed, and the new root's hooks
    // run after both are gone.
    EXPECT_EQ(journal.Take(),
              (Lines{"A:Disable", "A:Destroy", "B:Disable", "B:Destroy", "A:Create", "A:Enable"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"A/single", "B/additive", "A/single"}));
}

TEST_F(SceneTest, UnknownOrFailingScenesLeaveTheLoadedOnes) {
    QuietErrors();
    RegisterProbeScene("A", 0);
    // A factory may throw instead of returning a scene. The load turns that into a null result and
    // an error whose text ends with the exception's message.
    rt.RegisterScene("Broken", 1, []() -> std::unique_ptr<tw::Scene> {
        throw tw::ContentError("broken.json: /objects/0: unknown key 'x'");
    });
    rt.LoadScene("A", tw::LoadSceneMode::Single);
    // Single mode would replace A on success, so finding A still loaded afterwards shows that a
    // failed load unloads nothing.
    EXPECT_EQ(rt.LoadScene("Missing", tw::LoadSceneMode::Single), nullptr);
    EXPECT_EQ(rt.LoadScene(7, tw::LoadSceneMode::Single), nullptr);
    EXPECT_EQ(rt.LoadScene("Broken", tw::LoadSceneMode::Single), nullptr);
    // An unknown name is refused at the call itself, with no operation to wait for.
    EXPECT_EQ(rt.LoadSceneAsync("Missing", tw::LoadSceneMode::Single), nullptr);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(log.Has(tw::LogKind::Error, "Scene 'Missing' couldn't be loaded"));
    EXPECT_TRUE(log.Has(tw::LogKind::Error, "build index 7"));
    EXPECT_TRUE(log.Has(tw::LogKind::Error, "Scene 'Broken' couldn't be loaded: broken.json: /objects/0"));
    EXPECT_TRUE(rt.HasScene("A"));
    EXPECT_FALSE(rt.HasScene("Missing"));
}

TEST_F(SceneTest, KeptObjectsSurviveSingleLoads) {
    RegisterProbeScene("A", 0);
    RegisterProbeScene("B", 1);
    rt.LoadScene("A", tw::LoadSceneMode::Single);
    auto* keeper = rt.FindObject("A-root");
    auto* child = keeper->CreateChild("kid");
    tw::Ref<tw::SceneObject> rk = keeper;
    rt.KeepAcrossLoads(child);  // marks the whole tree, from its root
    journal.Take();

    // The first load unloads A and the second unloads B, so the kept tree goes through two unloads
    // and ends up beside a new "A-root".
    rt.LoadScene("B", tw::LoadSceneMode::Single);
    rt.LoadScene("A", tw::LoadSceneMode::Single);
    Step();
    ASSERT_TRUE(rk);
    EXPECT_EQ(rk->ChildCount(), 1u);
    // The kept tree isn't adopted by the new A, although it came from a scene of that name.
    EXPECT_NE(rk->GetScene(), rt.GetSceneByName("A"));
    Lines got = journal.Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "A:Destroy"), 0);  // the kept one, loaded ones were new
    // No frame ran before this Step, so the kept probe's start was still pending and falls into
    // the same frame as the new probe's.
    EXPECT_EQ(std::count(got.begin(), got.end(), "A:Start"), 2);    // kept probe and the new scene's
    // Found and walked with the loaded scenes; still the first "A-root" in the search.
    EXPECT_EQ(rt.FindObject("A-root/kid"), child);
    int visits = 0;
    // Adds 1 for each visit to the child, so a tree reached by two routes would give 2.
    rt.ForEachObject([&](tw::SceneObject& o) { visits += &o == child; });
    EXPECT_EQ(visits, 1);
}

TEST_F(SceneTest, FindObjectFindsActiveObjectsOnly) {
    auto* ui = Root("UI");
    auto* panel = ui->CreateChild("Panel");
    auto* hidden = ui->CreateChild("Hidden");
    hidden->SetActive(false);
    // This object is active itself, but its parent isn't, and that is enough to hide it from the
    // search.
    hidden->CreateChild("InsideHidden");
    auto* off = Root("Off");
    off->SetActive(false);
    // A second scene that isn't the active one, to show that the search covers the other loaded
    // scenes too.
    auto* extra = rt.AddScene(std::make_unique<tw::Scene>("Extra"), tw::LoadSceneMode::Additive);
    auto* other = extra->CreateObject("Other");

    struct Case {
        const char* name;
        tw::SceneObject* expected;
    };
    // A bare name matches at any depth, as "Panel" does below "UI". With a slash the name is a
    // path from a root, and a leading slash changes nothing.
    const Case cases[] = {
        {"UI", ui},          {"Panel", panel},          {"UI/Panel", panel},     {"/UI/Panel", panel},
        {"Hidden", nullptr}, {"InsideHidden", nullptr}, {"UI/Hidden", nullptr},  {"Off", nullptr},
        {"Other", other},    {"Missing", nullptr},      {"UI/Missing", nullptr},
    };
    for (auto& c : cases) EXPECT_EQ(rt.FindObject(c.name), c.expected) << c.name;
}

TEST_F(SceneTest, WalkingEveryObject) {
    auto* a = Root("a");
    // Walks visit inactive objects and their children, unlike FindObject.
    a->CreateChild("a1")->SetActive(false);
    a->Find("a1")->CreateChild("a11");
    Root("b")->SetActive(false);
    // The template belongs to no scene, so both walks pass it by while AllObjects lists it. The
    // unique_ptr has to stay alive until that last check.
    auto tmpl = std::make_unique<tw::SceneObject>("template");
    tmpl->CreateChild("template-child");
    auto* gone = Root("gone");
    // Takes effect before the call returns, so "gone" is missing from every list below without a
    // Step.
    tw::DestroyImmediate(gone);

    std::vector<std::string> walked;
    rt.ForEachObject([&](tw::SceneObject& o) { walked.push_back(o.Name()); });
    // A parent comes before its children, and a root's whole tree before the next root.
    EXPECT_EQ(walked, (std::vector<std::string>{"a", "a1", "a11", "b"}));
    std::vector<std::string> inScene;
    ActiveScene().ForEachObject([&](tw::SceneObject& o) { inScene.push_back(o.Name()); });
    EXPECT_EQ(inScene, walked);

    // AllObjects is static and takes no runtime, so objects left alive outside this test's runtime
    // would show up here as well.
    std::vector<std::string> all;
    for (auto* o : tw::SceneObject::AllObjects()) all.push_back(o->Name());
    EXPECT_EQ(all, (std::vector<std::string>{"a", "a1", "a11", "b", "template", "template-child"}));
}

TEST_F(SceneTest, AVisitorMayDestroyAndLoad) {
    RegisterProbeScene("B", 1);
    Root("a")->CreateChild("a1");
    Root("c");
    std::vector<std::string> walked;
    rt.ForEachObject([&](tw::SceneObject& o) {
        walked.push_back(o.Name());
        // Changes the object tree and the scene list in the middle of the walk. The name is
        // recorded first because the object can't be touched after its destruction.
        if (o.Name() == "a") {
            tw::DestroyImmediate(&o);
            rt.LoadScene("B", tw::LoadSceneMode::Additive);
        }
    });
    EXPECT_EQ(walked.front(), "a");
    // The walk goes on to "c", while "a1" died with its parent before its turn. Whether the root
    // of the newly loaded B is visited is left open.
    EXPECT_NE(std::find(walked.begin(), walked.end(), "c"), walked.end());
    EXPECT_EQ(std::find(walked.begin(), walked.end(), "a1"), walked.end());
}

TEST_F(SceneTest, DestroyHooksLoadingScenesDuringAnUnload) {
    RegisterProbeScene("A", 0);
    RegisterProbeScene("B", 1);
    rt.LoadScene("A", tw::LoadSceneMode::Single);
    // Set after the load, so the reaction sees the hooks of the unload and not those of creation.
    rt.FindObject("A-root")->GetComponent<Probe>()->react = [this](Probe&, const std::string& hook) {
        if (hook != "Destroy") return;
        for (int i = 0; i < 8; ++i) rt.LoadScene("B", tw::LoadSceneMode::Additive);  // grows the scene list
        rt.ActiveScene().CreateObject("late");  // an object made in the scene going away
    };
    rt.LoadScene("B", tw::LoadSceneMode::Single);
    Step();
    EXPECT_EQ(rt.GetSceneByName("A"), nullptr);
    EXPECT_EQ(rt.FindObject("late"), nullptr);
    // Eight loads from the hook plus the outer one make nine. Scenes loaded during the unload
    // aren't swept away with A.
    EXPECT_EQ(LoadedNames(), std::vector<std::string>(9, "B"));
}

TEST_F(SceneTest, LoadSceneAsyncCompletesNextFrame) {
    RegisterProbeScene("B", 1);
    Root("first");
    std::vector<std::string> events;
    rt.AddSceneLoaded([&](tw::Scene& s, tw::LoadSceneMode mode) {
        events.push_back("loaded " + s.Name() +
                         (mode == tw::LoadSceneMode::Additive ? " additive" : " single"));
    });
    auto op = rt.LoadSceneAsync("B", tw::LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    op->OnCompleted([&] { events.push_back("completed"); });
    EXPECT_FALSE(op->IsDone());
    EXPECT_LT(op->Progress(), 1.0f);
    // Nothing of B is visible before the next frame, not even a partly loaded scene.
    EXPECT_EQ(rt.GetSceneByName("B"), nullptr);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_NE(rt.GetSceneByName("B"), nullptr);
    // Scene listeners hear of the load before the operation's own callback runs.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded B additive", "completed"}));
    // Loaded at the frame start: its components started in that same frame.
    EXPECT_EQ(journal.Take(), (Lines{"B:Create", "B:Enable", "B:Start", "B:Update", "B:Late"}));
}

}  // namespace
