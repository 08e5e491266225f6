#pragma once
#include <cstdint>

#include "engine/core/Delegate.h"

namespace Korvane {

/// Base of plain objects that hook their own per-frame work into `UpdateManager`. A subclass
/// names the hooks it defines in the constructor (`Updatable(Updatable::FrameTickHook)`) and
/// overrides those; only they are registered. The destructor unregisters, so a deleted object
/// is never called.
class Updatable {
public:
    enum Hooks : uint8_t { NoHooks = 0, FrameTickHook = 1, LateFrameTickHook = 2, FixedFrameTickHook = 4 };

    virtual ~Updatable();
    Updatable(const Updatable&) = delete;
    Updatable& operator=(const Updatable&) = delete;

    /// Registers the defined hooks with UpdateManager (creating it if needed).
    void AddUpdate();
    /// Unregisters whatever this object registered.
    void RemoveUpdate();
    /// Remove, then add.
    void InitUpdate();
    /// Remove.
    void DeleteUpdate();
    /// Remove, then add again when `enable`.
    void EnableUpdate(bool enable);

    /// True while the per-frame hook is registered.
    bool IsUpdateRegistered() const { return static_cast<bool>(m_updateHandle); }

protected:
    explicit Updatable(uint8_t hooks) : m_hooks(hooks) {}

    virtual void FrameTick() {}
    virtual void LateFrameTick() {}
    virtual void FixedFrameTick() {}

private:
    uint8_t m_hooks;
    eng::Delegate<void()> m_updateHandle;
    eng::Delegate<void()> m_lateUpdateHandle;
    eng::Delegate<void()> m_fixedUpdateHandle;
};

}  // namespace Korvane
