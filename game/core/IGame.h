#pragma once

namespace Korvane {

/// What the main procedure needs of a game mode: one object per mode, reused from stage to
/// stage, each stage between `Initialize` and `Shutdown`.
class IGame {
public:
    virtual ~IGame() = default;
    virtual void Initialize() = 0;
    virtual void Shutdown() = 0;
    /// One frame of a running stage; seconds of scaled and real time.
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    /// The stage has begun (the player pressed start).
    virtual bool GameBegin() const = 0;
    /// The stage is over (won, lost or left).
    virtual bool GameOver() const = 0;
};

}  // namespace Korvane
