/*
 * Draws the chapter strip from its UIChapterModel and blinks the slot of the current stage.
 * OnCreate binds the nodes and listens for the model's broadcast; RefreshUI then rebuilds the
 * whole strip, both on that broadcast and when the view is enabled. A blinking slot keeps its
 * tween together with the image's own colour, so StopBlink has to run before a slot is redrawn,
 * disabled or cleared.
 */
#include "game/ui/windows/UIChapterView.h"

#include <string>

#include "engine/core/World.h"
#include "game/runtime/AtlasConfig.h"
#include "game/ui/framework/UIImage.h"
#include "game/ui/framework/UIMessageNames.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/windows/WindowParts.h"
#include "game/ui/windows/WindowText.h"
#include "packages/tween/TweenSystem.h"
#include "packages/tween/Tweens.h"

namespace Korvane {

void UIChapterView::OnCreate(const UIArgs& args) {
    UIBaseView::OnCreate(args);
    // The blink is a tween; a world without the tween system gets one.
    if (eng::World* world = eng::World::Current(); world && !world->GetSystem<pkg::TweenSystem>())
        world->AddSystem<pkg::TweenSystem>();
    m_backGround = AddComponent<UIBaseComponent>(std::string(BackGroundPath));
    m_bossHeadIcon = AddComponent<UIImage>(std::string(BossHeadIconPath), {AtlasConfig::UIAtlas});
    m_chapterNumber = AddComponent<UIText>(std::string(ChapterNumberPath));
    for (int n = 0; n < UIChapterModel::SlotCount; ++n) {
        const std::string root = std::string(BackGroundPath) + "/Chapter" + std::to_string(n);
        Slot& slot = m_slots[static_cast<std::size_t>(n)];
        slot.normal = AddComponent<UIBaseComponent>(root + "/Normal");
        slot.normalCurrent = AddComponent<UIImage>(root + "/Normal/Current");
        slot.normalComplete = AddComponent<UIBaseComponent>(root + "/Normal/ComPlete");
        slot.reward = AddComponent<UIBaseComponent>(root + "/Reward");
        slot.rewardCurrent = AddComponent<UIImage>(root + "/Reward/Current");
        slot.rewardComplete = AddComponent<UIBaseComponent>(root + "/Reward/ComPlete");
    }
    (void)AddUIListener(UIMessageNames::ON_CHAPTERVIEW_CHANGED, this, &UIChapterView::RefreshUI);
}

void UIChapterView::OnEnabled() {
    UIBaseView::OnEnabled();
    RefreshUI();
}

void UIChapterView::OnDisabled() {
    for (Slot& slot : m_slots) StopBlink(slot);
    UIBaseView::OnDisabled();
}

void UIChapterView::RefreshUI() {
    const auto* chapter = dynamic_cast<const UIChapterModel*>(model);
    if (!chapter) return;
    if (m_backGround && m_backGround->GetRectTransform())
        m_backGround->GetRectTransform()->SetAnchoredPosition(chapter->AnchorPosition());
    if (m_bossHeadIcon && !chapter->BossHeadIcon.empty()) m_bossHeadIcon->SetSpriteName(chapter->BossHeadIcon);
    if (m_chapterNumber) m_chapterNumber->SetText(WindowText::Format("Chapter.Number", "Chapter {0}", chapter->chapterIndex));

    for (int n = 0; n < UIChapterModel::SlotCount; ++n) {
        Slot& slot = m_slots[static_cast<std::size_t>(n)];
        // Ends a running blink first: this puts back the image's own colour, which StartBlink
        // would otherwise record half faded when two refreshes follow each other.
        StopBlink(slot);
        // Everything is hidden first, so the code below only has to show what applies and nothing
        // stays from the last state.
        for (UIBaseComponent* part : {slot.normal, static_cast<UIBaseComponent*>(slot.normalCurrent), slot.normalComplete,
                                      slot.reward, static_cast<UIBaseComponent*>(slot.rewardCurrent), slot.rewardComplete})
            SetShown(part, false);
        const UIChapterModel::ChapterType type = chapter->chapterTypes[static_cast<std::size_t>(n)];
        const UIChapterModel::ChapterState state = chapter->chapterStates[static_cast<std::size_t>(n)];
        const bool normal = type == UIChapterModel::ChapterType::Normal;
        // None, which the model sets when it is disabled, and Boss leave the slot fully hidden.
        if (!normal && type != UIChapterModel::ChapterType::Reward) continue;
        SetShown(normal ? slot.normal : slot.reward, true);
        if (state == UIChapterModel::ChapterState::Complete) {
            SetShown(normal ? slot.normalComplete : slot.rewardComplete, true);
        } else if (state == UIChapterModel::ChapterState::Current) {
            UIImage* current = normal ? slot.normalCurrent : slot.rewardCurrent;
            SetShown(current, true);
            StartBlink(slot, current);
        }
    }
}

void UIChapterView::StartBlink(Slot& slot, UIImage* image) {
    eng::Image* native = image ? image->NativeImage() : nullptr;
    // Returning before slot.blinking is set leaves the slot idle, so StopBlink skips it.
    if (!native) return;
    slot.blinking = image;
    slot.blinkColor = native->GetColor();
    eng::Color clear = slot.blinkColor;
    clear.a = 0.f;
    // The callbacks hold their own reference and colour instead of the slot, which StopBlink and
    // OnDestroyed overwrite.
    const eng::Ref<eng::Image> target(native);
    const eng::Color kept = slot.blinkColor;
    // Twelve fades of 0.3 s last about 3.6 s; the odd ones go to clear and the even ones back, so
    // the last ends on the starting colour.
    slot.blink = pkg::Tweens::Color([target] { return target ? target->GetColor() : eng::Color(); },
                                    [target](eng::Color c) {
                                        if (target) target->SetColor(c);
                                    },
                                    clear, BlinkSeconds, native)
                     .Repeat(BlinkLoops, pkg::LoopMode::PingPong)
                     .WhenDone([target, kept] {
                         if (target) target->SetColor(kept);
                     });
}

// Does nothing on an idle slot. slot.blinking stays set after a blink that ran out, so the next
// call merely writes the same colour again.
void UIChapterView::StopBlink(Slot& slot) {
    if (!slot.blinking) return;
    // Cancelled before the colour is put back, so the tween can't overwrite it.
    slot.blink.Cancel();
    if (eng::Image* native = slot.blinking->NativeImage()) native->SetColor(slot.blinkColor);
    slot.blinking = nullptr;
    slot.blink = {};
}

void UIChapterView::OnDestroyed() {
    for (Slot& slot : m_slots) {
        StopBlink(slot);
        // Only after StopBlink, which still needs the slot's image and tween.
        slot = Slot{};
    }
    RemoveUIListener(UIMessageNames::ON_CHAPTERVIEW_CHANGED);
    m_backGround = nullptr;
    m_bossHeadIcon = nullptr;
    m_chapterNumber = nullptr;
    UIBaseView::OnDestroyed();
}

}  // namespace Korvane
