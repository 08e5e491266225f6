#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/TextInput.h"
#include "game/ui/framework/UIBaseComponent.h"

namespace Korvane {

/// Wraps the text input on its part (or the first below it); inert without one.
class UIInput : public UIBaseComponent {
public:
    UIInput(IHolder* holder, UILocator var_arg) : UIBaseComponent(holder, std::move(var_arg)) {}

    void OnCreate(const UIArgs& args) override;
    /// The input's text; none without an input.
    std::optional<std::string> GetText() const;
    void SetText(std::string_view text);
    eng::TextInput* NativeInput() const { return m_nativeInput.Get(); }

protected:
    void OnDestroyed() override;

private:
    eng::Ref<eng::TextInput> m_nativeInput;
};

}  // namespace Korvane
