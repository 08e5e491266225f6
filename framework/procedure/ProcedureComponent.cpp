/*
 * Builds the procedures named in the reflected fields, hands them to a state machine and updates
 * it each frame. The start is attempted once, on the first framework update or by an earlier
 * StartProcedures call. Without a running machine, updates do nothing and the queries return null
 * or zero.
 */
#include "framework/procedure/ProcedureComponent.h"

#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflector.h"
#include "framework/log/Log.h"
#include "framework/procedure/ProcedureRegistry.h"

namespace fw {

ProcedureComponent::ProcedureComponent() = default;

ProcedureComponent::~ProcedureComponent() = default;

void ProcedureComponent::Reflect(eng::Reflector& r) {
    r.Field("availableProcedureTypeNames", &ProcedureComponent::availableProcedureTypeNames)
        .Field("entranceProcedureTypeName", &ProcedureComponent::entranceProcedureTypeName);
}

void ProcedureComponent::OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
    if (!m_startTried) {
        StartProcedures();
        return;  // the entrance procedure's first update is next frame
    }
    if (m_fsm) m_fsm->Update(elapseSeconds, realElapseSeconds);
}

bool ProcedureComponent::StartProcedures() {
    if (m_startTried) return IsStarted();
    // Set before the work, so a failed start is not retried: an unknown procedure name logs one
    // error, not one per frame.
    m_startTried = true;

    std::vector<std::unique_ptr<FsmState<ProcedureComponent>>> procedures;
    // std::type_index has no default constructor, so void fills the place until haveEntrance says
    // a real type was found.
    std::type_index entrance = typeid(void);
    bool haveEntrance = false;
    for (const std::string& name : availableProcedureTypeNames) {
        std::unique_ptr<Procedure> p = ProcedureRegistry::Create(name);
        if (!p) {
            Log::Error("Can not find procedure type '{0}'.", name);
            return false;
        }
        if (name == entranceProcedureTypeName) {
            // Dereferencing gives the procedure's dynamic type, which Start uses to pick the
            // entrance state.
            entrance = std::type_index(typeid(*p));
            haveEntrance = true;
        }
        procedures.push_back(std::move(p));
    }
    if (!haveEntrance) {
        Log::Error("Entrance procedure '{0}' is not among the available procedures.", entranceProcedureTypeName);
        return false;
    }
    try {
        m_fsm = std::make_unique<ProcedureFsm>("Procedure", *this, std::move(procedures));
        m_fsm->Start(entrance);
    } catch (const std::logic_error& e) {
        Log::Error("Procedures could not start: {0}", e.what());
        // Drops a machine that was built but failed to start, so later updates skip it.
        m_fsm.reset();
        return false;
    }
    return true;
}

Procedure* ProcedureComponent::CurrentProcedure() const {
    // The downcast holds because every state given to the machine was created as a Procedure.
    return m_fsm ? static_cast<Procedure*>(m_fsm->CurrentState()) : nullptr;
}

float ProcedureComponent::CurrentProcedureTime() const { return m_fsm ? m_fsm->CurrentStateTime() : 0.f; }

void ProcedureComponent::OnDestroy() {
    // Shutting down runs the current procedure's OnLeave(isShutdown = true) and every OnDestroy.
    m_fsm.reset();
}

void RegisterProcedureComponents(eng::ComponentRegistry& registry) {
    registry.Register<ProcedureComponent>("ProcedureComponent");
}

}  // namespace fw
