#pragma once
#include "engine/core/Behaviour.h"
#include "framework/base/FrameworkUpdateOrder.h"

namespace fw {

class ITextSource;

/// Base of every framework manager and of the game's own managers. When it wakes it registers
/// under its most-derived type in its world's `Registry` (so `Registry::Get<EventComponent>()`
/// finds it);
/// when it is destroyed it leaves. A second live component of the same type is refused with an
/// error and never ticked. Each frame the framework root calls `OnFrameworkUpdate` on every
/// registered, live component in `UpdateOrder` order (registration order among equals).
class FrameworkComponent : public eng::Behaviour {
public:
    ~FrameworkComponent() override;

    /// Position in the framework root's update (see FrameworkUpdateOrder).
    virtual int UpdateOrder() const { return FrameworkUpdateOrder::Default; }
    /// Called once per frame by the framework root; seconds of scaled and real time.
    virtual void OnFrameworkUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

    /// True while this component holds its type's registry slot.
    bool IsRegistered() const { return m_registeredIn != nullptr; }

protected:
    FrameworkComponent() = default;
    /// Where asynchronous text reads come from: the framework root's source; null without one.
    static const ITextSource* TextSource();

    void OnComponentAwake() override;
    void OnComponentDestroy() override;

private:
    friend class Registry;
    eng::World* m_registeredIn = nullptr;  // the world whose table holds this one
};

}  // namespace fw
