/*
 * Shows the three upgrades with their prices and effects, and starts the fight from the start
 * button. OnCreate finds the widgets and attaches the handlers; afterwards RefreshUpButton redraws
 * everything from the model, both on enabling and on each message that the model's data changed.
 * Presses go to the controller, and a purchase comes back as that message rather than as a return
 * value. The start press uses an engine pointer trigger, which has to be detached again on
 * destruction.
 */
#include "game/ui/windows/UIPreStartView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerTrigger.h"
#include "game/core/GameEntry.h"
#include "game/runtime/Logger.h"
#include "game/ui/framework/UIButton.h"
#include "game/ui/framework/UIMessageNames.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/windows/UIPreStartCtrl.h"
#include "game/ui/windows/UIPreStartModel.h"
#include "game/ui/windows/WindowText.h"
#include "game/ui/windows/WindowTexts.h"

namespace Korvane {

namespace {

// Labels baked into the template in English, replaced by the dictionary's language.
constexpr struct {
    const char* path;
    const char* key;
} kLabels[] = {
    {"Title", "PreStart.Title"},
    {"ButtonHpUp/Label", "PreStart.HpUp"},
    {"ButtonSpeedUp/Label", "PreStart.ReloadUp"},
    {"ButtonAtkUp/Label", "PreStart.AtkUp"},
    {"ButtonStart/Label", "PreStart.Start"},
};

}  // namespace

void UIPreStartView::OnCreate(const UIArgs& args) {
    UIBaseView::OnCreate(args);
    auto* preStart = dynamic_cast<UIPreStartCtrl*>(ctrl);
    m_start = AddComponent<UIButton>(std::string(ButtonStartPath));
    m_hp = AddComponent<UIButton>(std::string(ButtonHpUpPath));
    m_speed = AddComponent<UIButton>(std::string(ButtonSpeedUpPath));
    m_atk = AddComponent<UIButton>(std::string(ButtonAtkUpPath));
    // Index 0 is hp, 1 is speed and 2 is atk, here and in RefreshUpButton; reordering one array
    // alone would put a price under the wrong button.
    const char* costs[] = {HpCostPath, SpeedCostPath, AtkCostPath};
    const char* effects[] = {HpEffectPath, SpeedEffectPath, AtkEffectPath};
    for (int i = 0; i < 3; ++i) {
        m_costs[i] = AddComponent<UIText>(std::string(costs[i]));
        m_effects[i] = AddComponent<UIText>(std::string(effects[i]));
    }
    for (const auto& label : kLabels) WindowText::Localize(AddComponent<UIText>(std::string(label.path)), label.key);
    // The lambdas hold the controller pointer without testing it, so they are attached only when
    // the cast succeeded.
    if (preStart) {
        if (m_hp) m_hp->SetOnClick([preStart] { preStart->OnClickHpUp(); });
        if (m_speed) m_speed->SetOnClick([preStart] { preStart->OnClickSpeedUp(); });
        if (m_atk) m_atk->SetOnClick([preStart] { preStart->OnClickAtkUp(); });
    }
    // The start button gets no click handler of its own; its press comes through a trigger on its
    // game object. GetOrAddComponent reuses a trigger that is already there.
    if (eng::GameObject* node = m_start ? m_start->GetGameObject() : nullptr) {
        m_startTrigger = node->GetOrAddComponent<eng::PointerTrigger>();
        m_startTrigger->Add(eng::PointerEventKind::Down,
                            eng::PointerTrigger::Entry::Listener(this, &UIPreStartView::OnStartPressed));
    } else {
        Logger::LogError("UIPreStartView : {0} has no '{1}'; the fight cannot be started from it",
                         WindowName(), ButtonStartPath);
    }
    if (!AddUIListener(UIMessageNames::ON_UPCOSTDATA_CHANGED, this, &UIPreStartView::RefreshUpButton))
        Logger::LogError("UIPreStartView : {0} could not follow the upgrade prices", WindowName());
}

void UIPreStartView::OnEnabled() {
    UIBaseView::OnEnabled();
    RefreshUpButton();
}

// Redraws all three upgrades together, because one purchase changes the balance and with it which
// of the other buttons can be pressed.
void UIPreStartView::RefreshUpButton() {
    const auto* data = dynamic_cast<const UIPreStartModel*>(model);
    if (!data) return;
    const float costs[] = {data->HpUpCost, data->SpeedUpCost, data->AtkUpCost};
    const float effects[] = {data->HpUpEffect, data->SpeedUpEffect, data->AtkUpEffect};
    UIButton* buttons[] = {m_hp, m_speed, m_atk};
    for (int i = 0; i < 3; ++i) {
        if (m_costs[i]) m_costs[i]->SetText(GameEntry::GetKMBString(costs[i]));
        if (m_effects[i]) m_effects[i]->SetText(WindowTexts::Percent(effects[i]));
        // An exact match is enough: with a balance of 100 and prices of 50, 100 and 150, the first
        // two buttons can be pressed and the third cannot.
        if (buttons[i]) buttons[i]->SetInteractable(data->curMoney >= costs[i]);
    }
}

// The controller is looked up at the time of the press, so nothing happens if it is not of the
// expected type.
void UIPreStartView::OnStartPressed(const eng::PointerEventData&) {
    if (auto* preStart = dynamic_cast<UIPreStartCtrl*>(ctrl)) preStart->OnClickStartButton();
}

void UIPreStartView::OnDestroyed() {
    // The trigger's entry refers to this view, so it must go before the view does, or a later
    // press would call into a destroyed object. The entry is rebuilt from the same object and
    // method that were passed to Add, so those two places must change together.
    if (eng::PointerTrigger* trigger = m_startTrigger.Get())
        trigger->Remove(eng::PointerEventKind::Down,
                        eng::PointerTrigger::Entry::Listener(this, &UIPreStartView::OnStartPressed));
    m_startTrigger.Reset();
    m_start = m_hp = m_speed = m_atk = nullptr;
    for (int i = 0; i < 3; ++i) m_costs[i] = m_effects[i] = nullptr;
    UIBaseView::OnDestroyed();
}

}  // namespace Korvane
