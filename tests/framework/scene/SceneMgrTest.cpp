// The scene manager: switching scenes from their bundles (a repeated name loads once, names
// compare exactly, bundles are found lower-cased), look-ups by name with their shared cache, and
// what a single-mode switch keeps and clears.
#include "framework/scene/SceneMgr.h"
#include "framework/scene/ClearOnLoad.h"
#include "framework/scene/DontClearOnLoad.h"
#include "framework/scene/SceneTypes.h"
#include "tests/framework/resources/ResTestSupport.h"

using namespace twtest;

namespace {

// Builds the fixture for one scene. The objects text is pasted into the JSON as it stands, so it
// must be a complete JSON array, and the name must need no escaping: "Harbor" with [{"name":
// "Dock"}] gives {"name": "Harbor", "objects": [{"name": "Dock"}]}.
FixtureObject SceneFile(const std::string& name, const std::string& objects) {
    return {name, tw::AssetKind::Scene, name + ".kelpo", R"({"name": ")" + name + R"(", "objects": )" + objects + "}"};
}

class SceneMgrTest : public ResFixture {
protected:
    void SetUp() override {
        ResFixture::SetUp();
        // The Reef scene names its ClearOnLoad component by a type string, so the types must be
        // registered before that scene loads.
        RegisterSceneTypes();
        AddBundle(AssetType::Scene, "harbor", {SceneFile("Harbor", R"([{"name": "Dock"}])")});
        AddBundle(AssetType::Scene, "reef",
                  {SceneFile("Reef", R"([{"name": "Dock"}, {"name": "Draft", "components": [{"type": "ClearOnLoad"}]}])")});
        Register();
        // The managers' root survives single-mode switches, as the samples' root does.
        auto* root = rt.ActiveScene().CreateObject("Managers");
        // The scene manager is a child of this root and survives with it. The resource manager
        // sits on an object of its own and is kept separately.
        root->AddComponent<M_Component::DontClearOnLoad>();
        rt.KeepAcrossLoads(resMgr->Owner());
        mgr = root->CreateChild("SceneMgr")->AddComponent<M_Logic::SceneMgr>();
        mgr->DoInit();
        loads = rt.AddSceneLoaded([this](tw::Scene& s, tw::LoadSceneMode) { loaded.push_back(s.Name()); });
    }
    void TearDown() override {
        // The callback captures this fixture, so it is removed before the rest is taken down.
        rt.RemoveSceneLoaded(loads);
        ResFixture::TearDown();
    }
    // Waits until one more load has been recorded. A repeated name loads nothing and would never
    // meet that condition, so such calls go to mgr->SwitchScene directly. The count is taken
    // before the call so that a load finishing inside it is seen too.
    void Switch(const std::string& name) {
        size_t before = loaded.size();
        mgr->SwitchScene(name);
        StepUntil([&] { return loaded.size() > before; });
    }

    M_Logic::SceneMgr* mgr = nullptr;
    std::vector<std::string> loaded;
    int loads = 0;
};

TEST_F(SceneMgrTest, ARepeatedNameLoadsOnceAndCaseVariantsLoadTwiceFromOneBundle) {
    Switch("Harbor");
    mgr->SwitchScene("Harbor");
    // Ten frames give an unwanted second load time to show itself.
    for (int i = 0; i < 10; ++i) rt.Step(0.016f);
    EXPECT_EQ(loaded.size(), 1u);
    Switch("harbor");
    EXPECT_EQ(loaded.size(), 2u);
    EXPECT_TRUE(errors.empty()) << errors.front();
    mgr->SwitchSceneAsync("Reef");
    for (int i = 0; i < 10; ++i) rt.Step(0.016f);
    EXPECT_EQ(loaded.size(), 2u);
}

TEST_F(SceneMgrTest, InactiveObjectsAreFoundOnlyWithUnactiveAndTheCacheIsShared) {
    auto* hidden = rt.ActiveScene().CreateObject("Hidden");
    hidden->SetActive(false);
    // This must come before the look-up that includes inactive objects: once that one has put the
    // object in the cache, FindGameObject returns it as well.
    EXPECT_EQ(mgr->FindGameObject("Hidden"), nullptr);
    EXPECT_EQ(mgr->FindGameObjectWithUnactive("hidden"), nullptr);  // exact names
    EXPECT_EQ(mgr->FindGameObjectWithUnactive("Hidden"), hidden);
    EXPECT_EQ(mgr->FindGameObject("Hidden"), hidden);  // from the cache
    EXPECT_EQ(mgr->FindComponent<tw::Transform>("Hidden"), hidden->GetTransform());
    auto* made = mgr->CreateGameObject("Made");
    EXPECT_EQ(made->Parent(), nullptr);
    EXPECT_EQ(made->GetScene(), &rt.ActiveScene());
}

TEST_F(SceneMgrTest, ASwitchKeepsTheManagersClearsTheRestAndStaleEntriesAreReplaced) {
    Switch("Harbor");
    tw::SceneObject* oldDock = mgr->FindGameObject("Dock");
    ASSERT_TRUE(oldDock);
    // The Ref turns null when its object is destroyed. The raw oldDock pointer does not, so it
    // isn't used after the switch.
    tw::Ref<tw::SceneObject> oldRef(oldDock);
    Switch("Reef");
    EXPECT_FALSE(oldRef);
    // Both scenes have a "Dock". The cached entry refers to the destroyed one, so the look-up has
    // to search again and find Reef's.
    tw::SceneObject* newDock = mgr->FindGameObject("Dock");
    ASSERT_TRUE(newDock);
    EXPECT_EQ(newDock->GetScene()->Name(), "Reef");
    EXPECT_TRUE(mgr->IsAlive());
    EXPECT_NE(rt.FindObject("Managers"), nullptr);
    // ClearOnLoad removes its object as soon as it is created.
    EXPECT_EQ(mgr->FindGameObjectWithUnactive("Draft"), nullptr);
}

}  // namespace
