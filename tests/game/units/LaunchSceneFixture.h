#pragma once
// The real launch scene, booted up to its loaded tables: shows reach the scene's entity
// manager and build their templates from the content folder and the generated models.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableComponent.h"
#include "game/core/GameEntry.h"
#include "game/data/DREntity.h"
#include "game/entity/EntityExtension.h"
#include "game/flow/ProcedureMain.h"
#include "tests/support/BootedGame.h"
#include "tests/support/StubStage.h"

namespace KorvaneTest {

using namespace Korvane;

class LaunchScene : public ::testing::Test {
protected:
    /// Boots the game up to its loaded tables; with `endlessStages`, a started stage never ends.
    void Boot(bool endlessStages = false) {
        ASSERT_TRUE(game.Boot());
        // After the boot, which registers the real modes.
        if (endlessStages)
            for (GameMode mode : {GameMode::Adventure, GameMode::Survival, GameMode::Rest})
                ProcedureMain::RegisterGame(mode, [] { return std::make_unique<testsupport::StubStage>(false); });
        auto entityTable = [] {
            const fw::DataTableComponent* tables = GameEntry::DataTable();
            return tables ? tables->GetDataTable<DREntity>() : nullptr;
        };
        game.StepUntil(600, [&] { return entityTable() && entityTable()->Count() > 0; });
        ASSERT_NE(entityTable(), nullptr);
    }

    /// Steps until `done` holds, at most `seconds` of game time; whether it came to hold.
    template <class F>
    bool RunUntil(float seconds, F done) {
        return game.StepUntil(static_cast<int>(seconds * 60.f), done);
    }

    template <class TLogic>
    TLogic* Shown(int id) {
        TLogic* logic = nullptr;
        RunUntil(2.f, [&] {
            return (logic = dynamic_cast<TLogic*>(EntityExtension::GetGameEntity(id))) != nullptr;
        });
        return logic;
    }

    testsupport::BootedGame game;
};

}  // namespace KorvaneTest
