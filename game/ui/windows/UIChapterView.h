#pragma once
#include <array>

#include "engine/core/Color.h"
#include "game/ui/framework/UIBaseView.h"
#include "game/ui/windows/UIChapterModel.h"
#include "packages/tween/Tween.h"

namespace Korvane {

class UIImage;
class UIText;

/// View of "UIChapter": "BackGround" (placed by the show type), "BackGround/BossHeadIcon",
/// "BackGround/ChapterNumber" ("Chapter {0}") and for slot n of 0..7 the nodes
/// "BackGround/Chapter<n>/Normal" and ".../Reward", each with "Current" and "ComPlete"
/// children. A current slot blinks: its image fades to clear and back, 12 times.
class UIChapterView : public UIBaseView {
public:
    static constexpr const char* BackGroundPath = "BackGround";
    static constexpr const char* BossHeadIconPath = "BackGround/BossHeadIcon";
    static constexpr const char* ChapterNumberPath = "BackGround/ChapterNumber";
    /// [Units: seconds] one fade of the blink; 12 fades in all, back and forth.
    static constexpr float BlinkSeconds = 0.3f;
    static constexpr int BlinkLoops = 12;

    struct Slot {
        UIBaseComponent* normal = nullptr;
        UIImage* normalCurrent = nullptr;
        UIBaseComponent* normalComplete = nullptr;
        UIBaseComponent* reward = nullptr;
        UIImage* rewardCurrent = nullptr;
        UIBaseComponent* rewardComplete = nullptr;
        // The blinking image's own colour, put back when the blink ends or is cut short.
        UIImage* blinking = nullptr;
        eng::Color blinkColor;
        pkg::Tween blink;
    };

    using UIBaseView::UIBaseView;

    void OnCreate(const UIArgs& args) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void RefreshUI();

    const Slot& GetSlot(int index) const { return m_slots[static_cast<std::size_t>(index)]; }
    UIText* ChapterNumber() const { return m_chapterNumber; }
    UIBaseComponent* BackGround() const { return m_backGround; }

protected:
    void OnDestroyed() override;

private:
    void StopBlink(Slot& slot);
    void StartBlink(Slot& slot, UIImage* image);

    UIBaseComponent* m_backGround = nullptr;
    UIImage* m_bossHeadIcon = nullptr;
    UIText* m_chapterNumber = nullptr;
    std::array<Slot, UIChapterModel::SlotCount> m_slots;
};

}  // namespace Korvane
