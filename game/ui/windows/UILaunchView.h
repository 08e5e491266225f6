#pragma once
#include "game/ui/framework/UIBaseView.h"

namespace Korvane {

class UIButton;

/// View of "UILaunch": "ButtonStart", "ButtonSetting" (the settings window, which comes back
/// here), "ButtonChangeCar" with its "RedPoint" (a car can be bought) and "ButtonGetNewCar"
/// (shown while the gift car has not been taken), both as the model last read them from the
/// car shop. Each enabling applies the stored display choices and opens the gift-car window
/// when the gift is due and not yet taken.
class UILaunchView : public UIBaseView {
public:
    static constexpr const char* StartPath = "ButtonStart";
    static constexpr const char* SettingPath = "ButtonSetting";
    static constexpr const char* ChangeCarPath = "ButtonChangeCar";
    static constexpr const char* RedPointPath = "ButtonChangeCar/RedPoint";
    static constexpr const char* GetNewCarPath = "ButtonGetNewCar";

    using UIBaseView::UIBaseView;

    void OnCreate(const UIArgs& args) override;
    void OnEnabled() override;

    UIButton* StartButton() const { return m_start; }
    UIButton* SettingButton() const { return m_setting; }
    UIButton* ChangeCarButton() const { return m_changeCar; }
    UIButton* GetNewCarButton() const { return m_getNewCar; }
    UIBaseComponent* RedPoint() const { return m_redPoint; }

protected:
    void OnAddListener() override;
    void OnRemoveListener() override;
    void OnDestroyed() override;

private:
    void Follow();

    UIButton* m_start = nullptr;
    UIButton* m_setting = nullptr;
    UIButton* m_changeCar = nullptr;
    UIButton* m_getNewCar = nullptr;
    UIBaseComponent* m_redPoint = nullptr;
    bool m_listening = false;
};

}  // namespace Korvane
