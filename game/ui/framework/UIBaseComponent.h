#pragma once
// The component tree of a window.
//
// How this works: a window's view is the root of a tree of plain objects, each wrapping one
// scene object ("part") of the window's template. A component is constructed with its holder
// and a locator (path, child index or scene object), then created: `OnCreate` finds the part,
// its path relative to the holder's node (the name it is registered under) and its
// RectTransform. Containers (UIBaseContainer) keep a registry of the components they made,
// by path and exact class, forward enable and disable to them and delete them with
// themselves. Components are Updatables: a class that defines `FrameTick` names the hook in
// its constructor, and the hook runs only between `OnEnabled` and `OnDisabled`.
//
// Scene objects are held by weak handles: a part destroyed behind the tree's back reads as
// missing, and every wrapper then behaves as if it had none.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/runtime/IDelete.h"
#include "game/runtime/Updatable.h"
#include "game/ui/framework/IHolder.h"
#include "game/ui/framework/UIArgs.h"
#include "game/ui/framework/UIBindData.h"
#include "game/ui/framework/UILocator.h"

namespace Korvane {

class UIBaseContainer;
class UIBaseView;

class UIBaseComponent : public Updatable, public IHolder, public IDelete {
public:
    /// `hooks`: which of the Updatable hooks the class defines.
    UIBaseComponent(IHolder* holder, UILocator var_arg, uint8_t hooks = Updatable::NoHooks);
    ~UIBaseComponent() override;

    // IHolder
    IHolder* GetHolder() const override { return m_holder; }
    void SetHolder(IHolder* holder) override { m_holder = holder; }
    eng::Transform* GetTransform() const override { return m_transform.Get(); }
    void SetTransform(eng::Transform* node) override { m_transform = node; }
    eng::GameObject* GetGameObject() const override { return m_gameObject.Get(); }
    void SetGameObject(eng::GameObject* gameObject) override { m_gameObject = gameObject; }

    /// Binds the component to its part. Subclasses call this first (with empty arguments),
    /// then read their own `args`.
    virtual void OnCreate(const UIArgs& args);
    /// Per-frame hooks on (containers: then every registered component).
    virtual void OnEnabled();
    /// Per-frame hooks off (containers: then every registered component).
    virtual void OnDisabled();
    /// Ends the component once: hooks off, the holder told, everything dropped.
    void Delete() final;
    bool IsDeleted() const { return m_deleted; }

    /// The path relative to the holder's node it is registered under ("Bg/DollarIcon/DollarNum").
    const std::string& GetName() const { return m_name; }
    /// Renames the component (and, in a container, every component of the same path); with
    /// `rename_object` the scene object too (reported when there is none yet).
    void SetName(std::string_view name, bool rename_object);

    void SetBindData(UIBindData data) { m_bindData = std::move(data); }
    const UIBindData& GetBindData() const { return m_bindData; }

    /// true: scene object on, then `OnEnabled`; false: `OnDisabled`, then scene object off.
    void SetActive(bool active);
    /// The scene object's own active flag; false without one.
    bool GetActive() const;
    /// Waits, frame by frame, until the component has its scene object (start it on a behaviour).
    eng::Routine WaitForCreated();

    /// The window view this component belongs to (itself for a view, none for a layer).
    UIBaseView* GetView() const { return m_view; }
    /// [Units: canvas units] The layout of the part (the part's own, else the first below it).
    eng::RectTransform* GetRectTransform() const { return m_rectTransform.Get(); }

protected:
    /// Runs once from `Delete`; overrides drop their own fields, then call the base.
    virtual void OnDestroyed();
    /// The holder as a container, or null.
    UIBaseContainer* HolderContainer() const;
    /// Name change without telling the holder (containers renaming their entries).
    void StoreName(std::string name) { m_name = std::move(name); }

private:
    friend class UIBaseContainer;

    UIBaseView* m_view = nullptr;
    IHolder* m_holder = nullptr;
    eng::Ref<eng::GameObject> m_gameObject;
    eng::Ref<eng::Transform> m_transform;
    eng::Ref<eng::RectTransform> m_rectTransform;
    std::string m_name;
    UIBindData m_bindData;
    UILocator m_varArg;
    bool m_deleted = false;
};

}  // namespace Korvane
