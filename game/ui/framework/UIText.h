#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Text.h"
#include "game/ui/framework/UIBaseComponent.h"

namespace Korvane {

/// Wraps the text label on its part (or the first below it); inert without one.
class UIText : public UIBaseComponent {
public:
    UIText(IHolder* holder, UILocator var_arg) : UIBaseComponent(holder, std::move(var_arg)) {}

    void OnCreate(const UIArgs& args) override;
    /// The label's text; none without a label.
    std::optional<std::string> GetText() const;
    void SetText(std::string_view text);
    eng::Text* NativeText() const { return m_nativeText.Get(); }

protected:
    void OnDestroyed() override;

private:
    eng::Ref<eng::Text> m_nativeText;
};

}  // namespace Korvane
