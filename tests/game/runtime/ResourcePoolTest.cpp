// The resource pool over the framework's resource manager: loading, recycling, clean-up,
// idle instances destroyed behind its back, and refused paths.

#include "RuntimeFixture.h"
#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/core/GameObject.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/resource/ResourceComponent.h"
#include "game/runtime/ResourceHelperAdaptor.h"

using Korvane::ResourcePool;

namespace {

// Checks the pool that hands out, takes back and preloads instances by template path. SetUp puts
// one small template into a memory source and connects the asset cache, the framework components
// and the resource adaptor, so requests take the framework's own loading path without files on
// disk. The first request for a path is answered in a later frame; with a template or an idle
// instance at hand the answer comes inside the call, and Get reports which of the two happened.
// Recycled instances wait, switched off, under the pool's cache root.
constexpr const char* kSpark = "Effects/Spark.tmpl.json";

class ResourcePoolTest : public KorvaneTest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The source knows the asset by its full path, while the pool is asked with the part after
        // the assets folder.
        source.Add(std::string(Korvane::ResourceHelper::AssetsFolderName) + kSpark,
                   R"({"format": "template/1", "objects": [{"name": "Spark"}]})");
        cache = std::make_unique<eng::AssetCache>(source);
        eng::GameObject* framework = eng::GameObject::Create("Framework");
        framework->AddComponent<fw::FrameworkRoot>();
        // The component gets a plain pointer, so the cache has to outlive the world that holds the
        // component.
        framework->AddComponent<fw::ResourceComponent>()->SetAssetCache(cache.get());
        // Installed before the first request, because the pool's loads reach the resource
        // component through this adaptor.
        Korvane::ResourceHelper::Instance().Override<Korvane::ResourceHelperAdaptor>();
        pool = &ResourcePool::Instance();
    }
    // The base call ends the world first, and only then the cache goes. The other order would
    // leave the resource component pointing at a destroyed cache.
    void TearDown() override {
        RuntimeTest::TearDown();
        cache.reset();
    }
    /// Asks for `path` and steps frames until the answer arrives (at most 10).
    eng::GameObject* Get(const std::string& path, bool* answeredInCall = nullptr) {
        bool answered = false;
        eng::GameObject* got = nullptr;
        // The callback writes to locals of Get, so the answer has to come before Get returns. Ten
        // frames are the limit, and the check below names a path that stayed unanswered.
        pool->GetInstanceAsync(path, [&](eng::GameObject* go) {
            answered = true;
            got = go;
        });
        // Read before the first step, so true means the pool answered inside the call and false
        // means it needed at least one frame.
        if (answeredInCall) *answeredInCall = answered;
        for (int i = 0; i < 10 && !answered; ++i) Step();
        EXPECT_TRUE(answered) << path;
        return got;
    }

    eng::MemoryAssetSource source;
    std::unique_ptr<eng::AssetCache> cache;
    ResourcePool* pool = nullptr;
};

TEST_F(ResourcePoolTest, ALoadedInstanceIsRecycledAndHandedOutAgainAtOnce) {
    bool inCall = true;
    eng::GameObject* spark = Get(kSpark, &inCall);
    ASSERT_NE(spark, nullptr);
    EXPECT_FALSE(inCall);  // the first request loads, in a later frame
    EXPECT_EQ(spark->GetName(), "Spark");
    EXPECT_TRUE(spark->ActiveSelf());

    // The instance is filed under the path given here, so it must be the path it was asked for
    // with, or the next request would not find it.
    pool->RecycleInstance(kSpark, spark);
    EXPECT_FALSE(spark->ActiveSelf());
    EXPECT_EQ(spark->GetParentObject()->GetName(), "Cache");
    EXPECT_EQ(pool->IdleCount(kSpark), 1u);

    // The same object comes back, switched on again, rather than a second clone.
    EXPECT_EQ(Get(kSpark, &inCall), spark);
    EXPECT_TRUE(inCall);
    EXPECT_TRUE(spark->ActiveSelf());
}

TEST_F(ResourcePoolTest, TwoRequestsBeforeTheFirstLoadEachGetTheirOwnInstance) {
    std::vector<eng::GameObject*> got;
    pool->GetInstanceAsync(kSpark, [&](eng::GameObject* go) { got.push_back(go); });
    // Nothing is loaded or idle yet, so both requests wait for the template. They may share the
    // load but never the instance.
    pool->GetInstanceAsync(kSpark, [&](eng::GameObject* go) { got.push_back(go); });
    Steps(5);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0], nullptr);
    EXPECT_NE(got[1], nullptr);
    EXPECT_NE(got[0], got[1]);
}

TEST_F(ResourcePoolTest, CleanupKeepsOrForgetsTheTemplate) {
    eng::GameObject* spark = Get(kSpark);
    pool->RecycleInstance(kSpark, spark);
    // With false the idle instances are destroyed and the template is kept; with true, as further
    // down, the template goes as well and the next request has to load.
    pool->Cleanup(false);
    Step();
    EXPECT_EQ(pool->IdleCount(kSpark), 0u);
    bool inCall = false;
    eng::GameObject* clone = Get(kSpark, &inCall);
    EXPECT_TRUE(inCall);  // cloned from the kept template
    EXPECT_NE(clone, nullptr);

    pool->Cleanup(true);
    EXPECT_FALSE(pool->HasTemplate(kSpark));
    EXPECT_NE(Get(kSpark, &inCall), nullptr);
    EXPECT_FALSE(inCall);  // loaded again
}

TEST_F(ResourcePoolTest, AnIdleInstanceDestroyedBehindThePoolsBackIsNotHandedOut) {
    eng::GameObject* spark = Get(kSpark);
    pool->RecycleInstance(kSpark, spark);
    // The pool is not told, so its idle entry for this object is still there when the next line
    // asks for one.
    eng::Object::Destroy(spark);
    Step();
    EXPECT_EQ(pool->TryGetFromCache(kSpark), nullptr);
    EXPECT_EQ(Reports("a cached instance of Effects/Spark.tmpl.json is missing"), 1u);

    // A request still gets a fresh instance from the template, within the call.
    pool->RecycleInstance(kSpark, Get(kSpark));
    // Takes the idle instance out only to learn which object it is, then puts it back, so the
    // comparison below can show that it was not handed out.
    eng::GameObject* idle = pool->TryGetFromCache(kSpark);
    pool->RecycleInstance(kSpark, idle);
    eng::Object::Destroy(idle);  // destruction asked for but not yet done: still refused
    bool inCall = false;
    eng::GameObject* fresh = Get(kSpark, &inCall);
    EXPECT_TRUE(inCall);
    EXPECT_NE(fresh, idle);
    EXPECT_FALSE(fresh->IsDestroyRequested());
}

TEST_F(ResourcePoolTest, PreloadFillsTheCacheWithSwitchedOffInstances) {
    bool done = false;
    pool->PreLoadInstanceAsync(kSpark, 3, [&] { done = true; });
    Steps(5);
    EXPECT_TRUE(done);
    EXPECT_EQ(pool->IdleCount(kSpark), 3u);
    eng::Transform* root = pool->CacheRoot();
    // All three instances hang under the cache root, so switching them off can be checked on its
    // children.
    ASSERT_EQ(root->ChildCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(root->GetChild(i)->GetGameObject().ActiveSelf());

    done = false;
    pool->PreLoadInstanceAsync(kSpark, 3, [&] { done = true; });
    EXPECT_TRUE(done);  // cached: answered in the call
}

TEST_F(ResourcePoolTest, WrongPathsAreRefusedAndMissingAssetsAnswerNone) {
    eng::GameObject* loose = eng::GameObject::Create("Loose");
    // The path is checked before the instance is touched: the refused object stays active and gets
    // no parent.
    pool->RecycleInstance("Effects/Spark.png", loose);
    EXPECT_TRUE(loose->ActiveSelf());
    EXPECT_EQ(loose->GetParentObject(), nullptr);
    EXPECT_FALSE(pool->CheckHasCached("Effects/Spark"));
    // The fragment is the start of both messages, the one for "Effects/Spark.png" and the one for
    // "Effects/Spark", hence two.
    EXPECT_EQ(Reports("the object must be a template (.tmpl.json): Effects/Spark"), 2u);

    // The ending is right but the asset does not exist. The callback still runs, with null, and no
    // template is remembered for the path.
    EXPECT_EQ(Get("Effects/Missing.tmpl.json"), nullptr);
    EXPECT_FALSE(pool->HasTemplate("Effects/Missing.tmpl.json"));
}

// The routine forms, started on a behaviour of the test.
class Runner final : public eng::Behaviour {};

TEST_F(ResourcePoolTest, TheRoutineFormsReportProgressAndSkipTheCallbackWhenNothingArrives) {
    Runner* runner = eng::GameObject::Create("Runner")->AddComponent<Runner>();
    std::vector<float> progress;
    eng::GameObject* got = nullptr;
    bool missingCalled = false;
    runner->StartRoutine(pool->CoGetInstanceAsync(kSpark, [&](float p) { progress.push_back(p); },
                                                 [&](eng::GameObject* go) { got = go; }));
    // No progress callback is given, which is allowed. Unlike GetInstanceAsync, this form does not
    // call back with null when the load fails.
    runner->StartRoutine(pool->CoGetInstanceAsync("Effects/Missing.tmpl.json", nullptr,
                                                 [&](eng::GameObject*) { missingCalled = true; }));
    Steps(6);
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->ActiveSelf());
    EXPECT_FALSE(progress.empty());
    EXPECT_FALSE(missingCalled);
    EXPECT_EQ(runner->GetWorld().Routines().Count(), 0u);  // both ended; none waits for ever
}

}  // namespace
