// Object::Instantiate of a live subtree: a deep, independent copy whose internal references
// point into the copy, whose outside references stay, placed as the last child.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectSerializer.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {

using eng::Json;

// The tests compare only its address: a copied Slot must still point at the fixture's one Marker,
// not at a duplicate.
class Marker final : public eng::Asset {
public:
    Marker() : Asset("marker") {}
};

// Awake takes no arguments, so the component finds the log through this global. SetUp points it at
// the fixture's vector, TearDown nulls it, and Awake checks it before writing.
std::vector<std::string>* g_log = nullptr;

// Mixes plain values, references into and out of the subtree, a list of references and an event,
// so copying one Slot exercises the different ways a field is carried over.
class Slot final : public eng::Behaviour {
public:
    int ammo = 0;
    eng::Vector3 offset;
    eng::Ref<eng::GameObject> muzzle;   // a child inside the subtree
    eng::Ref<Slot> partner;             // a component inside the subtree
    eng::Ref<eng::Transform> target;    // an object outside it
    eng::Ref<Marker> marker;            // an asset
    std::vector<eng::Ref<eng::GameObject>> group;
    eng::Event<> OnEmpty;
    int reloads = 0;
    void Reload() { ++reloads; }

    void Awake() override {
        // Fields and references are in place before Awake.
        if (g_log)
            g_log->push_back(GetGameObject().GetName() + " awake ammo=" + std::to_string(ammo) +
                             (muzzle ? " muzzle=" + muzzle->GetName() : std::string()));
    }
    // These names are the keys the JSON in SetUp uses, and its OnEmpty entry finds Reload by the
    // method name, so both sides have to change together.
    static void Reflect(eng::Reflector& r) {
        r.Field("ammo", &Slot::ammo)
            .Field("offset", &Slot::offset)
            .Field("muzzle", &Slot::muzzle)
            .Field("partner", &Slot::partner)
            .Field("target", &Slot::target)
            .Field("marker", &Slot::marker)
            .Field("group", &Slot::group)
            .Method("Reload", &Slot::Reload)
            .EventField("OnEmpty", &Slot::OnEmpty);
    }
};

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        eng::ComponentRegistry::Instance().Register<Slot>("Slot");
        g_log = &log;
        holder = eng::GameObject::Create("Holder");
        outside = eng::GameObject::Create("Outside");
        // The original is loaded (so its event wiring is content) and then changed live.
        eng::LoadReport report;
        eng::ReadContext ctx("weapon.tmpl.json", report);
        // Ids 1, 2 and 3 are Weapon, Muzzle and Hidden. A reference with only an id means the
        // object; with a type it means that component on it, so partner and the event target are
        // Muzzle's Slot.
        const auto roots = eng::ObjectSerializer::Instantiate(Json::parse(R"({"objects": [
            {"id": 1, "name": "Weapon", "position": [1, 2, 3], "euler": [0, 90, 10], "scale": [2, 2, 2],
             "components": [{"type": "Slot", "ammo": 5, "muzzle": {"$ref": 2}, "partner": {"$ref": 2, "type": "Slot"},
                             "group": [{"$ref": 1}, {"$ref": 3}],
                             "OnEmpty": [{"target": {"$ref": 2, "type": "Slot"}, "method": "Reload"}]}],
             "children": [{"id": 2, "name": "Muzzle", "tag": "Player", "layer": "UI",
                           "components": [{"type": "Slot", "ammo": 1}]},
                          {"id": 3, "name": "Hidden", "active": false, "components": [{"type": "Slot"}]}]}]})"),
                                                             ctx, &holder->GetTransform());
        EXPECT_FALSE(report.HasErrors()) << report.ToString();
        original = roots.at(0);
        slot = original->GetComponent<Slot>();
        slot->ammo = 7;  // live change after loading
        // The target and the marker are absent from the JSON, so only live state can supply them
        // to a copy.
        slot->target = &outside->GetTransform();
        slot->marker = &marker;
        // Sibling takes index 1, so a copy inserted right behind the original could not pass for
        // the last child.
        eng::GameObject::Create("Sibling", &holder->GetTransform());
        // Drops whatever loading logged, so the tests compare only what the copy writes.
        log.clear();
    }
    void TearDown() override { g_log = nullptr; }

    // Declared before log and therefore destroyed after it. The global log pointer must be null by
    // then, or a late Awake would write to a dead vector.
    eng::World world;
    std::vector<std::string> log;
    Marker marker;
    eng::GameObject* holder = nullptr;
    eng::GameObject* outside = nullptr;
    eng::GameObject* original = nullptr;
    Slot* slot = nullptr;
};

TEST_F(InstantiateTest, CopyIsDeepIndependentAndLastChild) {
    eng::GameObject* clone = eng::Object::Instantiate(*original, &holder->GetTransform());
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, original);
    EXPECT_EQ(clone->GetName(), "Weapon");
    EXPECT_EQ(holder->ChildCount(), 3);
    EXPECT_EQ(holder->GetChildObject(2), clone);
    EXPECT_EQ(clone->GetTransform().GetLocalPosition(), (eng::Vector3{1, 2, 3}));
    // Yaw 90 with roll 10 makes x equal to sin 45 times sin 5, about 0.06, so a copy left at the
    // identity rotation would fail here.
    EXPECT_EQ(clone->GetTransform().GetLocalRotation().x, original->GetTransform().GetLocalRotation().x);
    EXPECT_EQ(clone->GetTransform().GetLocalScale(), (eng::Vector3{2, 2, 2}));
    ASSERT_EQ(clone->ChildCount(), 2);
    eng::GameObject* muzzle = clone->GetChildObject(0);
    EXPECT_EQ(muzzle->GetTag(), "Player");
    EXPECT_EQ(muzzle->GetLayer(), 5);
    EXPECT_FALSE(clone->GetChildObject(1)->ActiveSelf());

    auto* copy = clone->GetComponent<Slot>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ammo, 7);
    copy->ammo = 100;
    copy->offset = {9, 9, 9};
    muzzle->GetComponent<Slot>()->ammo = 50;
    EXPECT_EQ(slot->ammo, 7);
    EXPECT_EQ(slot->offset, eng::Vector3::Zero());
    EXPECT_EQ(original->GetChildObject(0)->GetComponent<Slot>()->ammo, 1);
}

TEST_F(InstantiateTest, InsideReferencesFollowTheCopyOutsideOnesStay) {
    eng::GameObject* clone = eng::Object::Instantiate(*original, &holder->GetTransform());
    ASSERT_NE(clone, nullptr);
    auto* copy = clone->GetComponent<Slot>();
    eng::GameObject* muzzle = clone->GetChildObject(0);
    EXPECT_EQ(copy->muzzle.Get(), muzzle);
    EXPECT_EQ(copy->partner.Get(), muzzle->GetComponent<Slot>());
    ASSERT_EQ(copy->group.size(), 2u);
    // The list holds Weapon itself and the inactive Hidden, so remapping has to cover the root of
    // the copy and its sleeping child.
    EXPECT_EQ(copy->group[0].Get(), clone);
    EXPECT_EQ(copy->group[1].Get(), clone->GetChildObject(1));
    EXPECT_EQ(copy->target.Get(), &outside->GetTransform());
    EXPECT_EQ(copy->marker.Get(), &marker);

    // The wired listener calls the copy's child, not the original's.
    copy->OnEmpty.Invoke();
    EXPECT_EQ(muzzle->GetComponent<Slot>()->reloads, 1);
    EXPECT_EQ(original->GetChildObject(0)->GetComponent<Slot>()->reloads, 0);
    // Firing the original's event must leave the copy's count at 1, which shows that neither event
    // reaches the other's child.
    slot->OnEmpty.Invoke();
    EXPECT_EQ(original->GetChildObject(0)->GetComponent<Slot>()->reloads, 1);
    EXPECT_EQ(muzzle->GetComponent<Slot>()->reloads, 1);
}

TEST_F(InstantiateTest, AwakeSeesCopiedFieldsAndSkipsInactiveChildren) {
    eng::Object::Instantiate(*original, &holder->GetTransform());
    // ammo=7 is the live value, not the 5 from the JSON. The parent wakes before the child,
    // Muzzle's entry has no suffix because its own muzzle is unset, and Hidden writes nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"Weapon awake ammo=7 muzzle=Muzzle", "Muzzle awake ammo=1"}));
}

TEST_F(InstantiateTest, WithoutParentTheCopyIsTheLastRootOfTheActiveScene) {
    // The source sits under Weapon, but without a parent argument the copy becomes a root instead
    // of inheriting that parent.
    eng::Object::Instantiate(*original->GetChildObject(0));
    const auto roots = world.ActiveScene()->Roots();
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots.back()->GetName(), "Muzzle");
    EXPECT_EQ(roots.back()->GetTransform().GetParent(), nullptr);
    EXPECT_TRUE(roots.back()->ActiveInHierarchy());
}

TEST_F(InstantiateTest, CopyOfAnInactiveObjectStaysAsleep) {
    eng::GameObject* clone = eng::Object::Instantiate(*original->GetChildObject(1), &holder->GetTransform());
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->ActiveSelf());
    EXPECT_TRUE(log.empty());
    // Waking was only postponed: switching the copy on runs Awake now. ammo is 0 because the JSON
    // gives Hidden's Slot none.
    clone->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Hidden awake ammo=0"}));
}

}  // namespace
