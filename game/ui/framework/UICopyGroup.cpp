/*
 * Grows a list by cloning a hidden template. OnCreate takes child 0 as the template, SetWrap and
 * AddButtonGroup remember what each item needs, and SetLength applies that to every new clone.
 * Child indexes therefore run one ahead of data indexes.
 */
#include "game/ui/framework/UICopyGroup.h"

#include <string>

namespace Korvane {

void UICopyGroup::OnCreate(const UIArgs& args) {
    UIWrapGroup::OnCreate(args);
    eng::GameObject* go = GetGameObject();
    if (!go) return;
    m_nativeLayout = go->GetComponent<eng::LayoutGroup>();
    if (go->ChildCount() > 0) {
        eng::GameObject* clone = go->GetChildObject(0);
        clone->SetActive(false);
        m_cloneObject = clone;
    }
}

void UICopyGroup::SetWrap(const UIComponentClass& item_class, const UIArgs& args) {
    // WrapItem receives just an index, so class and arguments are stored first. The class is kept
    // by address and must outlive the group, as the static descriptors from UIComponentClass::Of
    // do.
    m_wrapClass = &item_class;
    m_wrapArgs = args;
    const eng::Transform* node = GetTransform();
    const int count = node ? node->ChildCount() : 0;
    for (int32_t i = 1; i < count; ++i) WrapItem(i);
}

void UICopyGroup::SetLength(int32_t length) {
    eng::GameObject* go = GetGameObject();
    eng::GameObject* original = m_cloneObject.Get();
    // The extra one counts the template: length 3 needs 4 children. The first clone becomes child
    // 1 and is named "0".
    while (go && original && go->ChildCount() < length + 1) {
        eng::GameObject* clone = eng::Object::Instantiate(*original, &go->GetTransform());
        // Without this exit a failed clone would loop forever, as the child count would not grow.
        if (!clone) break;
        const int32_t childIndex = go->ChildCount() - 1;
        clone->SetName(std::to_string(childIndex - 1));
        WrapItem(childIndex);
        if (m_btnGroup && m_toggleClass) m_btnGroup->AddComponent(*m_toggleClass, childIndex, m_toggleArgs);
    }
    UIWrapGroup::SetLength(length);
}

UIButtonGroup* UICopyGroup::AddButtonGroup(const UIComponentClass* toggle_class, const UIArgs& args) {
    m_toggleClass = toggle_class;
    m_toggleArgs = args;
    UIButtonGroup* group = UIWrapGroup::AddButtonGroup(nullptr);
    const eng::Transform* node = GetTransform();
    const int count = node ? node->ChildCount() : 0;
    if (toggle_class)
        for (int32_t i = 1; i < count; ++i) group->AddComponent(*toggle_class, i, args);
    return group;
}

void UICopyGroup::OnDestroyed() {
    m_toggleClass = nullptr;
    m_toggleArgs.clear();
    m_nativeLayout.Reset();
    m_cloneObject.Reset();
    UIWrapGroup::OnDestroyed();
}

}  // namespace Korvane
