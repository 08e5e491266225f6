#pragma once
#include <memory>

#include "game/runtime/TimerHandle.h"
#include "game/ui/framework/UIBaseView.h"

namespace Korvane {

class UIButton;
class UIImage;
class UIText;

/// View of "UIChoose": three offer cards (background by rarity, title, icon by kind,
/// description, claim button) with a video button beside each, and a continue button. A claim
/// removes its card and every claim button; then either the window goes on at once, or (video
/// buys allowed) the untaken cards get their video buttons after 1 s and the continue button
/// shows after 2 s. A card bought by video disappears with its button.
class UIChooseView : public UIBaseView {
public:
    struct Slot {
        const char* card;
        const char* title;
        const char* icon;
        const char* describe;
        const char* claim;
        const char* video;
    };
    static constexpr Slot SlotPaths[3] = {
        {"BG/Item", "BG/Item/TitleBG/TitleText", "BG/Item/Item/ItemIcon", "BG/Item/Describe",
         "BG/Item/ClaimButton", "BG/VideoButton"},
        {"BG/Item1", "BG/Item1/TitleBG/TitleText", "BG/Item1/Item/ItemIcon", "BG/Item1/Describe",
         "BG/Item1/ClaimButton", "BG/VideoButton1"},
        {"BG/Item2", "BG/Item2/TitleBG/TitleText", "BG/Item2/Item/ItemIcon", "BG/Item2/Describe",
         "BG/Item2/ClaimButton", "BG/VideoButton2"},
    };
    static constexpr const char* BGPath = "BG";
    static constexpr const char* ContinueButtonPath = "ContinueButton";
    static constexpr float VideoButtonDelay = 1.f;
    static constexpr float ContinueButtonDelay = 2.f;

    using UIBaseView::UIBaseView;

    void OnCreate(const UIArgs& args) override;
    void OnEnabled() override;
    void OnDisabled() override;

    /// The claim button of slot `index`.
    void OnClick(int index);
    /// The video button of slot `index`.
    void OnClickVideo(int index);

    UIImage* Card(int index) const { return m_slots[index].card; }
    UIText* Title(int index) const { return m_slots[index].title; }
    UIImage* Icon(int index) const { return m_slots[index].icon; }
    UIText* Describe(int index) const { return m_slots[index].describe; }
    UIButton* ClaimButton(int index) const { return m_slots[index].claim; }
    UIButton* VideoButton(int index) const { return m_slots[index].video; }
    UIButton* ContinueButton() const { return m_continue; }
    bool TimersRunning() const {
        return static_cast<bool>(timerVideoButton) || static_cast<bool>(timerContinueButton);
    }

protected:
    void OnDestroyed() override;

private:
    struct Widgets {
        UIImage* card = nullptr;
        UIText* title = nullptr;
        UIImage* icon = nullptr;
        UIText* describe = nullptr;
        UIButton* claim = nullptr;
        UIButton* video = nullptr;
    };
    void StopTimers();
    void ShowVideoButtons();
    void HideTaken(int index);

    Widgets m_slots[3];
    UIButton* m_continue = nullptr;
    int m_claimed = -1;
    TimerHandle timerVideoButton;
    TimerHandle timerContinueButton;
    // Lives as long as the view: a late video answer checks it before touching the widgets.
    std::shared_ptr<UIChooseView*> m_Self = std::make_shared<UIChooseView*>(this);
};

}  // namespace Korvane
