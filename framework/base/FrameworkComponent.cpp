#include "framework/base/FrameworkComponent.h"

#include "framework/base/FrameworkRoot.h"
#include "framework/base/Registry.h"

namespace fw {

FrameworkComponent::~FrameworkComponent() {
    // A component removed without waking (or torn down with its world) still leaves the registry.
    Registry::Unregister(*this);
}

const ITextSource* FrameworkComponent::TextSource() {
    FrameworkRoot* root = Registry::Root();
    return root ? root->GetTextSource() : nullptr;
}

void FrameworkComponent::OnComponentAwake() {
    // Registered before the component's own Awake, so managers may look each other up there.
    // A refused duplicate has been logged and stays out (IsRegistered() is false).
    static_cast<void>(Registry::Register(*this));
    eng::Behaviour::OnComponentAwake();
}

void FrameworkComponent::OnComponentDestroy() {
    eng::Behaviour::OnComponentDestroy();
    Registry::Unregister(*this);
}

}  // namespace fw
