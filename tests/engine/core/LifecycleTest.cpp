/*
 * Checks when a world calls the hooks of its components and when objects and components die.
 * Recorders append "label.Hook" strings to a log, and the tests compare that log after a Step or a
 * change of activation, so the exact order of entries is the contract. Objects are created without
 * naming a scene and land in the active one. A recorder can log only once its pointer is set, so
 * where a test needs Awake and OnEnable it sets the pointer first or attaches the recorder while
 * the object is still asleep.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"

using Log = std::vector<std::string>;

namespace {

/// Adds a recorder; it logs from its first hook after AddComponent (Awake and OnEnable of an
/// active object have run by then).
test::Recorder* AddRecorder(eng::GameObject& go, Log& log, std::string label) {
    auto* r = go.AddComponent<test::Recorder>();
    r->label = std::move(label);
    r->log = &log;
    return r;
}

// Drops entries by their ending, with the dot included. Without the dot, "Update" would also
// remove "a.LateUpdate" and "a.FixedUpdate"; with it, only "a.Update" goes.
Log Without(const Log& log, std::initializer_list<std::string_view> hooks) {
    Log out;
    for (const auto& entry : log) {
        bool drop = false;
        for (auto hook : hooks) drop |= entry.ends_with(std::string(".") + std::string(hook));
        if (!drop) out.push_back(entry);
    }
    return out;
}

}  // namespace

TEST(Lifecycle, AddComponentWakesAtOnceAndStartsInTheNextFrame) {
    Log log;  // outlives the world: its teardown still records
    eng::World world;
    auto* go = eng::GameObject::Create("A");
    // Awake and OnEnable run inside AddComponent, before the log pointer exists; set it first.
    auto component = std::make_unique<test::Recorder>();
    component->log = &log;
    component->label = "a";
    // Ownership moves to the object here, so the local pointer is empty afterwards.
    go->AddComponent(std::move(component));
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));

    world.Step(0.02f);
    // Start comes ahead of the first FixedUpdate, and this step of 0.02 is expected to contain
    // exactly one FixedUpdate.
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, ActivationChangesAcrossTheHierarchy) {
    Log log;  // outlives the world: its teardown still records
    eng::World world;
    auto* parent = eng::GameObject::Create("P");
    auto* child = eng::GameObject::Create("C", &parent->GetTransform());
    // Switched off before the recorders are attached, so both have their label and log in place
    // when they first wake.
    parent->SetActive(false);
    AddRecorder(*parent, log, "p");
    AddRecorder(*child, log, "c");
    EXPECT_TRUE(log.empty()) << "nothing wakes on an inactive object";

    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"p.Awake", "p.OnEnable"})) << "the child's own flag keeps it asleep";
    child->SetActive(true);
    EXPECT_EQ(log, (Log{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    log.clear();

    parent->SetActive(false);
    // Switching the parent off disables the child too, yet the child's own flag stays true; only
    // its state in the hierarchy changes. That flag is what lets the child come back with the
    // parent below.
    EXPECT_EQ(log, (Log{"p.OnDisable", "c.OnDisable"}));
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    log.clear();
    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"p.OnEnable", "c.OnEnable"})) << "Awake runs only once";
}

TEST(Lifecycle, DisabledBeforeStartStartsWhenEnabledAgain) {
    Log log;  // outlives the world: its teardown still records
    eng::World world;
    auto* go = eng::GameObject::Create("A");
    auto* r = AddRecorder(*go, log, "a");
    // Disabled before any Step, so Start is still owed. The step below must not pay it.
    r->SetEnabled(false);
    world.Step(0.01f);
    EXPECT_FALSE(r->HasStarted());
    r->SetEnabled(true);
    world.Step(0.01f);
    // The log opens with OnDisable because the recorder was attached to an active object, where
    // Awake and OnEnable ran unrecorded.
    EXPECT_EQ(Without(log, {"Update", "LateUpdate", "FixedUpdate"}), (Log{"a.OnDisable", "a.OnEnable", "a.Start"}));
}

TEST(Lifecycle, UpdatesRunInCreationOrderAndSkipDisabled) {
    Log log;  // outlives the world: its teardown still records
    eng::World world;
    auto* a = eng::GameObject::Create("A");
    auto* b = eng::GameObject::Create("B");
    auto* rb = AddRecorder(*b, log, "b");
    // B's recorder is added before A's although object A is older, so the expected b, a, b2 shows
    // that the age of the component counts, not that of its object.
    auto* ra = AddRecorder(*a, log, "a");
    auto* rb2 = AddRecorder(*b, log, "b2");
    // This step takes care of Start; the next one shows plain updates only.
    world.Step(0.01f);
    log.clear();
    world.Step(0.01f);
    EXPECT_EQ(Without(log, {"LateUpdate", "FixedUpdate"}), (Log{"b.Update", "a.Update", "b2.Update"}));

    // Re-enabling keeps the creation order.
    rb->SetEnabled(false);
    rb->SetEnabled(true);
    ra->SetEnabled(false);
    log.clear();
    world.Step(0.01f);
    // b was switched off and on again but still runs ahead of b2, so enabling does not move it to
    // the back. a stays disabled and drops out.
    EXPECT_EQ(Without(log, {"LateUpdate", "FixedUpdate", "OnEnable", "OnDisable"}), (Log{"b.Update", "b2.Update"}));
    (void)rb2;
}

namespace {
// Changes other objects from inside its Update.
class Mutator : public eng::Behaviour {
public:
    std::function<void()> onUpdate;
    void Update() override {
        // Calling an empty std::function throws, so a Mutator without a callback has to do
        // nothing.
        if (onUpdate) onUpdate();
    }
};
}  // namespace

TEST(Lifecycle, ChangesDuringUpdateApplyAfterThePhase) {
    Log log;  // outlives the world: its teardown still records
    eng::World world;
    auto* host = eng::GameObject::Create("Host");
    auto* victim = eng::GameObject::Create("Victim");
    // Added before the victim's recorder, so its Update runs first and can disable the victim
    // before the victim's turn in the same phase.
    auto* mutator = host->AddComponent<Mutator>();
    AddRecorder(*victim, log, "v");
    eng::GameObject* spawned = nullptr;
    mutator->onUpdate = [&] {
        // The pointer doubles as a flag that makes the callback act in the first frame only.
        if (spawned) return;
        victim->SetActive(false);  // disabled before its Update in this frame: skipped
        spawned = eng::GameObject::Create("Spawned");
        AddRecorder(*spawned, log, "s");
    };
    world.Step(0.01f);  // starts everything; Mutator acts in Update
    // Start ran before the Update phase, so v.Start is there, but v.Update and v.LateUpdate are
    // not. The spawned recorder has no entry yet: its Start waits for the next frame.
    EXPECT_EQ(Without(log, {"FixedUpdate"}), (Log{"v.Start", "v.OnDisable"}));
    log.clear();
    world.Step(0.01f);
    EXPECT_EQ(Without(log, {"FixedUpdate"}), (Log{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Log log;  // outlives the world: its teardown still records
    eng::World world;
    auto* parent = eng::GameObject::Create("P");
    auto* child = eng::GameObject::Create("C", &parent->GetTransform());
    AddRecorder(*parent, log, "p");
    auto* childRecorder = AddRecorder(*child, log, "c");
    world.Step(0.01f);
    log.clear();

    // The references turn false once their objects are gone. After the second Step they are what
    // can be tested, while the raw pointers dangle.
    eng::Ref<eng::GameObject> parentRef(parent);
    eng::Ref<test::Recorder> childRef(childRecorder);
    eng::Object::Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    EXPECT_TRUE(parent->IsDestroyRequested());
    world.Step(0.01f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    // Both objects still get their full last frame. Teardown then goes hook by hook across the
    // subtree, with OnDisable for parent and child before OnDestroy for either.
    EXPECT_EQ(Without(log, {"FixedUpdate"}), (Log{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                                                  "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(world.ActiveScene()->ObjectCount(), 0u);
}

TEST(Lifecycle, DestroyWithDelayAndComponentDestroy) {
    Log log;  // outlives the world: its teardown still records
    eng::World world;
    auto* go = eng::GameObject::Create("A");
    auto* r = AddRecorder(*go, log, "a");
    eng::Ref<test::Recorder> ref(r);
    // With steps of 0.02 the elapsed time is 0.02, 0.04 and 0.06, so the delay of 0.05 runs out in
    // the third step.
    eng::Object::Destroy(r, 0.05f);
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_TRUE(ref);
    world.Step(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_NE(go->GetComponent<eng::Transform>(), nullptr) << "only the component went";
    // The one component left is the Transform.
    EXPECT_EQ(go->Components().size(), 1u);
}

TEST(Lifecycle, NeverWokenComponentsGetNoDestroyHook) {
    Log log;  // outlives the world: its teardown still records
    eng::World world;
    auto* go = eng::GameObject::Create("A");
    // Inactive before the recorder arrives, so Awake never runs, and destruction then calls
    // neither OnDisable nor OnDestroy.
    go->SetActive(false);
    AddRecorder(*go, log, "a");
    eng::Object::Destroy(go);
    world.Step(0.01f);
    EXPECT_TRUE(log.empty());
}

TEST(Lifecycle, PersistentObjectsSurviveSceneUnload) {
    Log log;  // outlives the world: its teardown still records
    eng::World world;
    eng::Scene& level = world.CreateScene("Level");
    // Two separate switches: Activate lets the objects of the scene wake, while SetActiveScene
    // makes it the place where new objects land.
    level.Activate();
    world.SetActiveScene(level);
    auto* keep = eng::GameObject::Create("Keep");
    auto* lose = eng::GameObject::Create("Lose");
    AddRecorder(*lose, log, "lose");
    eng::Object::MarkPersistent(keep);
    eng::Ref<eng::GameObject> keepRef(keep), loseRef(lose);
    // Unloading destroys at once. No Step follows, yet the reference to Lose is already false and
    // its hooks are logged.
    world.UnloadScene(level);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(loseRef);
    EXPECT_EQ(log, (Log{"lose.OnDisable", "lose.OnDestroy"}));
    EXPECT_EQ(eng::GameObject::Find("Keep"), keep);
}

TEST(Lifecycle, SceneActivationWakesInDocumentOrder) {
    Log log;  // outlives the world: its teardown still records
    eng::World world;
    eng::Scene& scene = world.CreateScene("Loading");
    world.SetActiveScene(scene);
    auto* a = eng::GameObject::Create("A");
    auto* b = eng::GameObject::Create("B", &a->GetTransform());
    auto* c = eng::GameObject::Create("C");
    AddRecorder(*a, log, "a");
    AddRecorder(*b, log, "b");
    AddRecorder(*c, log, "c");
    EXPECT_TRUE(log.empty()) << "objects of a scene being built stay asleep";
    scene.Activate();
    // Each object finishes Awake and OnEnable before the next one begins, and child b comes
    // between its parent a and the second root c.
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}));
}

TEST(Lifecycle, ComponentLookups) {
    Log log;  // outlives the world: its teardown still records
    eng::World world;
    auto* root = eng::GameObject::Create("Root");
    auto* a = eng::GameObject::Create("A", &root->GetTransform());
    auto* a1 = eng::GameObject::Create("A1", &a->GetTransform());
    auto* b = eng::GameObject::Create("B", &root->GetTransform());
    auto* ra1 = AddRecorder(*a1, log, "a1");
    auto* rb = AddRecorder(*b, log, "b");
    // A1 lies deeper than B but in the first branch, so it is found first.
    EXPECT_EQ(root->GetComponentInChildren<test::Recorder>(), ra1) << "depth-first pre-order";
    a->SetActive(false);
    // Switching A off hides A1 beneath it, and the search moves on to B. Passing true includes
    // inactive objects again.
    EXPECT_EQ(root->GetComponentInChildren<test::Recorder>(), rb);
    EXPECT_EQ(root->GetComponentInChildren<test::Recorder>(true), ra1);
    std::vector<test::Recorder*> all;
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(all, (std::vector<test::Recorder*>{ra1, rb}));
    a->SetActive(true);
    // The search upwards starts at the object itself, so A1 finds its own Transform and not that
    // of A.
    EXPECT_EQ(a1->GetComponentInParent<eng::Transform>(), &a1->GetTransform());
    EXPECT_EQ(b->GetComponentInParent<test::Recorder>(), rb);
    // A Transform path starts below the transform it is called on, so Root is not part of it. The
    // global Find takes a path from the root or a bare name at any depth.
    EXPECT_EQ(root->GetTransform().Find("A/A1"), &a1->GetTransform());
    EXPECT_EQ(root->GetTransform().Find("A1"), nullptr) << "Find is not recursive";
    EXPECT_EQ(eng::GameObject::Find("Root/A/A1"), a1);
    EXPECT_EQ(eng::GameObject::Find("A1"), a1);
    a->SetActive(false);
    EXPECT_EQ(eng::GameObject::Find("A1"), nullptr) << "only active objects are found";
}
