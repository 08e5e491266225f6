#pragma once
#include <cstdint>
#include <string>

#include "game/ui/framework/UIBaseModel.h"

namespace Korvane {

/// State of the boss-end window "UIBossEnd", read when it opens: the map and chapter that come
/// next (already advanced by the chapter's completion), the beaten boss and its reward.
class UIBossEndModel : public UIBaseModel {
public:
    static constexpr int32_t Reward = 150;

    using UIBaseModel::UIBaseModel;

    int32_t CurMapIndex = 0;
    int32_t CurChapterIndex = 0;
    std::string BossName;
    int32_t BossReward = 0;

    void OnEnabled(const UIArgs& args) override;
    void RefreshData();
    /// True the first time it is asked after an opening: the reward is paid once per opening.
    bool TakeReward();

private:
    bool m_rewardTaken = false;
};

}  // namespace Korvane
