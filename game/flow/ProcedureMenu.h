#pragma once
#include <cstdint>

#include "game/flow/ProcedureBase.h"

namespace Korvane {

class DRChapter;

/// The menu hub: passed through without input. Once the loading window has finished its
/// animation (or when there is none), it reads the saved map, chapter and stage, picks the
/// stage's scene and game mode and changes scene.
class ProcedureMenu final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return false; }
    std::string_view Name() const override { return "ProcedureMenu"; }

    /// Ends the wait for the loading window at once.
    void StartGame() { m_StartGame = true; }

    /// A stored map or chapter index read back: 6 is taken off while it is above 10, so every
    /// stored value lands on an authored map (11 -> 5, 16 -> 10, 17 -> 5); 0..10 are kept.
    static int32_t NormalizeIndex(int32_t index);
    /// The largest map or chapter index `NormalizeIndex` keeps.
    static constexpr int32_t kMaxIndex = 10;
    /// Sets "GameMode" and "NextSceneId" for the stage (indices as read, already normalised).
    static void SetNextScene(fw::ProcedureFsm& owner, int32_t mapIndex, int32_t chapterIndex, int32_t stageIndex);
    /// The chapter row of the stage. A stage the tables cannot serve is mended with a warning:
    /// the stage index is brought into 0..8 within its chapter, else the first stage of the
    /// game is used. Null only without a chapter table (or without its first row).
    static const DRChapter* FindStage(int32_t mapIndex, int32_t chapterIndex, int32_t stageIndex);

protected:
    void OnEnter(fw::ProcedureFsm& fsm) override;
    void OnUpdate(fw::ProcedureFsm& fsm, float elapseSeconds, float realElapseSeconds) override;

private:
    bool m_StartGame = false;
};

}  // namespace Korvane
