#pragma once
// The real launch scene, booted up to its loaded tables: shows reach the scene's entity
// manager and build their templates from the content folder and the generated models.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/LoadReport.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableComponent.h"
#include "game/core/GameEntry.h"
#include "game/core/IGame.h"
#include "game/data/DREntity.h"
#include "game/entity/EntityExtension.h"
#include "game/flow/GameBoot.h"
#include "game/flow/ProcedureMain.h"
#include "game/services/SDKWrapper.h"
#include "packages/sdk/AdsMode.h"

namespace KorvaneTest {

using namespace Korvane;

/// A stage that has begun and never ends.
class EndlessStage final : public IGame {
public:
    void Initialize() override {}
    void Shutdown() override {}
    void Update(float, float) override {}
    bool GameBegin() const override { return true; }
    bool GameOver() const override { return false; }
};

class LaunchScene : public ::testing::Test {
protected:
    /// Boots the game up to its loaded tables; with `endlessStages`, a started stage never ends.
    void Boot(bool endlessStages = false) {
        eng::EngineConfig config;
        config.contentRoot = KORVANE_SOURCE_CONTENT_DIR;
        config.seed = 1;
        engine = eng::Engine::CreateHeadless(config);
        if (endlessStages)
            for (GameMode mode : {GameMode::Adventure, GameMode::Survival, GameMode::Rest})
                ProcedureMain::RegisterGame(mode, [] { return std::make_unique<EndlessStage>(); });
        SDKWrapper::UseLocalProviders(pkg::AdsMode::Complete, {});
        eng::LoadReport report;
        std::string error;
        ASSERT_TRUE(GameBoot::Boot(*engine, {}, report, error)) << error << report.ToString();
        auto entityTable = [] {
            const fw::DataTableComponent* tables = GameEntry::DataTable();
            return tables ? tables->GetDataTable<DREntity>() : nullptr;
        };
        for (int i = 0; i < 600 && !(entityTable() && entityTable()->Count() > 0); ++i)
            engine->Step(1 / 60.f);
        ASSERT_NE(entityTable(), nullptr);
    }

    /// Steps until `done` holds, at most `seconds` of game time; whether it came to hold.
    template <class F>
    bool RunUntil(float seconds, F done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (done()) return true;
            engine->Step(1 / 60.f);
        }
        return done();
    }

    template <class TLogic>
    TLogic* Shown(int id) {
        TLogic* logic = nullptr;
        RunUntil(2.f, [&] {
            return (logic = dynamic_cast<TLogic*>(EntityExtension::GetGameEntity(id))) != nullptr;
        });
        return logic;
    }

    std::unique_ptr<eng::Engine> engine;
};

}  // namespace KorvaneTest
