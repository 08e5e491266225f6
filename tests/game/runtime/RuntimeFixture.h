#pragma once
// A fresh world per test (so a fresh logger queue), and every runtime singleton back at its start.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "game/runtime/DataCenter.h"
#include "game/runtime/Logger.h"
#include "game/runtime/ResourcePool.h"
#include "game/runtime/TimerManager.h"

namespace KorvaneTest {

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        world = std::make_unique<eng::World>();
    }
    void TearDown() override {
        Korvane::TimerManager::DeleteInstance();
        Korvane::DataCenter::DeleteInstance();
        Korvane::ResourcePool::DeleteInstance();
        world.reset();
    }
    void Step(float dt = 1.f / 60.f) { world->Step(dt); }
    void Steps(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) world->Step(dt);
    }
    /// Report lines queued so far whose text contains `fragment`.
    static std::size_t Reports(const std::string& fragment) {
        std::size_t n = 0;
        for (const std::string& line : Korvane::Logger::PendingErrors())
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }

    std::unique_ptr<eng::World> world;
};

}  // namespace KorvaneTest
