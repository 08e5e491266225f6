// Pooled effects: set-up under the parent, keep time, sorting over every renderer, and the
// instance going back to the pool, including when it arrives after the effect was deleted.

#include <memory>
#include <optional>

#include "RuntimeFixture.h"
#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RenderComponents.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/resource/ResourceComponent.h"
#include "game/runtime/BaseEffect.h"
#include "game/runtime/ResourceHelperAdaptor.h"

using Korvane::BaseEffect;
using Korvane::EffectConfig;
using Korvane::ResourcePool;

namespace {

// This short path is what effects and the pool use as a key; the asset source below holds the same
// template under the assets folder name.
constexpr const char* kHit = "Effects/Hit.tmpl.json";

// Builds a small template in memory and loads it through the real resource path, so instances
// arrive some frames after an effect asks for them.
class BaseEffectTest : public KorvaneTest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Renderer types are registered before the template is used, so that its "SpriteRenderer"
        // entries can be turned into components.
        eng::RegisterRenderComponents(eng::ComponentRegistry::Instance());
        // Two renderers, one on a switched-off child.
        source.Add(std::string(Korvane::ResourceHelper::AssetsFolderName) + kHit,
                   R"({"format": "template/1", "objects": [{"name": "Hit", "position": [5, 6, 7], "scale": [2, 2, 2],
                       "components": [{"type": "SpriteRenderer", "sortingOrder": 3}],
                       "children": [{"name": "Sparks", "active": false, "components": [{"type": "SpriteRenderer"}]}]}]})");
        cache = std::make_unique<eng::AssetCache>(source);
        eng::GameObject* framework = eng::GameObject::Create("Framework");
        framework->AddComponent<fw::FrameworkRoot>();
        framework->AddComponent<fw::ResourceComponent>()->SetAssetCache(cache.get());
        Korvane::ResourceHelper::Instance().Override<Korvane::ResourceHelperAdaptor>();
        // Keep time is measured by a timer, so the manager has to be running before an effect with
        // a live time arrives.
        Korvane::TimerManager::Instance().Startup();
        parent = &eng::GameObject::Create("Muzzle")->GetTransform();
        // The parent stands away from the origin, so a local position of zero differs from a world
        // position of zero.
        parent->SetLocalPosition({1.f, 2.f, 3.f});
    }
    // The base tear-down runs while the cache still exists, because the resource component holds a
    // plain pointer to it.
    void TearDown() override {
        RuntimeTest::TearDown();
        cache.reset();
    }
    static EffectConfig::Config Config(bool loop, float liveTime) {
        EffectConfig::Config c;
        c.Name = "Hit";
        c.EffectPath = kHit;
        c.IsLoop = loop;
        c.LiveTime = liveTime;
        return c;
    }
    /// Steps until the effect's instance has arrived (at most 10 frames).
    void Arrive(BaseEffect& effect) {
        for (int i = 0; i < 10 && !effect.GetGameObject(); ++i) Step();
        ASSERT_NE(effect.GetGameObject(), nullptr);
    }

    eng::MemoryAssetSource source;
    std::unique_ptr<eng::AssetCache> cache;
    eng::Transform* parent = nullptr;
};

TEST_F(BaseEffectTest, AnArrivingInstanceHangsUnderTheParentAtRestAndIsHandedToTheCallback) {
    eng::GameObject* created = nullptr;
    // The constructor only starts the load; the callback and the instance come in a later frame.
    BaseEffect effect(parent, Config(true, 0.f), [&](eng::GameObject* go) { created = go; });
    Arrive(effect);
    eng::GameObject* go = effect.GetGameObject();
    EXPECT_EQ(created, go);
    EXPECT_EQ(go->GetTransform().GetParent(), parent);
    // The template's root sits at (5, 6, 7) with scale 2, so zero and one show that the effect
    // resets the transform and does not keep the template's values.
    EXPECT_EQ(go->GetTransform().GetLocalPosition(), (eng::Vector3{0.f, 0.f, 0.f}));
    EXPECT_EQ(go->GetTransform().GetLocalScale(), (eng::Vector3{1.f, 1.f, 1.f}));
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(effect.GetRenderers().size(), 2u) << "the switched-off child's renderer counts";
}

// An effect deletes itself only if it does not loop and has a live time above zero. In the other
// two cases it stays until Delete is called.
TEST_F(BaseEffectTest, KeepTimeDeletesANonLoopingEffectAndReturnsItsInstance) {
    struct Case {
        const char* name;
        bool loop;
        float liveTime;
        bool deletedAfter;
    } cases[] = {
        {"not looping, 1.5 s", false, 1.5f, true},
        {"looping ignores the live time", true, 1.5f, false},
        {"no live time keeps it", false, 0.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseEffect effect(parent, Config(c.loop, c.liveTime), nullptr);
        Arrive(effect);
        eng::GameObject* go = effect.GetGameObject();
        // Taken while the instance is in use. The pool keeps instances from earlier cases, so the
        // checks compare with this number and not with a fixed count.
        const std::size_t idleBefore = ResourcePool::Instance().IdleCount(kHit);
        // The checks stand 0.1 s on either side of the 1.5 s limit, so rounding in the summed
        // frame times cannot decide the result.
        Steps(14, 0.1f);  // 1.4 s: not yet
        EXPECT_FALSE(effect.IsDeleted());
        Steps(2, 0.1f);  // 1.6 s
        EXPECT_EQ(effect.IsDeleted(), c.deletedAfter);
        if (c.deletedAfter) {
            EXPECT_EQ(effect.GetGameObject(), nullptr);
            // The object can still be read after the effect let go of it, because the pool
            // switches it off and moves it under "Cache" instead of destroying it.
            EXPECT_FALSE(go->ActiveSelf());
            EXPECT_EQ(go->GetParentObject()->GetName(), "Cache");
            EXPECT_EQ(ResourcePool::Instance().IdleCount(kHit), idleBefore + 1);
        } else {
            effect.Delete();
            EXPECT_EQ(ResourcePool::Instance().IdleCount(kHit), idleBefore + 1) << "Delete gives it back";
        }
    }
}

// The effect remembers sorting values and applies them when renderers exist. Layer and order are
// handled separately, so setting one must not overwrite the other.
TEST_F(BaseEffectTest, SortingReachesEveryRendererIncludingOnesThatArriveLater) {
    BaseEffect effect(parent, Config(true, 0.f), nullptr);
    // Set before the instance exists: applied on arrival.
    effect.SetSortingLayerName("Effects");
    Arrive(effect);
    for (const auto& r : effect.GetRenderers()) EXPECT_EQ(r->sortingLayerName, "Effects");
    // Index 0 is the renderer on the template's root, which carries order 3.
    EXPECT_EQ(effect.GetRenderers()[0]->sortingOrder, 3) << "an order never set leaves the template's";
    // With the instance present the order reaches both renderers at once, without another frame
    // step.
    effect.SetSortingOrder(42);
    for (const auto& r : effect.GetRenderers()) EXPECT_EQ(r->sortingOrder, 42);
    EXPECT_EQ(effect.GetSortingOrder(), 42);
    EXPECT_EQ(effect.GetSortingLayerName(), "Effects");
}

// No load takes place here, so the object and its renderer are ready straight after construction
// and no frames are stepped.
TEST_F(BaseEffectTest, WithoutAConfigTheParentIsTheEffectAndIsNotPooled) {
    parent->GetGameObject().AddComponent<eng::SpriteRenderer>();
    auto effect = std::make_unique<BaseEffect>(parent, std::nullopt, nullptr);
    EXPECT_EQ(effect->GetGameObject(), &parent->GetGameObject());
    ASSERT_EQ(effect->GetRenderers().size(), 1u);
    effect->SetSortingOrder(7);
    EXPECT_EQ(effect->GetRenderers()[0]->sortingOrder, 7);
    // The parent belongs to the caller, so Delete must neither switch it off nor move it into the
    // pool.
    effect->Delete();
    EXPECT_TRUE(parent->GetGameObject().ActiveSelf());
    EXPECT_EQ(parent->GetGameObject().GetParentObject(), nullptr);
    EXPECT_EQ(ResourcePool::Instance().IdleCount(kHit), 0u);
}

// Covers two ways for an effect to end while its load is still running: an explicit Delete, and
// destruction without one.
TEST_F(BaseEffectTest, AnInstanceArrivingAfterDeleteGoesStraightBackToThePool) {
    bool called = false;
    {
        BaseEffect deleted(parent, Config(true, 0.f), [&](eng::GameObject*) { called = true; });
        deleted.Delete();
        auto dropped = std::make_unique<BaseEffect>(parent, Config(true, 0.f), [&](eng::GameObject*) { called = true; });
        // Both effects are gone before the first frame step, so the late instances must be handled
        // without touching the effect objects or their callbacks.
        dropped.reset();
    }
    Steps(6);
    EXPECT_FALSE(called);
    // Two loads were started, so two instances arrive and both end up idle; a lost one would leave
    // the count at 1.
    EXPECT_EQ(ResourcePool::Instance().IdleCount(kHit), 2u);
    EXPECT_EQ(parent->GetGameObject().GetTransform().ChildCount(), 0);
}

}  // namespace
