// Scene and template files: loading into live objects, and one clear error for bad content.
#include "Support.h"
#include "Types.h"
#include "engine/core/SceneFile.h"

using namespace twtest;

namespace {

// Stands in for a loaded asset. The resolver hands out its address, so a test can check by
// identity that the field got this very object.
class FakeAsset : public tw::Object {
public:
    explicit FakeAsset(std::string name) : Object(std::move(name)) {}
    std::string TypeName() const override { return "FakeAsset"; }
};

class SceneFileTest : public CoreTest {
protected:
    // The files name their component types as text, so the types have to be registered before
    // anything is loaded.
    SceneFileTest() { RegisterTestTypes(); }
    // Builds a resolver that knows one asset name, ignores the bundle and returns null for the
    // rest, which the loader reports as a missing asset. It captures the fixture, so it must not
    // be used after the test.
    tw::AssetResolver Assets() {
        return [this](const tw::Json& spec) -> tw::Object* {
            return spec.value("name", "") == "coin" ? &coin : nullptr;
        };
    }
    FakeAsset coin{"coin"};
};

// One level that uses most of the format. Objects, transforms and components share one set of ids,
// and Hero refers to ids 10, 11 and 12 before the file defines them. Vectors appear both as keyed
// parts and as a list, and the component type both as Test.Rich and as plain Rich.
const char* kLevel = R"({
  "name": "Level",
  "objects": [
    {"name": "Hero", "id": 1, "layer": 3,
     "transform": {"id": 2, "localPosition": {"x": 1, "y": 2, "z": 3},
                   "localRotation": {"euler": {"y": 90}}, "localScale": [2, 2, 2]},
     "components": [{"type": "Test.Rich", "id": 3, "speed": 5, "mood": 2, "stats": {"count": 4, "marks": [7]},
                     "target": {"ref": 10}, "peer": {"ref": 11}, "anchor": {"ref": 2},
                     "targets": [{"ref": 1}, null], "link": {"object": {"ref": 12}, "component": {"ref": 11}},
                     "asset": {"asset": {"bundle": "items", "name": "coin"}}}],
     "children": [{"name": "Hidden", "active": false, "id": 12,
                   "components": [{"type": "Rich", "title": "in hiding"}]}]},
    {"name": "Villain", "id": 10, "components": [{"type": "Test.Rich", "id": 11, "peer": {"ref": 3}}]}
  ]
})";

// Checks the loaded tree before any runtime knows it, then hands it over. The raw pointers taken
// from the scene stay valid across AddScene, because only ownership of the scene moves and not the
// objects in it.
TEST_F(SceneFileTest, LoadsObjectsFieldsAndReferences) {
    auto scene = tw::SceneFile::LoadScene(kLevel, "level.json", Assets());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Name(), "Level");
    EXPECT_EQ(scene->Path(), "level.json");
    EXPECT_FALSE(scene->IsLoaded());
    ASSERT_EQ(scene->RootCount(), 2u);
    auto* hero = scene->Roots()[0].get();
    auto* villain = scene->Roots()[1].get();
    auto* hidden = hero->Find("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hero->Layer(), 3);
    EXPECT_FALSE(hidden->ActiveSelf());
    auto* t = hero->GetTransform();
    EXPECT_EQ(t->localPosition, (tw::Vector3{1, 2, 3}));
    EXPECT_EQ(t->localScale, (tw::Vector3{2, 2, 2}));
    // The file gives only y, as an Euler angle; the value read back is computed, hence the
    // tolerance.
    EXPECT_NEAR(t->LocalEulerAngles().y, 90, 1e-3);

    auto* h = hero->GetComponent<Rich>();
    auto* v = villain->GetComponent<Rich>();
    ASSERT_TRUE(h && v);
    EXPECT_EQ(h->speed, 5);
    EXPECT_EQ(h->mood, Mood::Angry);
    EXPECT_EQ(h->stats.count, 4);
    EXPECT_EQ(h->stats.marks, (std::vector<int>{7}));
    EXPECT_EQ(h->target.Get(), villain);  // forward reference
    EXPECT_EQ(h->peer.Get(), v);
    EXPECT_EQ(h->anchor.Get(), t);
    ASSERT_EQ(h->targets.size(), 2u);
    EXPECT_EQ(h->targets[0].Get(), hero);
    // A null in the list keeps its place as an empty reference and is not dropped.
    EXPECT_EQ(h->targets[1].Get(), nullptr);
    EXPECT_EQ(h->link.object.Get(), hidden);
    EXPECT_EQ(h->link.component.Get(), v);
    EXPECT_EQ(h->asset.Get(), &coin);
    EXPECT_EQ(v->peer.Get(), h);
    EXPECT_EQ(hidden->GetComponent<Rich>()->title, "in hiding");

    // No notifications until the scene is in the runtime.
    EXPECT_EQ(h->created, 0);
    rt.AddScene(std::move(scene), tw::LoadSceneMode::Single);
    EXPECT_EQ(h->created, 1);
    EXPECT_EQ(v->created, 1);
    // Hidden is inactive, so its component gets no creation call even once the scene is loaded.
    EXPECT_EQ(hidden->GetComponent<Rich>()->created, 0);
    EXPECT_EQ(rt.FindObject("Villain"), villain);
}

// A template has references resolved within its own file but belongs to no scene and gets no
// creation call. It is still listed among all objects.
TEST_F(SceneFileTest, LoadsATemplateOutsideEveryScene) {
    auto t = tw::SceneFile::LoadObject(
        R"({"name": "Coin", "id": 1, "components": [{"type": "Test.Rich", "target": {"ref": 2}}],
            "children": [{"name": "Shine", "id": 2}]})",
        "coin.prefab.json");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetScene(), nullptr);
    EXPECT_EQ(t->GetComponent<Rich>()->target.Get(), t->Find("Shine"));
    EXPECT_EQ(t->GetComponent<Rich>()->created, 0);
    auto all = tw::SceneObject::AllObjects();
    EXPECT_NE(std::find(all.begin(), all.end(), t.get()), all.end());
}

struct FileErrorCase {
    const char* name;
    const char* text;
    const char* message;  // the beginning of the ContentError text
};

class FileErrors : public SceneFileTest, public ::testing::WithParamInterface<FileErrorCase> {};

// Only the beginning of the text is compared, since after a byte position the JSON library adds
// wording of its own. The FAIL inside the try catches the case where the load succeeds.
TEST_P(FileErrors, OneErrorNamingFilePathAndReason) {
    try {
        tw::SceneFile::LoadScene(GetParam().text, "level.json", Assets());
        FAIL() << "no error";
    } catch (const tw::ContentError& e) {
        EXPECT_EQ(std::string(e.what()).substr(0, std::string(GetParam().message).size()), GetParam().message)
            << e.what();
    }
}

// Wraps the given fields in a file with one object, id 1, holding one Test.Rich. Adjacent literals
// are joined by the compiler, so the argument must be a string literal. Errors in the fields are
// therefore found under /objects/0/components/0.
#define COMPONENT(fields) R"({"objects": [{"id": 1, "components": [{"type": "Test.Rich", )" fields R"(}]}]})"

// Paths name the exact spot, with list positions counted from 0, and byte positions count from 1.
// In the malformed text the stray brace is the 14th byte; the truncated text has 25 bytes, so its
// error is at 26, just past the end. The id 4294967297 is 2^32 + 1, which would wrap to 1 in 32
// bits. In the list case id 1 resolves to the object itself, so the error names entry 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileErrors,
    ::testing::Values(
        FileErrorCase{"MalformedJson", R"({"objects": [})", "level.json: invalid JSON at byte 14: "},
        FileErrorCase{"Truncated", R"({"objects": [{"name": "a")", "level.json: invalid JSON at byte 26"},
        FileErrorCase{"NotAnObject", "[]", "level.json: /: a scene file must be an object"},
        FileErrorCase{"UnknownTopKey", R"({"objs": []})", "level.json: /objs: unknown key 'objs'"},
        FileErrorCase{"ObjectsNotAList", R"({"objects": {}})", "level.json: /objects: expected an array"},
        FileErrorCase{"ObjectNotAnObject", R"({"objects": [5]})",
                      "level.json: /objects/0: expected an object, got number"},
        FileErrorCase{"UnknownObjectKey", R"({"objects": [{"name": "a", "colour": 1}]})",
                      "level.json: /objects/0: unknown key 'colour'"},
        FileErrorCase{"NameNotText", R"({"objects": [{"name": 5}]})",
                      "level.json: /objects/0/name: expected a string"},
        FileErrorCase{"ActiveNotAFlag", R"({"objects": [{"active": "yes"}]})",
                      "level.json: /objects/0/active: expected true or false"},
        FileErrorCase{"IdNotANumber", R"({"objects": [{"id": "x"}]})",
                      "level.json: /objects/0/id: expected a whole number"},
        FileErrorCase{"IdOutOfRange", R"({"objects": [{"id": 4294967297}]})",
                      "level.json: /objects/0/id: 4294967297 is out of range"},
        FileErrorCase{"UnknownComponentType", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
                      "level.json: /objects/0/components/0/type: unknown component type 'Nope'"},
        FileErrorCase{"NestedUnknownType",
                      R"({"objects": [{"children": [{}, {"components": [{"type": "Nope"}]}]}]})",
                      "level.json: /objects/0/children/1/components/0/type: unknown component type 'Nope'"},
        FileErrorCase{"ComponentWithoutType", R"({"objects": [{"components": [{"speed": 1}]}]})",
                      "level.json: /objects/0/components/0: a component needs a \"type\""},
        FileErrorCase{"TransformAsComponent", R"({"objects": [{"components": [{"type": "Transform"}]}]})",
                      "level.json: /objects/0/components/0/type: a transform belongs in \"transform\""},
        FileErrorCase{"UnknownTransformType", R"({"objects": [{"transform": {"type": "Nope"}}]})",
                      "level.json: /objects/0/transform/type: unknown transform type 'Nope'"},
        FileErrorCase{"TransformField", R"({"objects": [{"transform": {"localScale": {"q": 1}}}]})",
                      "level.json: /objects/0/transform/localScale: unknown part 'q'"},
        FileErrorCase{"UnknownField", COMPONENT(R"("bogus": 1)"),
                      "level.json: /objects/0/components/0/bogus: Test.Rich has no field 'bogus'"},
        FileErrorCase{"WrongFieldType", COMPONENT(R"("speed": "fast")"),
                      "level.json: /objects/0/components/0/speed: expected a number, got string"},
        FileErrorCase{"WrongRecordFieldType", COMPONENT(R"("stats": {"count": "x"})"),
                      "level.json: /objects/0/components/0/stats/count: expected a whole number, got string"},
        FileErrorCase{"DanglingReference", COMPONENT(R"("target": {"ref": 99})"),
                      "level.json: /objects/0/components/0/target: dangling reference to id 99"},
        FileErrorCase{"DanglingInAList", COMPONENT(R"("targets": [{"ref": 1}, {"ref": 7}])"),
                      "level.json: /objects/0/components/0/targets/1: dangling reference to id 7"},
        FileErrorCase{"ReferenceOfTheWrongKind", COMPONENT(R"("peer": {"ref": 1})"),
                      "level.json: /objects/0/components/0/peer: reference to a SceneObject where another "
                      "kind is needed"},
        FileErrorCase{
            "NotAReference", COMPONENT(R"("target": 5)"),
            "level.json: /objects/0/components/0/target: expected {\"ref\": id} or {\"asset\": {...}}"},
        FileErrorCase{"MissingAsset", COMPONENT(R"("asset": {"asset": {"bundle": "b", "name": "gone"}})"),
                      "level.json: /objects/0/components/0/asset: missing asset"},
        FileErrorCase{"DuplicateObjectId", R"({"objects": [{"id": 1}, {"id": 1}]})",
                      "level.json: /objects/1/id: duplicate id 1"},
        FileErrorCase{"DuplicateIdAcrossKinds",
                      R"({"objects": [{"id": 1, "components": [{"type": "Rich", "id": 1}]}]})",
                      "level.json: /objects/0/components/0/id: duplicate id 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A template whose objects nest `levels` deep.
std::string NestedTemplate(int levels) {
    std::string text;
    // Each level opens an object and a list, so the JSON nests twice as deep as the objects do:
    // 16000 levels make 32000, far beyond the limit of 2048.
    for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

// {"name": "t", "k0": 0, "k1": 0, ...} with `keys` keys after the name.
std::string ManyKeys(int keys) {
    std::string text = R"({"name": "t")";
    // The name counts as a key too, so the object has one more than asked for.
    for (int i = 0; i < keys; ++i) text += ", \"k" + std::to_string(i) + "\": 0";
    return text + "}";
}

// Templates start at the object itself, so their paths lack the /objects/0 part. Besides plain
// mistakes, the cases hold input built to exceed the limits on depth and on keys, which must end
// in the same kind of error as a typing mistake.
TEST_F(SceneFileTest, TemplateErrorsNameTheirFileToo) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {R"({"components": [{"type": "Nope"}]})",
         "coin.prefab.json: /components/0/type: unknown component type 'Nope'"},
        {R"({"name": "x",)", "coin.prefab.json: invalid JSON at byte 14"},
        {"5", "coin.prefab.json: /: expected an object, got number"},
        // The JSON library reports a number beyond a double apart from syntax faults.
        {R"({"name": 2e666})", "coin.prefab.json: invalid JSON at byte 14: [json.exception.out_of_range.406] number overflow"},
        {NestedTemplate(16000), "coin.prefab.json: nesting deeper than 2048 levels (kMaxJsonDepth)"},
        {std::string(100000, '[') + std::string(100000, ']'),
         "coin.prefab.json: nesting deeper than 2048 levels (kMaxJsonDepth)"},
        // Keys are kept in file order, so each one read is compared with those before it.
        {ManyKeys(100000), "coin.prefab.json: an object with more than 1024 keys (kMaxJsonObjectKeys)"},
    };
    for (auto& c : cases) {
        try {
            tw::SceneFile::LoadObject(c.text, "coin.prefab.json");
            // Unlike FAIL, this does not leave the test, so the remaining cases are still tried.
            // The text is cut to 80 characters because some cases are very long.
            ADD_FAILURE() << "no error for " << c.text.substr(0, 80);
        } catch (const tw::ContentError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << e.what();
        }
    }
    // Up to the bound a deep tree loads.
    auto deep = tw::SceneFile::LoadObject(NestedTemplate(1000), "deep.prefab");
    int depth = 0;
    // Follows first children and counts the objects that have any. The innermost has an empty
    // list, so 1000 objects give 999.
    for (const tw::SceneObject* o = deep.get(); o && !o->Children().empty(); o = o->Children().front().get()) ++depth;
    EXPECT_EQ(depth, 999);
}

// The registered function may throw; LoadScene then returns null and logs one error with the file
// and path, and the exception does not reach the caller. The good scene is loaded first to show
// that the same route works.
TEST_F(SceneFileTest, ASceneFileLoadedThroughTheBuildList) {
    QuietErrors();
    // Runs when the scene is loaded and not at registration, so a broken file shows up only at
    // LoadScene.
    rt.RegisterScene("Level", 0, [this] { return tw::SceneFile::LoadScene(kLevel, "level.json", Assets()); });
    rt.RegisterScene("Broken", 1,
                     [] { return tw::SceneFile::LoadScene(R"({"objects": [5]})", "broken.json"); });
    ASSERT_NE(rt.LoadScene("Level", tw::LoadSceneMode::Single), nullptr);
    EXPECT_NE(rt.FindObject("Hero"), nullptr);
    EXPECT_EQ(rt.LoadScene("Broken", tw::LoadSceneMode::Additive), nullptr);
    EXPECT_EQ(log.Count(tw::LogKind::Error), 1u);
    EXPECT_TRUE(log.Has(tw::LogKind::Error, "broken.json: /objects/0: expected an object, got number"));
}

}  // namespace

// The flag has to survive three stages: reading the file, a frame in the runtime, where the
// component must not be started, and copying the object. No asset resolver is passed, as the file
// names no asset.
TEST_F(SceneFileTest, ABehaviourSwitchedOffInTheFileStaysOffAndCopiesKeepIt) {
    auto scene = tw::SceneFile::LoadScene(
        R"({"objects": [{"name": "A", "components": [{"type": "Test.Rich", "enabled": false}]}]})", "off.json");
    auto* rich = scene->Roots()[0]->GetComponent<Rich>();
    ASSERT_NE(rich, nullptr);
    EXPECT_FALSE(rich->IsEnabled());
    auto* loaded = rt.AddScene(std::move(scene), tw::LoadSceneMode::Single);
    rt.Step(0.016f);
    EXPECT_FALSE(rich->HasStarted());
    auto copy = tw::CloneTree(*loaded->Roots()[0]);
    EXPECT_FALSE(copy->GetComponent<Rich>()->IsEnabled());
}
