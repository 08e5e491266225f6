/*
 * Builds the boss-end window's parts in OnCreate and fills them from the model at every opening.
 * OnEnabled turns the stored map index into icon names, restarts the chapter-complete stamp and
 * writes the chapter number, boss name and reward. The continue button goes straight to the
 * controller, which pays the reward and closes the window.
 */
#include "game/ui/windows/UIBossEndView.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "game/runtime/AtlasConfig.h"
#include "game/ui/framework/UIButton.h"
#include "game/ui/framework/UIImage.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/windows/UIBossEndCtrl.h"
#include "game/ui/windows/UIBossEndModel.h"
#include "game/ui/windows/WindowParts.h"
#include "game/ui/windows/WindowText.h"

namespace Korvane {

// Picks row (mapIndex - 1) % 6, so the six rows repeat: map 4 takes row 3 with Water.png and
// Grass.png, and map 7 starts again at row 0.
UIBossEndView::SceneIcons UIBossEndView::IconsFor(int mapIndex) {
    static constexpr SceneIcons byMap[] = {
        {"Sand.png", "Grass.png"}, {"Grass.png", "Sand.png"},  {"Sand.png", "Grass.png"},
        {"Water.png", "Grass.png"}, {"Water.png", "Water.png"}, {"Sand.png", "Water.png"},
    };
    // The remainder takes the dividend's sign, so map 0 gives -1: no icons.
    const int x = (mapIndex - 1) % 6;
    return x < 0 ? SceneIcons{} : byMap[x];
}

void UIBossEndView::OnCreate(const UIArgs& args) {
    UIBaseView::OnCreate(args);
    auto* bossEnd = dynamic_cast<UIBossEndCtrl*>(ctrl);
    m_continue = AddComponent<UIButton>(std::string(ContinuePath));
    // The controller is looked up once, at creation; if it is of another type, the button does
    // nothing.
    m_continue->SetOnClick([bossEnd] {
        if (bossEnd) bossEnd->OnClickContinueButton();
    });
    m_complete = AddComponent<UIBaseComponent>(std::string(CompletePath));
    const UIArgs atlas{AtlasConfig::UIAtlas};
    m_lastScene = AddComponent<UIImage>(std::string(LastScenePath), atlas);
    m_nextScene = AddComponent<UIImage>(std::string(NextScenePath), atlas);
    m_sceneIcon = AddComponent<UIImage>(std::string(SceneIconPath), atlas);
    m_bossIcon = AddComponent<UIImage>(std::string(BossIconPath), atlas);
    m_title = AddComponent<UIText>(std::string(TitlePath));
    m_targetName = AddComponent<UIText>(std::string(TargetNamePath));
    m_reward = AddComponent<UIText>(std::string(RewardPath));
    WindowText::Localize(AddComponent<UIText>("Bg/Header/Text"), "Boss.Defeated");
    WindowText::Localize(AddComponent<UIText>("Bg/RewardLabel"), "Boss.Reward");
    WindowText::Localize(AddComponent<UIText>("Chapter1/Complete/Text"), "Boss.ChapterComplete");
    WindowText::Localize(AddComponent<UIText>("ButtonContinue/Text"), "Boss.Continue");
}

void UIBossEndView::OnEnabled() {
    UIBaseView::OnEnabled();
    const auto* bossEnd = dynamic_cast<const UIBossEndModel*>(model);
    // Without a boss-end model the window keeps the texts and icons it had before.
    if (!bossEnd) return;
    const SceneIcons icons = IconsFor(bossEnd->CurMapIndex);
    SetIcon(m_sceneIcon, icons.target);
    SetIcon(m_nextScene, icons.target);
    SetIcon(m_lastScene, icons.previous);
    // Switched off and on again so that its animation starts over at every opening.
    if (m_complete) {
        m_complete->SetActive(false);
        eng::GameObject* node = m_complete->GetGameObject();
        auto* animator = node ? node->GetComponent<eng::Animator>() : nullptr;
        m_complete->SetActive(true);
        if (animator) animator->SetTrigger("Start");
        // Its clip starts over and shows its first frame now, not the last one of before.
        if (auto* player = node ? node->GetComponent<eng::ClipPlayer>() : nullptr) {
            player->Stop();
            player->Play();
            player->Sample();
        }
    }
    // The stored index counts from 0: a CurChapterIndex of 2 gives the number 3.
    if (m_title) m_title->SetText(WindowText::Format("Chapter.Number", "Chapter {0}", bossEnd->CurChapterIndex + 1));
    if (m_targetName) m_targetName->SetText(bossEnd->BossName);
    if (m_reward) m_reward->SetText(std::to_string(bossEnd->BossReward));
}

void UIBossEndView::SetIcon(UIImage* image, std::string_view sprite) {
    // No icon rather than a blank square.
    SetShown(image, !sprite.empty());
    // A hidden image keeps its old sprite name until a later opening brings a non-empty one.
    if (image && !sprite.empty()) image->SetSpriteName(sprite);
}

// The parts are forgotten before the base class tears the view down, so ContinueButton returns
// null from then on.
void UIBossEndView::OnDestroyed() {
    m_continue = nullptr;
    m_complete = nullptr;
    m_lastScene = m_nextScene = m_sceneIcon = m_bossIcon = nullptr;
    m_title = m_targetName = m_reward = nullptr;
    UIBaseView::OnDestroyed();
}

}  // namespace Korvane
