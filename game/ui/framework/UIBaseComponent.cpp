#include "game/ui/framework/UIBaseComponent.h"

#include "engine/core/Wait.h"
#include "game/runtime/Logger.h"
#include "game/ui/framework/UIBaseContainer.h"
#include "game/ui/framework/UIBaseView.h"
#include "game/ui/framework/UILayer.h"
#include "game/ui/framework/UIUtil.h"

namespace Korvane {

UIBaseComponent::UIBaseComponent(IHolder* holder, UILocator var_arg, uint8_t hooks)
    : Updatable(hooks), m_holder(holder), m_varArg(std::move(var_arg)) {}

UIBaseComponent::~UIBaseComponent() = default;

UIBaseContainer* UIBaseComponent::HolderContainer() const { return dynamic_cast<UIBaseContainer*>(m_holder); }

void UIBaseComponent::OnCreate(const UIArgs& /*args*/) {
    // The view: a component held by a layer is a view; others take their holder's view.
    if (!dynamic_cast<UILayer*>(this)) {
        for (IHolder* h = m_holder; h; h = h->GetHolder()) {
            if (dynamic_cast<UILayer*>(h)) {
                m_view = dynamic_cast<UIBaseView*>(this);
                break;
            }
            if (auto* c = dynamic_cast<UIBaseComponent*>(h); c && c->m_view) {
                m_view = c->m_view;
                break;
            }
        }
    }

    eng::Transform* holderNode = m_holder ? m_holder->GetTransform() : nullptr;
    eng::Transform* part = nullptr;
    if (const auto* path = std::get_if<std::string>(&m_varArg)) {
        if (holderNode) part = path->empty() ? holderNode : holderNode->Find(*path);
    } else if (const auto* index = std::get_if<int32_t>(&m_varArg)) {
        if (holderNode) part = UIUtil::GetChild(holderNode, *index);
    } else if (auto* const* go = std::get_if<eng::GameObject*>(&m_varArg); go && *go) {
        part = &(*go)->GetTransform();
    } else {
        Logger::LogError("OnCreate : error params list! {0} {1}", UILocatorTypeName(m_varArg), UILocatorText(m_varArg));
    }
    if (part) {
        m_transform = part;
        m_gameObject = &part->GetGameObject();
        m_name = UIUtil::GetPath(part, holderNode);
        auto* rect = dynamic_cast<eng::RectTransform*>(part);
        m_rectTransform = rect ? rect : part->GetGameObject().GetComponentInChildren<eng::RectTransform>(true);
    }
    m_varArg = std::monostate{};
}

void UIBaseComponent::OnEnabled() { EnableUpdate(true); }

void UIBaseComponent::OnDisabled() { EnableUpdate(false); }

void UIBaseComponent::Delete() {
    if (m_deleted) return;
    m_deleted = true;
    OnDestroyed();
}

void UIBaseComponent::OnDestroyed() {
    EnableUpdate(false);
    if (UIBaseContainer* container = HolderContainer()) container->OnComponentDestroy(this);
    m_holder = nullptr;
    m_transform.Reset();
    m_gameObject.Reset();
    m_rectTransform.Reset();
    m_name.clear();
    m_bindData = std::monostate{};
}

void UIBaseComponent::SetName(std::string_view name, bool rename_object) {
    if (UIBaseContainer* container = HolderContainer()) container->OnComponentSetName(this, name);
    m_name = std::string(name);
    if (!rename_object) return;
    if (eng::GameObject* go = GetGameObject()) {
        go->SetName(m_name);
    } else {
        Logger::LogError(
            "SetName : the scene object of {0} does not exist yet; wait for the template to load "
            "(WaitForCreated) before renaming it.",
            m_name);
    }
}

void UIBaseComponent::SetActive(bool active) {
    if (active) {
        if (eng::GameObject* go = GetGameObject()) go->SetActive(true);
        OnEnabled();
    } else {
        OnDisabled();
        if (eng::GameObject* go = GetGameObject()) go->SetActive(false);
    }
}

bool UIBaseComponent::GetActive() const {
    const eng::GameObject* go = GetGameObject();
    return go && go->ActiveSelf();
}

eng::Routine UIBaseComponent::WaitForCreated() {
    while (!m_deleted && !GetGameObject()) co_await eng::Wait::Frame{};
}

}  // namespace Korvane
