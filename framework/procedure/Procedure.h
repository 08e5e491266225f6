#pragma once
#include "framework/fsm/Fsm.h"
#include "framework/fsm/FsmState.h"

namespace fw {

class ProcedureComponent;
/// The machine the procedures run in; its owner is the procedure component.
using ProcedureFsm = Fsm<ProcedureComponent>;

/// Base of the game's procedures (launch, preload, menu, main, ...): one stage of the game's
/// flow. Override the hooks of FsmState (OnInit, OnEnter, OnUpdate(fsm, elapse, realElapse),
/// OnLeave(fsm, isShutdown), OnDestroy) and move on with `ChangeState<TNext>(fsm)`.
class Procedure : public FsmState<ProcedureComponent> {};

}  // namespace fw
