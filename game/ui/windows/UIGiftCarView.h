#pragma once
#include <functional>
#include <memory>

#include "game/runtime/Updatable.h"
#include "game/ui/framework/UIBaseView.h"

namespace Korvane {

class UIButton;
class UIText;

/// View of "UIGiftCar": the get button reads "Get it!" and can be pressed once the gift is
/// due, and shows the time left (not pressable) before; refreshed every frame.
class UIGiftCarView : public UIBaseView {
public:
    static constexpr const char* GetButtonPath = "BackGround/Button";
    static constexpr const char* GetLabelPath = "BackGround/Button/Text";
    static constexpr const char* ExitPath = "BackGround/BtnExitBG";

    using UIBaseView::UIBaseView;

    void OnCreate(const UIArgs& args) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void RefreshCarButton();

    UIButton* GetButton() const { return m_get; }
    UIText* GetLabel() const { return m_label; }
    UIButton* ExitButton() const { return m_exit; }

protected:
    void OnDestroyed() override;

private:
    // Runs a refresh every frame while the window is open.
    struct Ticker final : Updatable {
        explicit Ticker(std::function<void()> f) : Updatable(FrameTickHook), tick(std::move(f)) {}
        void FrameTick() override { tick(); }
        std::function<void()> tick;
    };
    UIButton* m_get = nullptr;
    UIText* m_label = nullptr;
    UIButton* m_exit = nullptr;
    std::unique_ptr<Ticker> m_ticker;
};

}  // namespace Korvane
