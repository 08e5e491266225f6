#pragma once
// A fresh world per test (with it, fresh runtime singletons), and the logger back at its start.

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
    // The world is made on construction, so a test's members may already take singletons.
    RuntimeTest() {
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        world = std::make_unique<eng::World>();
    }
    void TearDown() override {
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
