/*
 * Supplies component types whose fields span what a reflection system has to handle: numbers,
 * strings, an enum, nested records, vectors of these and handles to objects. A type describes
 * itself in a static Reflect, which hands member pointers to a builder, and RegisterTestTypes then
 * enters component types in the shared registry under their names. A test has to call it before it
 * looks one of them up by name.
 */
#pragma once
// Reflected component types shared by the reflection, copy and scene file tests.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

namespace twtest {

// The values leave a gap at 1, so a number can lie in range and still match no enumerator.
enum class Mood { Calm = 0, Angry = 2 };

// A nested record: a struct with a static Reflect.
struct Stats {
    int count = 0;
    float weight = 0;
    std::vector<int> marks;
    static void Reflect(tw::FieldListBuilder<Stats>& b) {
        b.Field("count", &Stats::count).Field("weight", &Stats::weight).Field("marks", &Stats::marks);
    }
};

// A record holding handles.
struct Link {
    tw::Ref<tw::SceneObject> object;
    tw::Ref<tw::Component> component;
    static void Reflect(tw::FieldListBuilder<Link>& b) {
        b.Field("object", &Link::object).Field("component", &Link::component);
    }
};

class Base : public tw::Behaviour {
public:
    TW_TYPE_NAME("Test.Base")
    int level = 1;
    std::string title;
    static void Reflect(tw::TypeBuilder<Base>& t) {
        t.Field("level", &Base::level).Field("title", &Base::title);
    }
};

class Rich : public Base {
public:
    TW_TYPE_NAME("Test.Rich")
    float speed = 1;
    bool flag = false;
    Mood mood = Mood::Calm;
    uint8_t small = 0;
    tw::Vector3 offset;
    tw::Quaternion turn;
    tw::Color tint;
    Stats stats;
    std::vector<Stats> history;
    std::vector<std::string> tags;
    // std::vector<bool> packs its elements and yields proxies instead of bool&, so code that takes
    // element references needs a separate path for it.
    std::vector<bool> switches;
    tw::Ref<tw::SceneObject> target;
    tw::Ref<Rich> peer;
    tw::Ref<tw::Transform> anchor;
    std::vector<tw::Ref<tw::SceneObject>> targets;
    Link link;
    tw::Ref<tw::Object> asset;
    int created = 0;  // not reflected: counts OnCreate

    // Lists just the fields Rich adds; level and title are described in Base::Reflect, and the
    // registration ties the two by naming Test.Base as the parent.
    static void Reflect(tw::TypeBuilder<Rich>& t) {
        t.Field("speed", &Rich::speed)
            .Field("flag", &Rich::flag)
            .Field("mood", &Rich::mood)
            .Field("small", &Rich::small)
            .Field("offset", &Rich::offset)
            .Field("turn", &Rich::turn)
            .Field("tint", &Rich::tint)
            .Field("stats", &Rich::stats)
            .Field("history", &Rich::history)
            .Field("tags", &Rich::tags)
            .Field("switches", &Rich::switches)
            .Field("target", &Rich::target)
            .Field("peer", &Rich::peer)
            .Field("anchor", &Rich::anchor)
            .Field("targets", &Rich::targets)
            .Field("link", &Rich::link)
            .Field("asset", &Rich::asset);
    }

protected:
    void OnCreate() override { ++created; }
};

// Fields named like the keys of the file format.
class Tagged : public tw::Component {
public:
    TW_TYPE_NAME("Test.Tagged")
    int id = 0;
    std::string type;
    static void Reflect(tw::TypeBuilder<Tagged>& t) {
        t.Field("id", &Tagged::id).Field("type", &Tagged::type);
    }
};

// Not registered: can't be created by name or copied.
class Unlisted : public tw::Component {
public:
    TW_TYPE_NAME("Test.Unlisted")
};

// The parent is given by name, so Base goes in ahead of Rich, which refers to it. The names repeat
// those in TW_TYPE_NAME, so the two must change together.
inline void RegisterTestTypes() {
    auto& r = tw::TypeRegistry::Instance();
    r.Register<Base>("Test.Base", "Behaviour");
    r.Register<Rich>("Test.Rich", "Test.Base");
    r.Register<Tagged>("Test.Tagged", "Component");
}

}  // namespace twtest
