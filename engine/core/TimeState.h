#pragma once

namespace eng {

/// The clock of one engine instance. The application loop writes it; `Time` reads it.
/// All values are seconds unless named otherwise.
struct TimeState {
    float deltaTime = 0.f;          ///< scaled length of this frame (the step length inside FixedUpdate)
    float unscaledDeltaTime = 0.f;  ///< real length of this frame
    float fixedDeltaTime = 0.02f;   ///< [Limit: > 0] length of one physics step
    float maximumCatchUp = 0.33f;   ///< scaled seconds of fixed steps one frame may run at most
    float time = 0.f;               ///< scaled seconds since start ("game time")
    float unscaledTime = 0.f;       ///< real seconds since start
    float fixedTime = 0.f;          ///< scaled time of the last fixed step
    float timeScale = 1.f;          ///< [Limit: >= 0] 0 pauses everything scaled
    int frameCount = 0;             ///< frames begun since start
    bool inFixedStep = false;       ///< true while FixedUpdate and physics run
};

}  // namespace eng
