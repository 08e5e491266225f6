/*
 * Stores a state machine's named variables in one map and reads them back by kind. The typed
 * accessors at the end all go through SetTyped and GetTyped, which use the variable's dynamic type
 * to decide whether a name holds the wanted kind. The map never keeps a null variable, so a name
 * that is present has an object behind it.
 */
#include "framework/fsm/FsmBase.h"

#include "framework/base/TypedVariable.h"

namespace fw {

bool FsmBase::HasData(std::string_view name) const { return m_data.find(name) != m_data.end(); }

std::shared_ptr<Variable> FsmBase::GetData(std::string_view name) const {
    auto it = m_data.find(name);
    return it == m_data.end() ? nullptr : it->second;
}

void FsmBase::SetData(std::string name, std::shared_ptr<Variable> variable) {
    if (!variable) {
        RemoveData(name);
        return;
    }
    m_data[std::move(name)] = std::move(variable);
}

bool FsmBase::RemoveData(std::string_view name) {
    auto it = m_data.find(name);
    if (it == m_data.end()) return false;
    m_data.erase(it);
    return true;
}

// A variable of the same kind is updated in place, so anyone holding the pointer from GetData sees
// the new value. Another kind is replaced by a new object, and earlier holders keep the old one.
template <class T>
void FsmBase::SetTyped(std::string name, T value) {
    auto it = m_data.find(name);
    if (it != m_data.end()) {
        if (auto* typed = dynamic_cast<TypedVariable<T>*>(it->second.get())) {
            typed->Set(std::move(value));
            return;
        }
    }
    m_data[std::move(name)] = std::make_shared<TypedVariable<T>>(std::move(value));
}

// Kinds are matched exactly, with no numeric conversion: after SetInt("hp", 5), GetLong("hp", 0)
// yields 0, not 5.
template <class T>
T FsmBase::GetTyped(std::string_view name, T defaultValue) const {
    auto it = m_data.find(name);
    if (it == m_data.end()) return defaultValue;
    if (auto* typed = dynamic_cast<const TypedVariable<T>*>(it->second.get())) return typed->Get();
    return defaultValue;
}

void FsmBase::SetInt(std::string name, int32_t value) { SetTyped(std::move(name), value); }
int32_t FsmBase::GetInt(std::string_view name, int32_t defaultValue) const { return GetTyped(name, defaultValue); }
void FsmBase::SetLong(std::string name, int64_t value) { SetTyped(std::move(name), value); }
int64_t FsmBase::GetLong(std::string_view name, int64_t defaultValue) const { return GetTyped(name, defaultValue); }
void FsmBase::SetByte(std::string name, uint8_t value) { SetTyped(std::move(name), value); }
uint8_t FsmBase::GetByte(std::string_view name, uint8_t defaultValue) const { return GetTyped(name, defaultValue); }
void FsmBase::SetBool(std::string name, bool value) { SetTyped(std::move(name), value); }
bool FsmBase::GetBool(std::string_view name, bool defaultValue) const { return GetTyped(name, defaultValue); }
void FsmBase::SetFloat(std::string name, float value) { SetTyped(std::move(name), value); }
float FsmBase::GetFloat(std::string_view name, float defaultValue) const { return GetTyped(name, defaultValue); }
void FsmBase::SetString(std::string name, std::string value) { SetTyped(std::move(name), std::move(value)); }
std::string FsmBase::GetString(std::string_view name, std::string defaultValue) const {
    return GetTyped(name, std::move(defaultValue));
}
// A null value is stored as a variable holding null, so HasData is then true; SetData with a null
// variable removes the name instead.
void FsmBase::SetObject(std::string name, UserData value) { SetTyped(std::move(name), std::move(value)); }
UserData FsmBase::GetObject(std::string_view name) const { return GetTyped<UserData>(name, nullptr); }

}  // namespace fw
