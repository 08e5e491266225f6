#pragma once
#include "game/modes/NormalGame.h"

namespace Korvane {

/// A test arena no menu path reaches: the base car at (0, 1, 0), then ten enemy soldiers in a
/// grid near the origin and one enemy car beyond them.
class SurvivalGame : public NormalGame {
public:
    Korvane::GameMode GameMode() const override { return Korvane::GameMode::Survival; }

    void OnPlayerActivate() override;
};

}  // namespace Korvane
