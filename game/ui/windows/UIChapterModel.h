#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Vector2.h"
#include "game/ui/framework/UIBaseModel.h"

namespace Korvane {

/// State of the chapter strip "UIChapter": one slot for each of the first eight stages of the
/// chapter (the boss stage has none), the shown chapter number and where the strip sits.
///
/// Open arguments: [0] int32_t show type (0: normal placement, 1: beside the failure window's
/// first step, other: beside its second step; absent: 0).
class UIChapterModel : public UIBaseModel {
public:
    enum class ChapterType : int32_t { None = 0, Normal = 1, Reward = 2, Boss = 3 };
    enum class ChapterState : int32_t { None = 0, Normal = 1, Current = 2, Complete = 3 };
    static constexpr int SlotCount = 8;

    using UIBaseModel::UIBaseModel;

    /// Sprite name of the boss head in "UIAtlas"; nothing sets it, so the template's stays.
    std::string BossHeadIcon;
    std::array<ChapterType, SlotCount> chapterTypes{};
    std::array<ChapterState, SlotCount> chapterStates{};
    eng::Vector2 NormalUIChapterAnchorPosition{-97.f, 686.f};
    eng::Vector2 FailedUIChapterAnchorPosition{-97.f, -47.f};
    eng::Vector2 FailedStep2UIChapterAnchorPosition{-97.f, -368.f};
    int32_t ShowType = 0;
    int32_t stageIndex = 0;
    /// The number shown: the stored chapter index plus 1.
    int32_t chapterIndex = 0;

    void OnEnabled(const UIArgs& args) override;
    void OnDisabled() override;
    /// Reads the stored stage and chapter, lays out the slots (before the stage: complete; the
    /// stage: current; after: normal; odd slots are reward stops) and tells the view.
    void OnChapterDataChanged();
    /// The anchored position of the strip for `ShowType`.
    eng::Vector2 AnchorPosition() const;
};

}  // namespace Korvane
