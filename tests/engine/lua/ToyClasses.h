/*
 * Supplies the sample C++ types that binding tests expose to Lua, together with the conversions
 * they need and one function that registers them. Shape and Square can be created from scripts,
 * Actor and Hero are engine objects created in C++, and Tracked and Vec2 cross the border by
 * value. The conversion templates are specialised before BindToys, since its bindings use them. A
 * test calls BindToys on its state first and then runs scripts against the M_Test names.
 */
#pragma once
// Small classes the binding tests register: a plain base and derived class (Lua-owned), a class of
// overloaded static functions, engine objects (tw::Object) held by handle, a type that counts its
// live copies, and a small value type.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/lua/LuaBinder.h"

namespace tw::test {

// Counts its live instances, so that tests can tell when Lua or C++ has let go of one. Squares are
// included, because they pass through these constructors and this destructor.
struct Shape {
    explicit Shape(std::string shapeName = "shape") : name(std::move(shapeName)) { ++alive; }
    // Written out because a generated copy constructor would not count, and the destructor would
    // then take alive below its true value. The version needs no copying, as it starts at 7 in
    // each object.
    Shape(const Shape& other) : name(other.name), sides(other.sides) { ++alive; }
    virtual ~Shape() { --alive; }
    std::string Describe() const { return "I am " + name; }
    virtual double Area() const { return 0; }

    std::string name;
    int sides = 0;
    const int version = 7;
    // Shared by all tests in the process, so compare it with a value taken beforehand and do not
    // expect it to start at zero.
    static inline int alive = 0;
};

class Square : public Shape {
public:
    // The member sides belongs to the base class, so it can only be set in the body and not in the
    // initialiser list.
    explicit Square(double side = 1) : Shape("square"), _side(side) { sides = 4; }
    double Area() const override { return _side * _side; }
    double Side() const { return _side; }
    void SetSide(double side) {
        // Throws before the assignment, so a refused value leaves the old side in place.
        if (side < 0) throw std::invalid_argument("a side must not be negative");
        _side = side;
    }
    std::string Kind() const { return "square"; }

private:
    double _side;
};

class Actor : public Object {
public:
    explicit Actor(std::string actorName) : Object(std::move(actorName)) {}
    std::string TypeName() const override { return "Actor"; }
    // Marks the object without freeing it, so a test can look at a destroyed object whose memory
    // is still valid.
    void Kill() { MarkDestroyed(); }
    // Null is a valid argument here: nil from a script gives "Ann greets nobody".
    std::string Greet(const Actor* other) const {
        return Name() + " greets " + (other ? other->Name() : "nobody");
    }
    int health = 10;
};

class Hero : public Actor {
public:
    using Actor::Actor;
    std::string TypeName() const override { return "Hero"; }
    int level = 1;
};

// Counts live instances, to see that Lua errors unwind C++ frames.
struct Tracked {
    Tracked() { ++live; }
    // Declaring this copy constructor also removes the implicit move, so moving a Tracked makes a
    // counted copy.
    Tracked(const Tracked& other) : text(other.text) { ++live; }
    // Assignment creates no object, so the count must stay as it is.
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --live; }
    std::string text;
    static inline int live = 0;
};

struct Vec2 {
    double x = 0, y = 0;
};

// The values leave out 1, so an enumerator's number differs from its position.
enum class Mood { Calm = 0, Angry = 2 };

struct Calc {};  // registered only for its static functions

inline int Triple(int x) {
    return 3 * x;
}

}  // namespace tw::test

namespace tw {

// Tracked travels as a plain Lua string. Reading and match cost are delegated to the string
// conversion, so in overload choice it ranks exactly like std::string.
template <>
struct LuaConvert<test::Tracked> {
    static void Push(lua_State* L, const test::Tracked& v) { LuaConvert<std::string>::Push(L, v.text); }
    static LuaRead Read(lua_State* L, int i, test::Tracked& out) {
        return LuaConvert<std::string>::Read(L, i, out.text);
    }
    static int MatchCost(lua_State* L, int i) { return LuaConvert<std::string>::MatchCost(L, i); }
    static std::string Expected(lua_State*) { return "tracked text"; }
};

// The arrays are matched by position: index 0 is x and index 1 is y in the names, the defaults and
// both conversions. A new field has to be added to all of them in the same order.
template <>
struct LuaValueTable<test::Vec2> {
    static constexpr const char* name = "Vec2";
    static constexpr std::array<const char*, 2> fields{"x", "y"};
    static constexpr std::array<double, 2> defaults{0, 0};
    static std::array<double, 2> ToFields(const test::Vec2& v) { return {v.x, v.y}; }
    static test::Vec2 FromFields(const std::array<double, 2>& f) { return {f[0], f[1]}; }
};

}  // namespace tw

namespace tw::test {

// The binder is local to this call, and what it registers stays with the state. Base classes are
// registered ahead of the classes derived from them.
inline void BindToys(LuaState& state) {
    LuaBinder bind(state);
    bind.Class<Shape>("M_Test.Shape")
        .Constructor<>()
        .Constructor<std::string>()
        .Method("Describe", &Shape::Describe)
        .Method("Area", &Shape::Area)
        .Field("name", &Shape::name)
        .Field("sides", &Shape::sides)
        .Field("version", &Shape::version);
    bind.Class<Square, Shape>("M_Test.Square")
        .Constructor<double>()
        .Property("side", &Square::Side, &Square::SetSide)
        .Property("kind", &Square::Kind)
        .Method("Grow", [](Square& s, double by) { s.SetSide(s.Side() + by); })
        // Optional trailing parameters, declared once: nil or absent takes the declared value.
        .Method(
            "Tag",
            [](Square& s, const std::string& label, const std::vector<std::string>& extra) {
                // For a square with no arguments this gives "square:none". The label "a" with the
                // extras "b" and "c" gives "square:a+b+c".
                std::string out = s.name + ":" + label;
                for (const auto& e : extra) out += "+" + e;
                return out;
            },
            LuaOptional(std::string("none"), std::vector<std::string>{}));

    // No constructor is bound for Actor or Hero, so scripts get them from C++. The name has a
    // getter only, and changes go through Rename.
    bind.Class<Actor>("M_Test.Actor")
        .Property("name", [](const Actor& a) { return a.Name(); })
        .Method("Rename", [](Actor& a, std::string n) { a.SetName(std::move(n)); })
        .Method("Greet", &Actor::Greet)
        .Field("health", &Actor::health);
    bind.Class<Hero, Actor>("M_Test.Hero").Field("level", &Hero::level);

    // Overloads under one name differ in argument count or type. Each Kind form returns its own
    // word, which shows a test the form that was chosen; a Square fits both the shape and the
    // square form.
    bind.Class<Calc>("M_Test.Calc")
        .StaticMethod("Add", [](int a, int b) { return a + b; })
        .StaticMethod("Add", [](std::string a, std::string b) { return a + b; })
        .StaticMethod("Add", [](int a, int b, int c) { return a + b + c; })
        .StaticMethod("Kind", [](double) { return std::string("number"); })
        .StaticMethod("Kind", [](const std::string&) { return std::string("string"); })
        .StaticMethod("Kind", [](bool) { return std::string("boolean"); })
        .StaticMethod("Kind", [](Shape&) { return std::string("shape"); })
        .StaticMethod("Kind", [](Square&) { return std::string("square"); })
        .StaticMethod("Fail", []() -> int { throw std::runtime_error("disk full"); })
        .StaticMethod("Echo", [](std::string s) { return s; })
        .StaticMethod("EchoBytes", [](std::vector<uint8_t> b) { return b; })
        .StaticMethod("Sum",
                      [](const std::vector<int>& v) {
                          int total = 0;
                          for (int x : v) total += x;
                          return total;
                      })
        .StaticMethod("TrackThenNumber", [](Tracked t, int n) { return t.text + std::to_string(n); })
        .StaticMethod("MakeSquare", [](double side) { return std::make_shared<Square>(side); })
        .StaticMethod("Big", []() { return int64_t{9223372036854775807}; })
        .StaticMethod("Twice64", [](int64_t v) { return v * 2; })
        .StaticMethod("Mid",
                      [](Vec2 a, Vec2 b) {
                          // The midpoint of (0, 0) and (4, 2) is (2, 1).
                          return Vec2{(a.x + b.x) / 2, (a.y + b.y) / 2};
                      })
        .StaticMethod("Pair", []() { return std::make_tuple(1, std::string("two")); })
        .StaticMethod<&Triple>("Triple")
        .StaticMethod(
            "Label", [](int n, const std::string& prefix) { return prefix + std::to_string(n); },
            LuaOptional(std::string("#")))
        .StaticMethod("Label", [](int n, int m, const std::string& sep) {
            // With three arguments, Label(7, 8, "-") gives "7-8". The form above takes one number
            // and an optional prefix, so Label(7) gives "#7".
            return std::to_string(n) + sep + std::to_string(m);
        })
        .Constant("VERSION", 3)
        .Constant("NAME", std::string("calc"));
    bind.Enum<Mood>("M_Test.Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry);
    // Relies on the LuaValueTable specialisation above for the name and fields.
    bind.ValueType<Vec2>();
}

}  // namespace tw::test
