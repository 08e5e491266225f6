/*
 * Takes a new draw of offers each time the reward-choice window is enabled and clears it when
 * disabled.
 */
#include "game/ui/windows/UIChooseModel.h"

#include <algorithm>

#include "game/core/GameEntry.h"
#include "game/runtime/Logger.h"

namespace Korvane {

void UIChooseModel::OnEnabled(const UIArgs& args) {
    UIBaseModel::OnEnabled(args);
    item = {};
    itemChoosed = {};
    offerCount = 0;
    // Never reset, not even in OnDisabled, so a video callback from draw 1 can't match draw 2.
    ++drawSerial;
    if (ThreeToOneComponent* choice = GameEntry::ThreeToOneComponent()) {
        const auto& offers = choice->GetChooseItem();
        // Five offers are cut to 3, the size of item; two leave the last slot empty.
        offerCount = static_cast<int>(std::min<std::size_t>(offers.size(), Slots));
        std::copy_n(offers.begin(), offerCount, item.begin());
    } else {
        Logger::LogError("UIChooseModel : {0} found no reward choice; it offers nothing", Name());
    }
    const bool* allowed = UIArg<bool>(args, 0);
    if (!allowed) Logger::LogError("UIChooseModel : {0} expects a bool as its first argument", Name());
    canChoose3 = allowed && *allowed;
    args_length = static_cast<int>(args.size());
}

void UIChooseModel::OnDisabled() {
    item = {};
    itemChoosed = {};
    canChoose3 = false;
    offerCount = 0;
    UIBaseModel::OnDisabled();
}

}  // namespace Korvane
