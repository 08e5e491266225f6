/*
 * Runs a BaseEffect inside a window and keeps it sorted relative to the view. OnCreate reads the
 * optional arguments and makes the effect; with a config, OnEffectCreated fits the new instance
 * and applies the order, otherwise OnCreate applies it directly. OnDestroyed releases the effect,
 * and the destructor does so if that has not happened.
 */
#include "game/ui/framework/UIEffect.h"

#include "engine/ui/RectTransform.h"
#include "game/ui/framework/UIBaseView.h"
#include "game/ui/framework/UICanvas.h"

namespace Korvane {

UIEffect::~UIEffect() {
    if (m_effect) m_effect->Delete();
}

void UIEffect::OnCreate(const UIArgs& args) {
    UIBaseComponent::OnCreate({});
    if (const int32_t* order = UIArg<int32_t>(args, 0)) m_relativeOrder = *order;
    std::optional<EffectConfig::Config> config;
    if (const auto* given = UIArg<EffectConfig::Config>(args, 1)) config = *given;
    if (const auto* callback = UIArg<CreateCallback>(args, 2)) m_createCallback = *callback;
    // Noted now because the config is moved away on the next line.
    const bool configured = config.has_value();
    m_effect = std::make_unique<BaseEffect>(GetTransform(), std::move(config),
                                            [this](eng::GameObject* instance) { OnEffectCreated(instance); });
    if (!configured) SetOrder(m_relativeOrder);
}

void UIEffect::OnEffectCreated(eng::GameObject* instance) {
    if (!instance) return;
    if (auto* rect = dynamic_cast<eng::RectTransform*>(&instance->GetTransform())) {
        // Zero offsets put the instance's edges on its anchors.
        rect->SetOffsetMin({});
        rect->SetOffsetMax({});
        rect->SetLocalScale({1.f, 1.f, 1.f});
        rect->SetLocalPosition({});
    }
    // Sorting comes before the callback, so the callback can still change it.
    SetOrder(m_relativeOrder);
    if (m_createCallback) m_createCallback(instance);
}

void UIEffect::OnEnabled() {
    UIBaseComponent::OnEnabled();
    // Picks up the view's base order as it is now.
    SetOrder(m_relativeOrder);
}

void UIEffect::SetOrder(int32_t relative_order) {
    // Stored before the check, so an order set without an effect is kept for later.
    m_relativeOrder = relative_order;
    if (!m_effect) return;
    const int32_t base = GetView() ? GetView()->base_order : 0;
    m_effect->SetSortingLayerName(UICanvas::SortingLayer);
    // Relative order 2 in a view with base 100 sorts at 102; without a view the base is 0.
    m_effect->SetSortingOrder(relative_order + base);
}

void UIEffect::OnDestroyed() {
    if (m_effect) m_effect->Delete();
    m_effect.reset();
    m_createCallback = nullptr;
    UIBaseComponent::OnDestroyed();
}

}  // namespace Korvane
