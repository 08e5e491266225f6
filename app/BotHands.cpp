/*
 * Writes stick positions to two input axes and plays each tap as a press and a later release, with
 * Update counting the frames between.
 */
#include "app/BotHands.h"

#include "engine/input/InputState.h"

namespace korvane_app {

void BotHands::Steer(eng::Vector2 stick) {
    if (stick.x == m_stick.x && stick.y == m_stick.y) return;
    m_stick = stick;
    m_input.SetAxis("Horizontal", stick.x);
    m_input.SetAxis("Vertical", stick.y);
}

bool BotHands::Tap(eng::Vector2 screenPoint) {
    if (m_tapFrames > 0) return false;
    m_tapAt = screenPoint;
    m_input.InjectPointer(FingerId, eng::PointerPhase::Began, screenPoint);
    m_tapFrames = 1;
    return true;
}

void BotHands::Update() {
    if (m_tapFrames == 0) return;
    // Tap sets the count to 1; the first Update raises it to 2 and returns, and the second lifts
    // the finger.
    if (m_tapFrames++ < 2) return;
    m_input.InjectPointer(FingerId, eng::PointerPhase::Ended, m_tapAt);
    m_tapFrames = 0;
}

}  // namespace korvane_app
