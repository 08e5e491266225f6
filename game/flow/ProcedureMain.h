#pragma once
#include <functional>
#include <map>
#include <memory>

#include "game/core/GameMode.h"
#include "game/core/IGame.h"
#include "game/flow/ProcedureBase.h"

namespace Korvane {

/// Runs one stage: the game object of the "GameMode" variable is initialised on enter and
/// ticked every frame while its stage runs; when it is over the loading window covers the
/// screen and the game returns through the menu. No game for the mode: back to the menu at
/// once.
class ProcedureMain final : public ProcedureBase {
public:
    using GameFactory = std::function<std::unique_ptr<IGame>()>;

    bool UseNativeDialog() const override { return false; }
    std::string_view Name() const override { return "ProcedureMain"; }

    /// Makes `mode` playable in the current world's run: the procedure machine builds one game
    /// with `factory` when it starts. The boot registers the game modes; a world without a
    /// registration has no game for that mode. Needs a world.
    static void RegisterGame(GameMode mode, GameFactory factory);

    /// The running game if it is a T; null otherwise or when no main procedure exists.
    template <class T>
    static T* Current() {
        const ProcedureMain* main = Find();
        return main ? dynamic_cast<T*>(main->m_CurrentGame) : nullptr;
    }

protected:
    void OnInit(fw::ProcedureFsm& fsm) override;
    void OnEnter(fw::ProcedureFsm& fsm) override;
    void OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(fw::ProcedureFsm& fsm, bool isShutdown) override;
    void OnDestroy(fw::ProcedureFsm& fsm) override;

private:
    static const ProcedureMain* Find();
    static void ChangeToMenu(fw::ProcedureFsm& fsm);

    std::map<GameMode, std::unique_ptr<IGame>> m_Games;
    IGame* m_CurrentGame = nullptr;
    bool overTrigger = false;
};

}  // namespace Korvane
