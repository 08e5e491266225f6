#pragma once
#include <string_view>

#include "game/ui/framework/UIBaseView.h"

namespace Korvane {

class UIButton;
class UIImage;
class UIText;

/// View of "UIBossEnd": the next chapter's number ("Bg/TextTitle"), the boss beaten
/// ("Bg/TargetName", "Bg/BossIcon"), the reward ("Bg/TextReward"), the scene icons of the map
/// left behind ("LastScene/SceneIcon") and of the next one ("NextScene/SceneIcon",
/// "Bg/SceneIcon"), a chapter-complete stamp whose animator and clip restart on every opening
/// ("Chapter1/Complete") and "ButtonContinue".
class UIBossEndView : public UIBaseView {
public:
    static constexpr const char* ContinuePath = "ButtonContinue";
    static constexpr const char* CompletePath = "Chapter1/Complete";
    static constexpr const char* LastScenePath = "LastScene/SceneIcon";
    static constexpr const char* NextScenePath = "NextScene/SceneIcon";
    static constexpr const char* TitlePath = "Bg/TextTitle";
    static constexpr const char* TargetNamePath = "Bg/TargetName";
    static constexpr const char* RewardPath = "Bg/TextReward";
    static constexpr const char* SceneIconPath = "Bg/SceneIcon";
    static constexpr const char* BossIconPath = "Bg/BossIcon";

    struct SceneIcons {
        std::string_view target;    ///< the next map's icon (target and next scene)
        std::string_view previous;  ///< the map left behind
    };
    /// The icons for the stored map index (the map the completed chapter leads to); empty
    /// names for map 0, which no completed chapter leads to.
    static SceneIcons IconsFor(int mapIndex);

    using UIBaseView::UIBaseView;

    void OnCreate(const UIArgs& args) override;
    void OnEnabled() override;

    UIButton* ContinueButton() const { return m_continue; }

protected:
    void OnDestroyed() override;

private:
    void SetIcon(UIImage* image, std::string_view sprite);

    UIButton* m_continue = nullptr;
    UIBaseComponent* m_complete = nullptr;
    UIImage* m_lastScene = nullptr;
    UIImage* m_nextScene = nullptr;
    UIImage* m_sceneIcon = nullptr;
    UIImage* m_bossIcon = nullptr;
    UIText* m_title = nullptr;
    UIText* m_targetName = nullptr;
    UIText* m_reward = nullptr;
};

}  // namespace Korvane
