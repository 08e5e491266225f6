/*
 * Handles the presses of the reward-choice window: a free pick pays at once, a video pick pays
 * when the video completes. Both mark the slot as taken in the UIChooseModel, which blocks a
 * second pick. Since a video can outlast the window, its callbacks reach the controller only
 * through m_Self and compare the model's drawSerial.
 */
#include "game/ui/windows/UIChooseCtrl.h"

#include "game/core/GameEntry.h"
#include "game/progress/ThreeToOneComponent.h"
#include "game/runtime/Logger.h"
#include "game/services/TraceEvent.h"
#include "game/ui/windows/StageWindowHooks.h"
#include "game/ui/windows/UIChooseModel.h"
#include "game/ui/windows/WindowSound.h"

namespace Korvane {

namespace {

void Give(const ThreeToOneComponent::ChooseItem& item) {
    if (ThreeToOneComponent* choice = GameEntry::ThreeToOneComponent())
        choice->OnGetItem(item);
    else
        Logger::LogError("UIChooseCtrl : no reward choice to give reward {0} through", item.ID);
}

}  // namespace

UIChooseCtrl::UIChooseCtrl(UIBaseModel* model)
    : UIBaseCtrl(model), m_Self(std::make_shared<UIChooseCtrl*>(this)) {}

// Dropping m_Self first makes a later lock() in a video callback fail, so it can't reach a deleted
// controller.
void UIChooseCtrl::Delete() {
    m_Self.reset();
    UIBaseCtrl::Delete();
}

// Also proves the model's type, which the static_casts after it rely on.
bool UIChooseCtrl::Valid(int index) const {
    const auto* choose = dynamic_cast<const UIChooseModel*>(model);
    return choose && index >= 0 && index < choose->offerCount;
}

void UIChooseCtrl::OnClick(int index) {
    if (!Valid(index)) return;
    auto* choose = static_cast<UIChooseModel*>(model);
    if (choose->itemChoosed[static_cast<std::size_t>(index)]) return;
    WindowSound::Click();
    Give(choose->item[static_cast<std::size_t>(index)]);
    choose->itemChoosed[static_cast<std::size_t>(index)] = true;
    TraceEvent::Trace("AC_choice");
}

void UIChooseCtrl::OnClickVideo(int index, std::function<void()> onSuccess) {
    if (!Valid(index)) return;
    auto* choose = static_cast<UIChooseModel*>(model);
    const auto slot = static_cast<std::size_t>(index);
    const int draw = choose->drawSerial;
    // A mark from an older draw doesn't block: with 4 stored and draw 5 open, the slot can ask
    // again.
    if (choose->itemChoosed[slot] || m_VideoPending[slot] == draw) return;
    WindowSound::Click();
    m_VideoPending[slot] = draw;
    std::weak_ptr<UIChooseCtrl*> self = m_Self;
    // The same draw still open: the answer may touch the window's state.
    auto sameDraw = [self, draw]() -> UIChooseCtrl* {
        const auto alive = self.lock();
        UIChooseCtrl* ctrl = alive ? *alive : nullptr;
        const auto* current = ctrl ? dynamic_cast<const UIChooseModel*>(ctrl->model) : nullptr;
        return current && current->drawSerial == draw ? ctrl : nullptr;
    };
    // The offer is copied in now, because the model clears or redraws its items when the window
    // closes or reopens.
    GameEntry::ShowRewardBasedVideo(
        [sameDraw, slot, reward = choose->item[slot], onSuccess = std::move(onSuccess)] {
            // Paid before the draw check, so closing or reopening the window doesn't cost the
            // reward.
            Give(reward);
            UIChooseCtrl* ctrl = sameDraw();
            if (!ctrl) return;
            ctrl->m_VideoPending[slot] = 0;
            static_cast<UIChooseModel*>(ctrl->model)->itemChoosed[slot] = true;
            if (onSuccess) onSuccess();
        },
        // Failed or skipped: the card and its button stay as they were, and may be pressed again.
        [sameDraw, slot] {
            // Without the check, a late failure would erase the mark of a newer draw's video.
            if (UIChooseCtrl* ctrl = sameDraw()) ctrl->m_VideoPending[slot] = 0;
        });
}

void UIChooseCtrl::OnClickContinue() {
    Close();
    StageWindowHooks::Call(&StageWindowHooks::chooseContinue, "UIChoose's continue");
}

}  // namespace Korvane
