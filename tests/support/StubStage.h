#pragma once
// A stage mode that does nothing: it has begun at once and is either over at once or never
// over, for tests that drive the procedures around a stage rather than the stage itself.

#include "game/core/IGame.h"

namespace testsupport {

class StubStage final : public Korvane::IGame {
public:
    explicit StubStage(bool over) : m_over(over) {}

    void Initialize() override {}
    void Shutdown() override {}
    void Update(float, float) override {}
    bool GameBegin() const override { return true; }
    bool GameOver() const override { return m_over; }

private:
    bool m_over;
};

}  // namespace testsupport
