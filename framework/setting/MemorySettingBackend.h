#pragma once
#include <map>
#include <memory>
#include <string>

#include "framework/setting/ISettingBackend.h"

namespace fw {

/// A saved state in memory. Tests keep a pointer to `Saved()` to see what a save wrote.
class MemorySettingBackend final : public ISettingBackend {
public:
    using Map = std::map<std::string, SettingValue, std::less<>>;

    MemorySettingBackend() : m_saved(std::make_shared<Map>()) {}
    /// Shares `saved` with the caller, so a test can reopen a store on the same state.
    explicit MemorySettingBackend(std::shared_ptr<Map> saved) : m_saved(std::move(saved)) {}

    const std::shared_ptr<Map>& Saved() const { return m_saved; }

    Map LoadAll() override { return *m_saved; }
    bool Apply(const std::vector<Change>& changes, std::string& error) override;
    std::string Describe() const override { return "memory"; }

private:
    std::shared_ptr<Map> m_saved;
};

}  // namespace fw
