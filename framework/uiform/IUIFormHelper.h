#pragma once

namespace eng {
class Asset;
class GameObject;
}  // namespace eng

namespace fw {

/// What a template-form helper does for the UI-form manager: make a form's object from its
/// loaded asset, set it up as a form of a group, and release it. The game's helper implements
/// it; the manager of this build opens no forms, so nothing calls these yet.
class IUIFormHelper {
public:
    virtual ~IUIFormHelper() = default;
    /// A new instance of the form asset; null on failure.
    virtual eng::GameObject* InstantiateUIForm(eng::Asset* uiFormAsset) = 0;
    /// Sets `instance` up as a form under `groupHelperObject`; null when it is not usable.
    virtual eng::GameObject* CreateUIForm(eng::GameObject* instance, eng::GameObject* groupHelperObject) = 0;
    /// Gives the asset back and destroys the instance.
    virtual void ReleaseUIForm(eng::Asset* uiFormAsset, eng::GameObject* instance) = 0;
};

}  // namespace fw
