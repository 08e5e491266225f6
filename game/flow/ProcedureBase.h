#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "framework/procedure/Procedure.h"

namespace Korvane {

/// Base of the game's procedures. Every procedure entered is recorded, in order, for the
/// run report (the record belongs to the current world, so each run starts empty); `UseNativeDialog` says whether its dialogs must avoid the game's windows
/// (true for the procedures that run before the windows are loaded).
class ProcedureBase : public fw::Procedure {
public:
    virtual bool UseNativeDialog() const = 0;
    /// The procedure's type name ("ProcedureLaunch").
    virtual std::string_view Name() const = 0;

    /// Names of the procedures entered in the current world since the last `ClearHistory`, in order: all of them
    /// in a short run; in a long one the first and the latest 64, with "(N more)" between.
    static std::vector<std::string> History();
    /// Procedures entered since the last `ClearHistory`.
    static std::size_t HistoryCount();
    static void ClearHistory();

protected:
    void OnEnter(fw::ProcedureFsm& fsm) override;
};

}  // namespace Korvane
