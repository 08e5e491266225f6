#pragma once
// The procedure manager: runs the game's flow as a state machine of procedures.
//
// Configuration (fields, set in the launch scene or in code before the first frame):
// `availableProcedureTypeNames` lists the procedures by registered full name and
// `entranceProcedureTypeName` names the first. The machine is built and started on the
// component's first framework update, that is in the engine's Update phase of the first frame,
// after the Start of every behaviour of the launch scene has run, so every manager and the
// GameEntry slots are filled by then. Starting runs OnInit of every procedure (list order),
// then OnEnter of the entrance procedure; its first OnUpdate comes the next frame. Bad
// configuration (an unknown name, an entrance not in the list) is logged as an error and the
// machine does not start.

#include <memory>
#include <string>
#include <vector>

#include "framework/base/FrameworkComponent.h"
#include "framework/procedure/Procedure.h"

namespace eng {
class Reflector;
class ComponentRegistry;
}  // namespace eng

namespace fw {

class ProcedureComponent final : public FrameworkComponent {
public:
    ProcedureComponent();
    ~ProcedureComponent() override;

    std::vector<std::string> availableProcedureTypeNames;
    std::string entranceProcedureTypeName;

    static void Reflect(eng::Reflector& r);

    int UpdateOrder() const override { return FrameworkUpdateOrder::Procedure; }
    void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;

    /// Builds and starts the machine now if it has not been tried yet; true when running.
    /// The first framework update calls it.
    bool StartProcedures();
    bool IsStarted() const { return m_fsm && m_fsm->IsRunning(); }

    Procedure* CurrentProcedure() const;
    /// Scaled seconds in the current procedure.
    float CurrentProcedureTime() const;
    template <class T>
    T* GetProcedure() const {
        return m_fsm ? m_fsm->GetState<T>() : nullptr;
    }
    template <class T>
    bool HasProcedure() const {
        return GetProcedure<T>() != nullptr;
    }
    /// The machine (variables live there); null before it starts.
    ProcedureFsm* GetFsm() const { return m_fsm.get(); }

    void OnDestroy() override;

private:
    std::unique_ptr<ProcedureFsm> m_fsm;
    bool m_startTried = false;
};

/// Registers the procedure component for scenes ("ProcedureComponent").
void RegisterProcedureComponents(eng::ComponentRegistry& registry);

}  // namespace fw
