#pragma once
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "game/runtime/MonoSingleton.h"

namespace Korvane {

/// Forwards the engine's three periodic callbacks (every frame, the late pass, every fixed
/// step) to chains of registered callables, so plain objects can take part in the frame.
/// Each chain calls its members in registration order; members added during a run join
/// from the next run, members removed during a run are skipped from then on. A member that
/// throws ends its chain's run for that frame; the failure is logged as an error.
class UpdateManager : public MonoSingleton<UpdateManager> {
public:
    using Handler = eng::Delegate<void()>;

    /// Appends to the per-frame chain (the same handler may be added twice).
    void AddUpdate(Handler e_listener) { m_update.AddListener(std::move(e_listener)); }
    void AddLateUpdate(Handler e_listener) { m_lateUpdate.AddListener(std::move(e_listener)); }
    void AddFixedUpdate(Handler e_listener) { m_fixedUpdate.AddListener(std::move(e_listener)); }
    /// Removes the last occurrence of the handler.
    void RemoveUpdate(const Handler& e_listener) { m_update.RemoveListener(e_listener); }
    void RemoveLateUpdate(const Handler& e_listener) { m_lateUpdate.RemoveListener(e_listener); }
    void RemoveFixedUpdate(const Handler& e_listener) { m_fixedUpdate.RemoveListener(e_listener); }

    std::size_t UpdateCount() const { return m_update.Count(); }
    std::size_t LateUpdateCount() const { return m_lateUpdate.Count(); }
    std::size_t FixedUpdateCount() const { return m_fixedUpdate.Count(); }

    void Dispose() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

protected:
    void Init() override;

private:
    static void Run(eng::Event<>& chain, std::string_view pass);

    eng::Event<> m_update;
    eng::Event<> m_lateUpdate;
    eng::Event<> m_fixedUpdate;
};

}  // namespace Korvane
