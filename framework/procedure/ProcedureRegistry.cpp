/*
 * Keeps one table of procedure factories keyed by full name; registration fills it and creation by
 * name reads it.
 */
#include "framework/procedure/ProcedureRegistry.h"

#include <map>

namespace fw {

namespace {
// Built on first call, so registering during static initialisation works in any order.
// `std::less<>` allows lookup by string_view.
std::map<std::string, ProcedureRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, ProcedureRegistry::Factory, std::less<>> factories;
    return factories;
}
}  // namespace

void ProcedureRegistry::Register(std::string fullName, Factory factory) { Factories()[std::move(fullName)] = std::move(factory); }

bool ProcedureRegistry::Has(std::string_view fullName) { return Factories().find(fullName) != Factories().end(); }

std::unique_ptr<Procedure> ProcedureRegistry::Create(std::string_view fullName) {
    auto it = Factories().find(fullName);
    // A name registered with an empty factory also gives null, although `Has` reports true.
    return it == Factories().end() || !it->second ? nullptr : it->second();
}

std::vector<std::string> ProcedureRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Factories()) names.push_back(name);
    return names;
}

void ProcedureRegistry::Clear() { Factories().clear(); }

}  // namespace fw
