/*
 * Turns the stored stage and chapter into the slot arrays that the chapter strip draws, then
 * broadcasts that they changed.
 */
#include "game/ui/windows/UIChapterModel.h"

#include "game/core/GameEntry.h"
#include "game/progress/ProgressKeys.h"
#include "game/ui/framework/UIMessageNames.h"

namespace Korvane {

void UIChapterModel::OnEnabled(const UIArgs& args) {
    const int32_t* showType = UIArg<int32_t>(args, 0);
    ShowType = showType ? *showType : 0;
    // Runs after ShowType is set, because its broadcast makes the view read AnchorPosition().
    OnChapterDataChanged();
}

void UIChapterModel::OnChapterDataChanged() {
    const fw::SettingComponent* store = GameEntry::Setting();
    stageIndex = Settings::Get(store, ProgressKeys::GameStageIndex);
    chapterIndex = Settings::Get(store, ProgressKeys::GameChapterIndex) + 1;
    for (int i = 0; i < SlotCount; ++i) {
        // With stageIndex 2, slots 0 and 1 are Complete, slot 2 is Current and 3 to 7 are Normal;
        // at 8 or more every slot is Complete and none Current.
        chapterStates[i] = i < stageIndex    ? ChapterState::Complete
                           : i == stageIndex ? ChapterState::Current
                                             : ChapterState::Normal;
        chapterTypes[i] = i % 2 == 1 ? ChapterType::Reward : ChapterType::Normal;
    }
    UIBroadcast(UIMessageNames::ON_CHAPTERVIEW_CHANGED);
}

void UIChapterModel::OnDisabled() {
    chapterTypes.fill(ChapterType::None);
    chapterStates.fill(ChapterState::None);
}

eng::Vector2 UIChapterModel::AnchorPosition() const {
    if (ShowType == 0) return NormalUIChapterAnchorPosition;
    return ShowType == 1 ? FailedUIChapterAnchorPosition : FailedStep2UIChapterAnchorPosition;
}

}  // namespace Korvane
