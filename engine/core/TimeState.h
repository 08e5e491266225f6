#pragma once

namespace eng {

/// The clock of one engine instance. The application loop writes it; `Time` reads it.
/// All values are seconds unless named otherwise. The running sums are doubles: a float sum of
/// 1/60 s frames is 0.25% short after 1,000,000 frames and stops advancing altogether later.
struct TimeState {
    float deltaTime = 0.f;          ///< scaled length of this frame (the step length inside FixedUpdate)
    float unscaledDeltaTime = 0.f;  ///< real length of this frame
    float fixedDeltaTime = 0.02f;   ///< [Limit: > 0] length of one physics step
    float maximumCatchUp = 0.33f;   ///< scaled seconds of fixed steps one frame may run at most
    double time = 0;                ///< scaled seconds since start ("game time")
    double unscaledTime = 0;        ///< real seconds since start
    double fixedTime = 0;           ///< scaled time of the last fixed step
    float timeScale = 1.f;          ///< [Limit: >= 0] 0 pauses everything scaled
    int frameCount = 0;             ///< frames begun since start
    bool inFixedStep = false;       ///< true while FixedUpdate and physics run
};

}  // namespace eng
