/*
 * Binds three offer slots to their widgets and runs the claim flow on them. OnCreate builds the
 * components and wires the buttons, and OnEnabled fills the slots from the model and clears the
 * previous claim. OnClick records the claimed slot in m_claimed and passes the claim to the
 * controller. It then either continues at once or starts two timers, whose callbacks reveal the
 * video buttons and the continue button. The timer callbacks hold a raw `this`, so both OnDisabled
 * and OnDestroyed stop them.
 */
#include "game/ui/windows/UIChooseView.h"

#include <string>

#include "game/runtime/AtlasConfig.h"
#include "game/runtime/TimerManager.h"
#include "game/ui/framework/UIButton.h"
#include "game/ui/framework/UIImage.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/windows/UIChooseCtrl.h"
#include "game/ui/windows/UIChooseModel.h"
#include "game/ui/windows/WindowText.h"
#include "game/ui/windows/WindowTexts.h"

namespace Korvane {

namespace {

// Labels baked into the template in English, replaced by the dictionary's language.
constexpr struct {
    const char* path;
    const char* key;
} kLabels[] = {
    {"Title", "Choose.Title"},
    {"ContinueButton/Label", "Choose.Continue"},
    {"BG/Item/ClaimButton/Label", "Choose.Claim"},
    {"BG/Item1/ClaimButton/Label", "Choose.Claim"},
    {"BG/Item2/ClaimButton/Label", "Choose.Claim"},
    {"BG/VideoButton/Label", "Choose.Video"},
    {"BG/VideoButton1/Label", "Choose.Video"},
    {"BG/VideoButton2/Label", "Choose.Video"},
};

void SetShown(UIBaseComponent* part, bool shown) {
    if (part) part->SetActive(shown);
}

}  // namespace

void UIChooseView::OnCreate(const UIArgs& args) {
    UIBaseView::OnCreate(args);
    const UIArgs atlas{AtlasConfig::UIAtlas};
    for (int i = 0; i < 3; ++i) {
        const Slot& paths = SlotPaths[i];
        Widgets& w = m_slots[i];
        w.card = AddComponent<UIImage>(std::string(paths.card), atlas);
        w.title = AddComponent<UIText>(std::string(paths.title));
        w.icon = AddComponent<UIImage>(std::string(paths.icon), atlas);
        w.describe = AddComponent<UIText>(std::string(paths.describe));
        w.claim = AddComponent<UIButton>(std::string(paths.claim));
        w.video = AddComponent<UIButton>(std::string(paths.video));
        // `i` is captured by value, so each handler keeps its own slot number after the loop ends.
        if (w.claim) w.claim->SetOnClick([this, i] { OnClick(i); });
        if (w.video) w.video->SetOnClick([this, i] { OnClickVideo(i); });
    }
    m_continue = AddComponent<UIButton>(std::string(ContinueButtonPath));
    if (m_continue)
        m_continue->SetOnClick([this] {
            if (auto* choose = dynamic_cast<UIChooseCtrl*>(ctrl)) choose->OnClickContinue();
        });
    for (const auto& label : kLabels) WindowText::Localize(AddComponent<UIText>(std::string(label.path)), label.key);
}

void UIChooseView::OnEnabled() {
    UIBaseView::OnEnabled();
    // Without this reset a reopened window would still hold the last claim, and OnClick would
    // refuse every new one.
    m_claimed = -1;
    const auto* data = dynamic_cast<const UIChooseModel*>(model);
    for (int i = 0; i < 3; ++i) {
        Widgets& w = m_slots[i];
        // With offerCount 2, slots 0 and 1 are filled and slot 2 stays hidden. Without a model of
        // the expected type all three are hidden.
        const bool offered = data && i < data->offerCount;
        SetShown(w.card, offered);
        SetShown(w.claim, offered);
        // Video buttons start hidden even for offered slots; ShowVideoButtons reveals them after a
        // claim.
        SetShown(w.video, false);
        if (!offered) continue;
        const ThreeToOneComponent::ChooseItem& item = data->item[static_cast<std::size_t>(i)];
        if (w.card) w.card->SetSpriteName("Level" + std::to_string(item.ItemLevel) + "Bg.png");
        if (w.title) w.title->SetText(WindowTexts::RewardName(item.ID, item.Name));
        if (w.icon)
            w.icon->SetSpriteName(std::string(ThreeToOneComponent::TypeName(item.ChooseItemType)) + ".png");
        if (w.describe) w.describe->SetText(WindowTexts::RewardDescription(item.ID, item.Description));
    }
    SetShown(m_continue, false);
}

void UIChooseView::OnDisabled() {
    StopTimers();
    UIBaseView::OnDisabled();
}

void UIChooseView::OnClick(int index) {
    const auto* data = dynamic_cast<const UIChooseModel*>(model);
    auto* choose = dynamic_cast<UIChooseCtrl*>(ctrl);
    // One claim per opening: once m_claimed is 0 or more, further clicks are dropped, as are
    // clicks on slots beyond the offers.
    if (!data || !choose || index < 0 || index >= data->offerCount || m_claimed >= 0) return;
    // Set before the controller is called, so the guard above already refuses another claim while
    // this one is handled.
    m_claimed = index;
    SetShown(m_slots[index].card, false);
    choose->OnClick(index);
    for (Widgets& w : m_slots) SetShown(w.claim, false);
    if (!data->canChoose3) {
        choose->OnClickContinue();
        return;
    }
    TimerManager& timers = TimerManager::Instance();
    timerVideoButton = timers.GetTimer(VideoButtonDelay, [this](eng::Object*) { ShowVideoButtons(); });
    timerContinueButton =
        timers.GetTimer(ContinueButtonDelay, [this](eng::Object*) { SetShown(m_continue, true); });
    timerVideoButton.Start();
    timerContinueButton.Start();
}

// Skips the claimed slot and those the model marks as chosen. With three offers and slot 1
// claimed, slots 0 and 2 get a button, unless itemChoosed is set for them.
void UIChooseView::ShowVideoButtons() {
    const auto* data = dynamic_cast<const UIChooseModel*>(model);
    if (!data) return;
    for (int i = 0; i < data->offerCount; ++i)
        if (i != m_claimed && !data->itemChoosed[static_cast<std::size_t>(i)])
            SetShown(m_slots[i].video, true);
}

void UIChooseView::OnClickVideo(int index) {
    auto* choose = dynamic_cast<UIChooseCtrl*>(ctrl);
    if (!choose) return;
    // The callback holds only a weak reference, because the answer can come after OnDestroyed has
    // reset m_Self; lock() then fails and no widget is touched.
    std::weak_ptr<UIChooseView*> self = m_Self;
    choose->OnClickVideo(index, [self, index] {
        if (const auto alive = self.lock()) (*alive)->HideTaken(index);
    });
}

// The video button's path lies beside the card, not under it, so hiding the card alone would leave
// the button on screen.
void UIChooseView::HideTaken(int index) {
    SetShown(m_slots[index].card, false);
    SetShown(m_slots[index].video, false);
}

void UIChooseView::StopTimers() {
    timerVideoButton.Stop();
    timerContinueButton.Stop();
    timerVideoButton = {};
    timerContinueButton = {};
}

void UIChooseView::OnDestroyed() {
    StopTimers();
    // From here on, pending video callbacks find the view gone, before the widget pointers are
    // cleared.
    m_Self.reset();
    for (Widgets& w : m_slots) w = {};
    m_continue = nullptr;
    UIBaseView::OnDestroyed();
}

}  // namespace Korvane
