#pragma once
#include "game/modes/NormalGame.h"

namespace Korvane {

/// A rest stop: no fight. The player's car stands at the origin with the carried-over state,
/// the reward choice opens in its rest form, and continuing from it completes the stage. The
/// stage never begins, so the main procedure does not tick it; it ends through the quit.
class RestGame : public NormalGame {
public:
    Korvane::GameMode GameMode() const override { return Korvane::GameMode::Rest; }

    void Initialize() override;
    void ShowPlayer() override;
    void OnPlayerActivate() override;
    void OnClickUIChooseContinue() override;
};

}  // namespace Korvane
