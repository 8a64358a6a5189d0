// Reflected fields (base chains, records, vectors, enums, handles) and template copies.
#include "Support.h"
#include "Types.h"
#include "engine/core/SceneFile.h"

using namespace twtest;

namespace {

class ReflectionTest : public CoreTest {
protected:
    ReflectionTest() { RegisterTestTypes(); }
    tw::TypeRegistry& Types() { return tw::TypeRegistry::Instance(); }

    // Handles written as {"ref": instance id} and read back through a table of objects.
    tw::RefContext ById(std::vector<tw::Object*> objects) {
        // The context holds two callbacks: one turns an object into JSON, the other turns that
        // JSON back into an object.
        tw::RefContext ctx;
        ctx.write = [](const tw::Object* o) { return tw::Json{{"ref", o->InstanceId()}}; };
        // Captures the list by value because the context outlives the parameter. An object left
        // out of the list can be written but not read back: its id matches nothing and the read
        // throws with the field's path.
        ctx.read = [objects](const tw::Json& j, const std::string& path) -> tw::Object* {
            for (auto* o : objects)
                if (o->InstanceId() == j.at("ref").get<int64_t>()) return o;
            throw tw::ContentError(path + ": no such object");
        };
        return ctx;
    }
};

TEST_F(ReflectionTest, FieldsOfATypeAndItsBases) {
    std::vector<std::string> names;
    for (auto* f : Types().AllFields("Test.Rich")) names.push_back(f->name);
    // Guards the fixed indexes below.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "enabled");  // bases first, from Behaviour down
    EXPECT_EQ(names[1], "level");
    EXPECT_EQ(names[2], "title");
    EXPECT_EQ(names[3], "speed");
    EXPECT_NE(Types().FindField("Test.Rich", "title"), nullptr);
    // Lookup climbs from a type to its bases but never down, so a field of Rich is unknown to its
    // base.
    EXPECT_EQ(Types().FindField("Test.Base", "speed"), nullptr);
    EXPECT_TRUE(Types().IsA("Test.Rich", "Test.Base"));
    EXPECT_TRUE(Types().IsA("Test.Rich", "Behaviour"));
    EXPECT_TRUE(Types().IsA("Rich", "Component"));  // simple names are found too
    EXPECT_FALSE(Types().IsA("Test.Base", "Test.Rich"));
    EXPECT_EQ(Types().Find("Rich"), Types().Find("Test.Rich"));
    EXPECT_NE(Types().Create("Test.Base"), nullptr);
    EXPECT_EQ(Types().Create("Behaviour"), nullptr);  // abstract: no factory
    // An unknown name yields null rather than an exception.
    EXPECT_EQ(Types().Create("Test.Unlisted"), nullptr);
    auto made = Types().Create("Test.Rich");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TypeName(), "Test.Rich");
}

TEST_F(ReflectionTest, SaveAndLoadEveryKindOfField) {
    auto* o = Root("o");
    auto* other = Root("other");
    auto* r = o->AddComponent<Rich>();
    r->level = 7;
    r->title = "boss";
    r->speed = 2.5f;
    r->flag = true;
    r->mood = Mood::Angry;
    r->small = 200;
    r->offset = {1, 2, 3};
    r->turn = tw::Quaternion::Euler(0, 90, 0);
    r->tint = {0.5f, 0.25f, 1, 1};
    r->stats = {3, 1.5f, {1, 2}};
    r->history = {{1, 0, {}}, {2, 0.5f, {9}}};
    r->tags = {"a", "b"};
    r->switches = {true, false, true};
    r->target = other;
    r->anchor = other->GetTransform();
    r->targets = {o, other};
    r->link = {other, r};

    // Has to list every object a field of r points at, including r itself, because link.component
    // refers back to it.
    auto ctx = ById({o, other, other->GetTransform(), r});
    tw::Json j = Types().SaveFields(*r, ctx);
    EXPECT_EQ(j["level"], 7);
    // Enumerations are stored by number, not by name.
    EXPECT_EQ(j["mood"], 2);
    EXPECT_EQ(j["offset"], (tw::Json{{"x", 1.0}, {"y", 2.0}, {"z", 3.0}}));
    EXPECT_EQ(j["stats"]["marks"], tw::Json::parse("[1,2]"));
    EXPECT_EQ(j["history"][1]["count"], 2);
    EXPECT_EQ(j["switches"], tw::Json::parse("[true,false,true]"));
    EXPECT_EQ(j["target"], (tw::Json{{"ref", other->InstanceId()}}));
    // peer was never set, and an empty handle is written as null.
    EXPECT_TRUE(j["peer"].is_null());
    EXPECT_EQ(j["link"]["component"], (tw::Json{{"ref", r->InstanceId()}}));

    auto* copy = Root("copy")->AddComponent<Rich>();
    // Loads through the same context, so handles resolve to the very same objects. That is why
    // link.component is r afterwards, and not the copy.
    Types().LoadFields(*copy, j, ctx, "/c");
    EXPECT_EQ(copy->level, 7);
    EXPECT_EQ(copy->title, "boss");
    EXPECT_EQ(copy->speed, 2.5f);
    EXPECT_TRUE(copy->flag);
    EXPECT_EQ(copy->mood, Mood::Angry);
    EXPECT_EQ(copy->small, 200);
    EXPECT_EQ(copy->offset, r->offset);
    EXPECT_EQ(copy->turn, r->turn);
    EXPECT_EQ(copy->tint, r->tint);
    EXPECT_EQ(copy->stats.marks, (std::vector<int>{1, 2}));
    ASSERT_EQ(copy->history.size(), 2u);
    EXPECT_EQ(copy->history[1].marks, (std::vector<int>{9}));
    EXPECT_EQ(copy->tags, r->tags);
    EXPECT_EQ(copy->switches, r->switches);
    EXPECT_EQ(copy->target.Get(), other);
    EXPECT_EQ(copy->anchor.Get(), other->GetTransform());
    EXPECT_EQ(copy->targets.size(), 2u);
    EXPECT_EQ(copy->link.component.Get(), r);
    // Saving the copy must give identical JSON, which also covers what isn't compared one by one,
    // such as peer and link.object.
    EXPECT_EQ(Types().SaveFields(*copy, ctx), j);
}

struct FieldErrorCase {
    const char* name;
    const char* json;
    const char* message;  // the whole ContentError text
};

class FieldErrors : public ReflectionTest, public ::testing::WithParamInterface<FieldErrorCase> {};

TEST_P(FieldErrors, NameThePathAndTheReason) {
    auto* r = Root("o")->AddComponent<Rich>();
    // Has neither callback set, which is what makes the RefWithoutContext case fail.
    tw::RefContext noRefs;
    try {
        // "/c" is the starting path, and each level of nesting adds to it, so it heads every
        // expected message.
        Types().LoadFields(*r, tw::Json::parse(GetParam().json), noRefs, "/c");
        FAIL() << "no error";
    } catch (const tw::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Paths count list elements from zero: in ListElement the first entry is valid and the second
// gives /c/history/1/count. IntOverflow uses 2^32, whose low 32 bits are all zero, so silent
// truncation would store 0 instead of failing. The small field takes 200 in the test above but
// refuses 300 and -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldErrors,
    ::testing::Values(
        FieldErrorCase{"Number", R"({"speed": "fast"})", "/c/speed: expected a number, got string"},
        FieldErrorCase{"Whole", R"({"level": 1.5})", "/c/level: expected a whole number, got number"},
        FieldErrorCase{"Flag", R"({"flag": 1})", "/c/flag: expected true or false, got number"},
        FieldErrorCase{"Enum", R"({"mood": "Angry"})",
                       "/c/mood: expected an enumeration value (whole number), got string"},
        FieldErrorCase{"OutOfRange", R"({"small": 300})", "/c/small: 300 is out of range"},
        FieldErrorCase{"Negative", R"({"small": -1})", "/c/small: -1 is out of range"},
        FieldErrorCase{"IntOverflow", R"({"level": 4294967296})", "/c/level: 4294967296 is out of range"},
        FieldErrorCase{"VectorPart", R"({"offset": {"x": 1, "w": 2}})", "/c/offset: unknown part 'w'"},
        FieldErrorCase{"VectorArity", R"({"offset": [1, 2]})", "/c/offset: expected 3 numbers"},
        FieldErrorCase{"RecordField", R"({"stats": {"count": "x"}})",
                       "/c/stats/count: expected a whole number, got string"},
        FieldErrorCase{"RecordUnknown", R"({"stats": {"nope": 1}})", "/c/stats: unknown field 'nope'"},
        FieldErrorCase{"ListElement", R"({"history": [{"count": 1}, {"count": true}]})",
                       "/c/history/1/count: expected a whole number, got boolean"},
        FieldErrorCase{"List", R"({"tags": "a"})", "/c/tags: expected an array, got string"},
        FieldErrorCase{"UnknownField", R"({"bogus": 1})", "/c/bogus: Test.Rich has no field 'bogus'"},
        FieldErrorCase{"RefWithoutContext", R"({"target": {"ref": 1}})",
                       "/c/target: references can't be resolved here"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- template copies

class CopyTest : public ReflectionTest {
protected:
    // enemy (Rich r, layer 5) -> gun (Rich g) -> hidden (inactive); outside: a scene object.
    void Build() {
        // The template belongs to no scene, so its components get no hooks. tmpl owns the tree,
        // and r and g are plain pointers into it, valid only as long as tmpl is.
        tmpl = std::make_unique<tw::SceneObject>("enemy");
        tmpl->SetLayer(5);
        tmpl->GetTransform()->localPosition = {1, 2, 3};
        auto* gun = tmpl->CreateChild("gun");
        gun->CreateChild("hidden")->_activeSelfForLoad(false);
        outside = Root("outside");
        r = tmpl->AddComponent<Rich>();
        g = gun->AddComponent<Rich>();
        r->speed = 4;
        r->stats = {5, 0, {1}};
        r->target = gun;
        r->peer = g;
        r->anchor = tmpl->GetTransform();
        // Mixes a handle into the tree, one out of it and an empty one, so a copy has to decide
        // element by element and keep the length.
        r->targets = {gun, outside, nullptr};
        r->link = {outside, g};
        // Together with r->peer this makes a cycle: neither component can have its handles settled
        // before both copies exist.
        g->peer = r;
        g->target = outside;
        g->history = {{1, 0, {}}};
    }
    std::unique_ptr<tw::SceneObject> tmpl;
    tw::SceneObject* outside = nullptr;
    Rich* r = nullptr;
    Rich* g = nullptr;
};

TEST_F(CopyTest, ReferencesInsideAreRemappedAndOutsideKept) {
    Build();
    auto copy = tw::CloneTree(*tmpl);
    ASSERT_NE(copy, nullptr);
    // The caller owns the new tree and decides where it goes. The name also stays as it was,
    // whereas Instantiate adds "(Clone)".
    EXPECT_EQ(copy->GetScene(), nullptr);
    EXPECT_EQ(copy->Name(), "enemy");
    EXPECT_EQ(copy->Layer(), 5);
    EXPECT_EQ(copy->GetTransform()->localPosition, (tw::Vector3{1, 2, 3}));
    auto* gun = copy->Find("gun");
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(copy->Find("gun/hidden"), nullptr);
    EXPECT_FALSE(copy->Find("gun/hidden")->ActiveSelf());
    auto* rc = copy->GetComponent<Rich>();
    auto* gc = gun->GetComponent<Rich>();
    ASSERT_TRUE(rc && gc);
    EXPECT_NE(rc, r);

    EXPECT_EQ(rc->speed, 4);
    EXPECT_EQ(rc->stats.marks, (std::vector<int>{1}));
    // Handles that pointed inside the template now point at the matching object of the copy,
    // including those within lists and nested records. Handles to "outside" still name the same
    // object.
    EXPECT_EQ(rc->target.Get(), gun);
    EXPECT_EQ(rc->peer.Get(), gc);
    EXPECT_EQ(rc->anchor.Get(), copy->GetTransform());
    ASSERT_EQ(rc->targets.size(), 3u);
    EXPECT_EQ(rc->targets[0].Get(), gun);
    EXPECT_EQ(rc->targets[1].Get(), outside);
    EXPECT_EQ(rc->targets[2].Get(), nullptr);
    EXPECT_EQ(rc->link.object.Get(), outside);
    EXPECT_EQ(rc->link.component.Get(), gc);
    EXPECT_EQ(gc->peer.Get(), rc);
    EXPECT_EQ(gc->target.Get(), outside);
    EXPECT_EQ(gc->history.size(), 1u);

    // The original is untouched.
    EXPECT_EQ(r->target.Get(), tmpl->Find("gun"));
    // Remapping must write to the copy alone; the template may be cloned again.
    EXPECT_EQ(g->peer.Get(), r);
}

TEST_F(CopyTest, FieldsNamedLikeFileKeysAreCopied) {
    auto t = std::make_unique<tw::SceneObject>("t");
    auto* tagged = t->AddComponent<Tagged>();
    // These are ordinary field values, and must not be mistaken for the keys that describe an
    // object or component in a file.
    tagged->id = 42;
    tagged->type = "gold";
    auto copy = tw::CloneTree(*t);
    auto* c = copy->GetComponent<Tagged>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->id, 42);
    EXPECT_EQ(c->type, "gold");
}

TEST_F(CopyTest, InstantiatePlacesALiveCopy) {
    Build();
    auto* copy = tw::Instantiate(*tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "enemy(Clone)");
    EXPECT_EQ(copy->GetScene(), &ActiveScene());
    EXPECT_EQ(copy->GetComponent<Rich>()->created, 1);  // notified at once
    EXPECT_EQ(r->created, 0);                           // the template never is
    EXPECT_EQ(rt.FindObject("enemy(Clone)/gun"), copy->Find("gun"));

    // Placed under a parent instead of at the root. This second copy of the same template has to
    // refer to its own gun, not to that of the first.
    auto* under = tw::Instantiate(*tmpl, outside);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->Parent(), outside);
    EXPECT_EQ(under->GetComponent<Rich>()->target.Get(), under->Find("gun"));
}

TEST_F(CopyTest, AnUnregisteredComponentTypeCantBeCopied) {
    QuietErrors();
    Build();
    // The offending component sits on a child, yet the whole copy fails: the result is null and no
    // partial tree is left in the scene.
    tmpl->Find("gun")->AddComponent<Unlisted>();
    // Counted after Build, which itself adds the "outside" root.
    size_t roots = ActiveScene().RootCount();
    EXPECT_EQ(tw::Instantiate(*tmpl), nullptr);
    EXPECT_EQ(ActiveScene().RootCount(), roots);
    EXPECT_TRUE(log.Has(tw::LogKind::Error, "Test.Unlisted on 'enemy/gun' can't be copied"));
}

}  // namespace
