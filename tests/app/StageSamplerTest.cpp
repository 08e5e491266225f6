// The soak's split of engine objects: what is in use apart from what is parked for reuse
// (inactive in the hierarchy, however it got there) and from assets.

#include <gtest/gtest.h>

#include <memory>

#include "app/StageSampler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Light.h"
#include "engine/core/Mesh.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

using korvane_app::StageSampler;

TEST(StageSampler, CountsObjectsInUseApartFromParkedOnesAndAssets) {
    eng::World world;
    const StageSampler::Sample empty = StageSampler::Count(world);
    EXPECT_EQ(empty.liveObjects, 0);
    EXPECT_EQ(empty.pooledObjects, 0);
    EXPECT_GT(empty.rssMb, 0.0);

    eng::GameObject::Create("Shown")->AddComponent<eng::Light>();  // object, transform, light
    eng::GameObject* pool = eng::GameObject::Create("Pool");
    eng::GameObject::Create("Idle", &pool->GetTransform());  // active itself, parked by its parent
    pool->SetActive(false);
    const eng::Mesh mesh;
    StageSampler::Sample s = StageSampler::Count(world);
    EXPECT_EQ(s.liveObjects, 3);
    EXPECT_EQ(s.pooledObjects, 4);
    EXPECT_EQ(s.assetObjects - empty.assetObjects, 1);

    pool->SetActive(true);  // taken out of the pool
    s = StageSampler::Count(world);
    EXPECT_EQ(s.liveObjects, 7);
    EXPECT_EQ(s.pooledObjects, 0);

    eng::Object::Destroy(pool);
    world.Step(0.02f);
    s = StageSampler::Count(world);
    EXPECT_EQ(s.liveObjects, 3);
    EXPECT_EQ(s.assetObjects - empty.assetObjects, 1);
}
