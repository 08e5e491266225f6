#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "game/runtime/BaseEffect.h"
#include "game/ui/framework/UIBaseComponent.h"

namespace Korvane {

/// A visual effect inside a window, sorted at its view's base order plus a relative order on
/// the "UI" sorting layer. Creation arguments (all optional): relative order (int32), the
/// effect config (`EffectConfig::Config`), a creation callable
/// (`std::function<void(eng::GameObject*)>`). Without a config the part itself is the effect.
class UIEffect : public UIBaseComponent {
public:
    using CreateCallback = std::function<void(eng::GameObject* instance)>;

    UIEffect(IHolder* holder, UILocator var_arg) : UIBaseComponent(holder, std::move(var_arg)) {}
    ~UIEffect() override;

    void OnCreate(const UIArgs& args) override;
    void OnEnabled() override;
    /// Sorting order of the effect's renderers = `relative_order` + the view's base order.
    void SetOrder(int32_t relative_order);
    int32_t GetOrder() const { return m_relativeOrder; }
    BaseEffect* GetEffect() const { return m_effect.get(); }

protected:
    void OnDestroyed() override;

private:
    void OnEffectCreated(eng::GameObject* instance);

    std::unique_ptr<BaseEffect> m_effect;
    CreateCallback m_createCallback;
    int32_t m_relativeOrder = 0;
};

}  // namespace Korvane
