#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/base/Referenceable.h"
#include "framework/base/Variable.h"

namespace fw {

/// What every state machine has regardless of its owner type: a name, named variables and the
/// per-frame update. Variables of the built-in kinds (int, long, byte, bool, float, string,
/// object) have typed accessors; reading a missing variable, or one of another kind, yields the
/// given default. Setting a kind replaces a variable of another kind under the same name.
class FsmBase {
public:
    explicit FsmBase(std::string name) : m_name(std::move(name)) {}
    virtual ~FsmBase() = default;
    FsmBase(const FsmBase&) = delete;
    FsmBase& operator=(const FsmBase&) = delete;

    const std::string& Name() const { return m_name; }

    virtual bool IsRunning() const = 0;
    /// Scaled seconds spent in the current state (0 before start).
    virtual float CurrentStateTime() const = 0;
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    /// Leaves the current state (isShutdown = true) and destroys every state; final.
    virtual void Shutdown() = 0;

    bool HasData(std::string_view name) const;
    std::shared_ptr<Variable> GetData(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> GetData(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(GetData(name));
    }
    /// Stores (or replaces) a variable; a null variable removes the name.
    void SetData(std::string name, std::shared_ptr<Variable> variable);
    bool RemoveData(std::string_view name);

    void SetInt(std::string name, int32_t value);
    int32_t GetInt(std::string_view name, int32_t defaultValue = 0) const;
    void SetLong(std::string name, int64_t value);
    int64_t GetLong(std::string_view name, int64_t defaultValue = 0) const;
    void SetByte(std::string name, uint8_t value);
    uint8_t GetByte(std::string_view name, uint8_t defaultValue = 0) const;
    void SetBool(std::string name, bool value);
    bool GetBool(std::string_view name, bool defaultValue = false) const;
    void SetFloat(std::string name, float value);
    float GetFloat(std::string_view name, float defaultValue = 0.f) const;
    void SetString(std::string name, std::string value);
    std::string GetString(std::string_view name, std::string defaultValue = {}) const;
    void SetObject(std::string name, UserData value);
    UserData GetObject(std::string_view name) const;

private:
    template <class T>
    void SetTyped(std::string name, T value);
    template <class T>
    T GetTyped(std::string_view name, T defaultValue) const;

    std::string m_name;
    std::map<std::string, std::shared_ptr<Variable>, std::less<>> m_data;
};

}  // namespace fw
