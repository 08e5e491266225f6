// Field descriptions: every kind of field survives a write/read round trip, bad values are
// reported at their JSON path and leave the field alone, methods and wired events work by name.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/IAssetResolver.h"
#include "engine/core/ObjectSerializer.h"
#include "engine/core/ReadContext.h"
#include "engine/core/World.h"
#include "engine/core/WriteContext.h"

namespace {

using eng::Json;

class Sprite final : public eng::Asset {
public:
    // The base gets a copy first; path is moved from only afterwards in the body, because its
    // contents are unspecified after the move.
    explicit Sprite(std::string path) : Asset(path) { SetPath(std::move(path)); }
};

// Hands out one asset per path, like a cache.
class FakeAssets final : public eng::IAssetResolver {
public:
    // Ignores the requested type and returns a Sprite for any path, except that a path starting
    // with "missing" fails. The bad-value test uses that prefix to provoke a load error.
    eng::Asset* ResolveAsset(std::string_view path, const std::type_info&, std::string& error) override {
        if (path.starts_with("missing")) {
            error = "no file";
            return nullptr;
        }
        // operator[] adds an empty slot for a new path, which the next line fills. A later request
        // for the same path finds the slot full and returns the same Sprite.
        auto& slot = m_assets[std::string(path)];
        if (!slot) slot = std::make_unique<Sprite>(std::string(path));
        return slot.get();
    }
    const Json* ResolveTemplate(std::string_view, std::string& error) override {
        error = "no templates here";
        return nullptr;
    }

private:
    // Owns the sprites; callers get raw pointers that stay valid as the map grows but end with
    // this resolver.
    std::map<std::string, std::unique_ptr<Sprite>> m_assets;
};

enum class Gait { Walk, Run, Fly };

struct Phase {
    int count = 0;
    float delay = 0;
    Gait gait = Gait::Walk;
    static void Reflect(eng::StructReflector& r) {
        // Only Walk and Run get names here, whereas Kinds also names Fly, so each enum field
        // carries its own name table.
        r.Field("count", &Phase::count).Field("delay", &Phase::delay).EnumField("gait", &Phase::gait, {{"Walk", Gait::Walk}, {"Run", Gait::Run}});
    }
};

class Base : public eng::Behaviour {
public:
    int baseValue = 0;
    // Not described in Reflect, so it stays out of written documents. Tests read it directly to
    // see whether Ping ran.
    int pings = 0;
    void Ping() { ++pings; }
    static void Reflect(eng::Reflector& r) { r.Field("baseValue", &Base::baseValue).Method("Ping", &Base::Ping); }
};

// Carries one member for each kind of field the serializer handles. A new kind needs a member, an
// entry in Reflect and a value in kAllKinds, or the round trip does not cover it.
class Kinds final : public Base {
public:
    bool flag = false;
    int number = 0;
    std::int64_t big = 0;
    std::uint32_t mask = 0;
    float ratio = 0;
    double precise = 0;
    std::string label;
    eng::Vector2 v2;
    eng::Vector3 v3;
    eng::Vector4 v4;
    eng::Quaternion turn;
    eng::Color tint;
    eng::Curve curve;
    eng::Rect area;
    Gait gait = Gait::Walk;
    std::vector<int> list;
    std::vector<Phase> phases;
    Phase phase;
    eng::Ref<eng::GameObject> object;
    eng::Ref<eng::Transform> point;
    eng::Ref<Kinds> peer;
    eng::Ref<Sprite> sprite;
    // The event passes an int, yet the tests wire it to Ping, which takes no argument.
    eng::Event<int> OnFire;

    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }

    static void Reflect(eng::Reflector& r) {
        // Links in the description of the base class, which is how "baseValue" and "Ping" can be
        // found through Kinds.
        r.Base<Base>()
            .Field("flag", &Kinds::flag)
            .Field("number", &Kinds::number)
            .Field("big", &Kinds::big)
            .Field("mask", &Kinds::mask)
            .Field("ratio", &Kinds::ratio)
            .Field("precise", &Kinds::precise)
            .Field("label", &Kinds::label)
            .Field("v2", &Kinds::v2)
            .Field("v3", &Kinds::v3)
            .Field("v4", &Kinds::v4)
            .Field("turn", &Kinds::turn)
            .Field("tint", &Kinds::tint)
            .Field("curve", &Kinds::curve)
            .Field("area", &Kinds::area)
            .EnumField("gait", &Kinds::gait, {{"Walk", Gait::Walk}, {"Run", Gait::Run}, {"Fly", Gait::Fly}})
            .Field("list", &Kinds::list)
            .Field("phases", &Kinds::phases)
            .Field("phase", &Kinds::phase)
            .Field("object", &Kinds::object)
            .Field("point", &Kinds::point)
            .Field("peer", &Kinds::peer)
            .Field("sprite", &Kinds::sprite)
            .Property("speed", &Kinds::GetSpeed, &Kinds::SetSpeed)
            .Property("title", &Kinds::GetTitle, &Kinds::SetTitle)
            .EventField("OnFire", &Kinds::OnFire);
    }

private:
    // Private, so it is described through its getter and setter as the property "speed" and not as
    // a member pointer. The title below works the same way.
    float m_speed = 1;
    std::string m_title;
};

// Runs before each test against one shared registry, so registering a type again has to be
// harmless. RegistryFindsTypesAndCallsMethodsByName checks that a second Register returns the
// existing entry.
void RegisterTypes() {
    auto& registry = eng::ComponentRegistry::Instance();
    eng::RegisterCoreComponents(registry);
    registry.Register<Base>("ReflectBase");
    registry.Register<Kinds>("Kinds");
}

class ReflectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        // Expected errors are kept in the report for the tests to inspect but are not logged.
        report.SetLogging(false);
    }
    // Each call gets a new context but shares the report and the assets. Messages therefore pile
    // up over several reads in one test, and the same asset path yields the same Sprite.
    std::vector<eng::GameObject*> Read(const Json& document) {
        eng::ReadContext ctx("test.tmpl.json", report, &assets);
        return eng::ObjectSerializer::Instantiate(document, ctx);
    }
    std::string Messages() const { return report.ToString(); }

    // Declared first, so it is destroyed last, after the report and the assets. Sprites are
    // therefore already gone when the world is torn down.
    eng::World world;
    FakeAssets assets;
    eng::LoadReport report;
};

// Object 1 sets each field of Kinds, while its child, object 2, keeps the defaults. The references
// to id 2 come before that object in the text, so they cannot be resolved in a single pass from
// top to bottom. Infinity is written as a string because JSON has no number for it.
const char* kAllKinds = R"({"format": "template/1", "objects": [
  {"id": 1, "name": "Root", "components": [{"type": "Kinds", "enabled": false,
    "baseValue": 7, "flag": true, "number": -42, "big": 9000000000, "mask": ["UI", "Obstacles"],
    "ratio": 0.1, "precise": 0.123456789012, "label": "héllo", "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
    "turn": [10, 20, 30], "tint": "#FF800040",
    "curve": {"keys": [[0, 0, 0, 1], [1, 2, "Infinity", 0]]}, "area": [1, 2, 3, 4], "gait": "Run",
    "list": [3, 1, 2], "phases": [{"count": 2, "delay": 0.5, "gait": "Run"}, {"count": 5}],
    "phase": {"count": 9}, "object": {"$ref": 2}, "point": {"$ref": 2}, "peer": {"$ref": 2, "type": "Kinds"},
    "sprite": {"$asset": "UI/Money.png"}, "speed": 2.5, "title": "Boss",
    "OnFire": [{"target": {"$ref": 2, "type": "Kinds"}, "method": "Ping"}]}],
   "children": [{"id": 2, "name": "Child", "components": [{"type": "Kinds"}]}]}]})";

TEST_F(ReflectionTest, EveryFieldKindRoundTrips) {
    const auto roots = Read(Json::parse(kAllKinds));
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_FALSE(report.HasErrors()) << Messages();
    auto* k = roots[0]->GetComponent<Kinds>();
    auto* child = roots[0]->GetChildObject(0);
    ASSERT_TRUE(k && child);

    EXPECT_FALSE(k->IsEnabled());
    EXPECT_EQ(k->baseValue, 7);
    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->number, -42);
    // 9000000000 is above 2^32 (4294967296), so a trip through a 32-bit integer would show up
    // here.
    EXPECT_EQ(k->big, 9000000000);
    // Layer names turn into bits: "UI" sets bit 5 and "Obstacles" bit 9, giving 32 + 512 = 544.
    EXPECT_EQ(k->mask, (1u << 5) | (1u << 9));
    EXPECT_EQ(k->ratio, 0.1f);
    EXPECT_EQ(k->precise, 0.123456789012);
    EXPECT_EQ(k->label, "héllo");
    EXPECT_EQ(k->v4, (eng::Vector4{1, 2, 3, 4}));
    EXPECT_EQ(k->turn, eng::Quaternion::Euler(10, 20, 30));
    // The digits are read as red, green, blue, alpha: FF is 255, 80 is 128, 00 is 0 and 40 is 64.
    EXPECT_EQ(k->tint, eng::Color::FromBytes(255, 128, 0, 64));
    ASSERT_EQ(k->curve.keys.size(), 2u);
    EXPECT_TRUE(std::isinf(k->curve.keys[1].inTangent));
    EXPECT_EQ(k->area, (eng::Rect{1, 2, 3, 4}));
    EXPECT_EQ(k->gait, Gait::Run);
    EXPECT_EQ(k->list, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(k->phases.size(), 2u);
    EXPECT_EQ(k->phases[0].gait, Gait::Run);
    EXPECT_EQ(k->phases[1].count, 5);
    EXPECT_EQ(k->phase.count, 9);
    EXPECT_EQ(k->object.Get(), child);
    // The JSON is the same {"$ref": 2} as for "object"; the declared type of the field decides
    // whether the reference yields the GameObject or its Transform.
    EXPECT_EQ(k->point.Get(), &child->GetTransform());
    EXPECT_EQ(k->peer.Get(), child->GetComponent<Kinds>());
    ASSERT_TRUE(k->sprite);
    EXPECT_EQ(k->sprite->GetPath(), "UI/Money.png");
    EXPECT_EQ(k->GetSpeed(), 2.5f);
    EXPECT_EQ(k->GetTitle(), "Boss");
    // The listener sits on the child, so the child's counter goes up and not the one on k.
    k->OnFire.Invoke(3);
    EXPECT_EQ(child->GetComponent<Kinds>()->pings, 1);

    // Writing and reading again gives the same document, field for field.
    const Json first = eng::ObjectSerializer::WriteTemplate(*roots[0]);
    // The first set of objects is still alive during this read, so the second set is built beside
    // it and not in its place.
    const auto again = Read(first);
    ASSERT_EQ(again.size(), 1u);
    const Json second = eng::ObjectSerializer::WriteTemplate(*again[0]);
    EXPECT_EQ(first, second);
    // Equality alone would also hold if a field were dropped from both documents, so some values
    // are checked in their written form too.
    const Json& written = first["objects"][0]["components"][0];
    // Widening 0.1f to double and printing that would give 0.10000000149011612; the writer has to
    // emit the short form that still reads back as the same float.
    EXPECT_EQ(written["ratio"].dump(), "0.1");
    EXPECT_EQ(written["tint"], "#FF800040");
    EXPECT_EQ(written["mask"], Json::parse(R"(["UI", "Obstacles"])"));
    EXPECT_EQ(written["gait"], "Run");
    EXPECT_EQ(written["sprite"], Json::parse(R"({"$asset": "UI/Money.png"})"));
    EXPECT_EQ(written["OnFire"][0]["method"], "Ping");
    EXPECT_FALSE(report.HasErrors()) << Messages();
}

// A bad value is reported with the file and its JSON path and leaves the field at its default.
TEST_F(ReflectionTest, BadFieldValuesAreReportedAtTheirPathAndKeepTheDefault) {
    // value is raw JSON text, so a case can supply any type; a string needs its own quotes. path
    // has to match exactly, but reason only has to occur somewhere in the message.
    struct Case {
        const char* field;
        const char* value;
        const char* path;
        const char* reason;
    };
    // Paths go as deep as the faulty part: in [1, "x", 3] the error is at v3[1], counted from
    // zero. The field is still kept or replaced as a whole, so the valid 1 before it must not be
    // stored. 4294967296 is 2^32, which is an integer but too large for int.
    const Case cases[] = {
        {"number", R"("ten")", "objects[0].components[0].number", "expected an integer"},
        {"number", "1.5", "objects[0].components[0].number", "expected an integer"},
        {"number", "4294967296", "objects[0].components[0].number", "out of range"},
        {"flag", "1", "objects[0].components[0].flag", "expected true or false"},
        {"v3", "[1, 2]", "objects[0].components[0].v3", "array of 3 numbers"},
        {"v3", R"([1, "x", 3])", "objects[0].components[0].v3[1]", "expected a number"},
        {"tint", R"("#GG0000")", "objects[0].components[0].tint", "expected a colour"},
        {"mask", R"(["UI", "Nowhere"])", "objects[0].components[0].mask[1]", "unknown layer 'Nowhere'"},
        {"gait", R"("Swim")", "objects[0].components[0].gait", "unknown name 'Swim'"},
        {"list", R"([1, "a"])", "objects[0].components[0].list[1]", "expected an integer"},
        {"phases", R"([{"count": 1}, 5])", "objects[0].components[0].phases[1]", "expected an object"},
        {"phase", R"({"count": "x"})", "objects[0].components[0].phase.count", "expected an integer"},
        {"curve", R"({"keys": [[0]]})", "objects[0].components[0].curve.keys[0]", "expected a key"},
        {"object", R"({"$ref": 99})", "objects[0].components[0].object", "no object with id 99"},
        {"peer", R"({"$ref": 1, "type": "Nope"})", "objects[0].components[0].peer.type", "unknown component type 'Nope'"},
        {"object", R"({"$asset": "a.png"})", "objects[0].components[0].object", "not an asset"},
        {"sprite", R"({"$asset": "missing.png"})", "objects[0].components[0].sprite", "cannot load asset 'missing.png'"},
        {"OnFire", R"([{"target": {"$ref": 1}, "method": "Nope"}])", "objects[0].components[0].OnFire[0].target",
         "has a method 'Nope'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        // A new report makes the count of one error belong to this case alone. It also replaces
        // the logging setting made in SetUp, so logging is turned off again.
        report = eng::LoadReport();
        report.SetLogging(false);
        // Splices the case into a minimal document; for the second case the component becomes
        // {"type": "Kinds", "number": 1.5}.
        const Json document = Json::parse(std::string(R"({"objects": [{"id": 1, "components": [{"type": "Kinds", ")") +
                                          c.field + "\": " + c.value + "}]}]}");
        const auto roots = Read(document);
        // A bad field does not stop the load: the object and its component are still created.
        ASSERT_EQ(roots.size(), 1u);
        ASSERT_EQ(report.ErrorCount(), 1u) << Messages();
        const std::string message = report.Messages()[0].ToString();
        EXPECT_NE(message.find("test.tmpl.json"), std::string::npos) << message;
        EXPECT_EQ(report.Messages()[0].path, c.path) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        // The field is untouched: the written value equals that of a fresh component.
        auto* k = roots[0]->GetComponent<Kinds>();
        ASSERT_TRUE(k);
        eng::WriteContext w;
        const Kinds fresh;
        const eng::ComponentType* type = eng::ComponentRegistry::Instance().Find<Kinds>();
        // Comparing through the field's own write function lets one loop check every case without
        // knowing the C++ type of the field.
        const eng::FieldInfo* field = type->FindField(c.field);
        EXPECT_EQ(field->write(static_cast<const eng::Component*>(k), w).dump(),
                  field->write(static_cast<const eng::Component*>(&fresh), w).dump());
    }
}

TEST_F(ReflectionTest, UnknownFieldsWarnAndUnknownTypesAreSkipped) {
    const auto roots = Read(Json::parse(R"({"objects": [{"name": "A", "colour": 1, "components": [
        {"type": "Ghost"}, {"type": "Kinds", "numbr": 3, "number": 4}]}]})"));
    ASSERT_EQ(roots.size(), 1u);
    ASSERT_EQ(report.ErrorCount(), 1u) << Messages();
    // The two warnings are the object key "colour" and the component field "numbr". The type
    // "Ghost" is the one error, since a whole component is lost.
    EXPECT_EQ(report.WarningCount(), 2u) << Messages();
    EXPECT_NE(Messages().find("test.tmpl.json: objects[0].components[0].type: unknown component type 'Ghost'"),
              std::string::npos)
        << Messages();
    // The index is the position in the document, so Kinds is still components[1] although the
    // entry before it was skipped.
    EXPECT_NE(Messages().find("objects[0].components[1].numbr: unknown field 'numbr'"), std::string::npos) << Messages();
    EXPECT_NE(Messages().find("objects[0].colour: unknown key"), std::string::npos) << Messages();
    ASSERT_NE(roots[0]->GetComponent<Kinds>(), nullptr);
    EXPECT_EQ(roots[0]->GetComponent<Kinds>()->number, 4);
    // Ghost leaves no placeholder behind. The count is Kinds plus the Transform that an object has
    // without listing it.
    EXPECT_EQ(roots[0]->Components().size(), 2u);
}

TEST_F(ReflectionTest, RegistryFindsTypesAndCallsMethodsByName) {
    auto& registry = eng::ComponentRegistry::Instance();
    const eng::ComponentType& again = registry.Register<Kinds>("Kinds");
    EXPECT_EQ(&again, registry.Find("Kinds"));
    // The base link points at the registry's own entry for Base, so pointers can be compared.
    EXPECT_EQ(registry.Find<Kinds>()->base, registry.Find<Base>());
    ASSERT_NE(registry.Find("Kinds")->FindField("baseValue"), nullptr);

    eng::GameObject* go = eng::GameObject::Create("Caller");
    auto* k = go->AddComponent<Kinds>();
    EXPECT_EQ(registry.TypeOf(*k), registry.Find("Kinds"));
    EXPECT_EQ(registry.TypeOf(go->GetTransform())->name, "Transform");
    EXPECT_TRUE(registry.InvokeMethod(*k, "Ping"));  // inherited from the base
    EXPECT_EQ(k->pings, 1);
    // An unknown method name gives false, and so does a known name on a component whose type lacks
    // it, as the Transform below shows.
    EXPECT_FALSE(registry.InvokeMethod(*k, "Pong"));
    EXPECT_FALSE(registry.InvokeMethod(go->GetTransform(), "Ping"));
    // Creates a component by name without attaching it to an object; an unregistered name yields
    // null.
    auto created = registry.Create("Kinds");
    EXPECT_NE(dynamic_cast<Kinds*>(created.get()), nullptr);
    EXPECT_EQ(registry.Create("Nope"), nullptr);
}

// References resolve whichever way they point; the wired listener dies quietly with its target.
TEST_F(ReflectionTest, ForwardReferencesAndGoneListenerTargets) {
    // A points forward to B and B points back to A, so no order of the two objects would let each
    // reference find its target already built.
    const auto roots = Read(Json::parse(R"({"objects": [
        {"id": 1, "name": "A", "components": [{"type": "Kinds", "object": {"$ref": 2},
           "OnFire": [{"target": {"$ref": 2}, "method": "Ping"}]}]},
        {"id": 2, "name": "B", "components": [{"type": "Kinds", "object": {"$ref": 1}}]}]})"));
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_FALSE(report.HasErrors()) << Messages();
    auto* a = roots[0]->GetComponent<Kinds>();
    auto* b = roots[1]->GetComponent<Kinds>();
    EXPECT_EQ(a->object.Get(), roots[1]);
    EXPECT_EQ(b->object.Get(), roots[0]);
    a->OnFire.Invoke(1);
    // The wiring names only object 2 and no component type; Ping is found on the Kinds component
    // of that object.
    EXPECT_EQ(b->pings, 1);
    eng::Object::Destroy(roots[1]);
    // Destruction is completed here, before the checks that follow. From this point b and roots[1]
    // must not be used, as their object is gone.
    world.FlushDestroyed();
    a->OnFire.Invoke(1);  // target gone: nothing happens
    // The reference turns false by itself once its target is destroyed; nothing in the test clears
    // it.
    EXPECT_FALSE(a->object);
}

}  // namespace
