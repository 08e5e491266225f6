#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/procedure/Procedure.h"

namespace fw {

/// Procedure types by full name ("Korvane.ProcedureLaunch"), which is how the launch scene's
/// procedure component lists them. The game registers each of its procedures at start-up,
/// before the first frame:
///   fw::ProcedureRegistry::Register<Korvane::ProcedureLaunch>("Korvane.ProcedureLaunch");
class ProcedureRegistry {
public:
    using Factory = std::function<std::unique_ptr<Procedure>()>;

    template <class T>
    static void Register(std::string fullName) {
        static_assert(std::is_base_of_v<Procedure, T>, "a procedure type must derive from fw::Procedure");
        Register(std::move(fullName), [] { return std::unique_ptr<Procedure>(std::make_unique<T>()); });
    }
    /// Adds or replaces the factory for `fullName`.
    static void Register(std::string fullName, Factory factory);
    static bool Has(std::string_view fullName);
    /// A new procedure of that name; null when the name is not registered.
    static std::unique_ptr<Procedure> Create(std::string_view fullName);
    static std::vector<std::string> Names();
    /// Forgets every registration (tests).
    static void Clear();
};

}  // namespace fw
