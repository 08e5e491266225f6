#pragma once
#include "game/ui/framework/UIBaseView.h"

namespace Korvane {

class UIText;

/// View of "UIDollar": the balance as short money text ("12.34K") on "Bg/DollarIcon/DollarNum".
class UIDollarView : public UIBaseView {
public:
    static constexpr const char* DollarIconPath = "Bg/DollarIcon";
    static constexpr const char* DollarNumPath = "Bg/DollarIcon/DollarNum";

    using UIBaseView::UIBaseView;

    void OnCreate(const UIArgs& args) override;
    void OnEnabled() override;
    void Refresh();

    UIText* DollarNum() const { return m_dollarNum; }

protected:
    void OnDestroyed() override;

private:
    UIBaseComponent* m_dollarIcon = nullptr;
    UIText* m_dollarNum = nullptr;
};

}  // namespace Korvane
