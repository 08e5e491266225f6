#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/log/LogCapture.h"
#include "framework/objectpool/ObjectPoolComponent.h"
#include "tests/support/AllocCounter.h"

namespace {

std::vector<std::string> g_log;

class Bar : public fw::PoolObject {
public:
    explicit Bar(std::string n) : name(std::move(n)) {}
    void OnSpawn() override { g_log.push_back("spawn " + name); }
    void OnUnspawn() override { g_log.push_back("unspawn " + name); }
    void Release(bool isShutdown) override { g_log.push_back((isShutdown ? "shutdown " : "release ") + name); }
    std::string name;
};

}  // namespace

TEST(ObjectPool, SingleSpawnReuseAndReleaseOverCapacity) {
    g_log.clear();
    eng::World world;
    auto* go = eng::GameObject::Create("Framework");
    go->AddComponent<fw::FrameworkRoot>();
    auto* pools = go->AddComponent<fw::ObjectPoolComponent>();
    auto* pool = pools->CreatePool<Bar>("HPBarItem0", 2);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pools->CreatePool<Bar>("HPBarItem0", 2), nullptr);
    EXPECT_EQ(pools->GetPool<Bar>("HPBarItem0"), pool);

    EXPECT_EQ(pool->Spawn(), nullptr);  // empty: the caller makes one
    std::vector<Bar*> bars;
    for (const char* n : {"a", "b", "c"}) bars.push_back(pool->Register(std::make_unique<Bar>(n), true));
    EXPECT_EQ(pool->Spawn(), nullptr);  // all three are out (single spawn)

    pool->Unspawn(bars[1]);
    EXPECT_EQ(pool->Spawn(), bars[1]);  // the unused one comes back
    world.Step(1 / 60.f);
    EXPECT_EQ(pool->Count(), 3);  // over capacity, but nothing is unused

    pool->Unspawn(bars[2]);
    g_log.clear();
    world.Step(1 / 60.f);  // one over capacity and c unused: c goes
    EXPECT_EQ(g_log, (std::vector<std::string>{"release c"}));
    EXPECT_EQ(pool->Count(), 2);

    pool->Unspawn(bars[0]);
    g_log.clear();
    world.Step(1 / 60.f);  // at capacity: unused objects stay for reuse
    EXPECT_TRUE(g_log.empty());
    {
        testsupport::AllocationScope scope;  // the pass runs every tick: nothing to do costs no heap work
        pool->Release();
        if (testsupport::AllocationCountingAvailable()) {
            EXPECT_EQ(scope.Count(), 0u);
        }
    }
    EXPECT_EQ(pool->Spawn(), bars[0]);
    pool->Unspawn(bars[0]);

    {
        fw::LogCapture log(fw::LogLevel::Error);
        pool->Unspawn(bars[0]);  // not spawned any more
        EXPECT_EQ(log.Count(fw::LogLevel::Error), 1u);
    }
    g_log.clear();
    eng::Object::Destroy(pools);
    world.Step(1 / 60.f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"shutdown a", "shutdown b"}));
}
