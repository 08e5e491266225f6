#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/setting/SettingValue.h"

namespace fw {

/// Where a settings store keeps what it saved: SQLite on disk, or memory for headless tests.
class ISettingBackend {
public:
    /// A key to write (value set) or to delete (value empty).
    struct Change {
        std::string key;
        std::optional<SettingValue> value;
    };

    virtual ~ISettingBackend() = default;
    /// Everything saved so far (empty for a new or a damaged store).
    virtual std::map<std::string, SettingValue, std::less<>> LoadAll() = 0;
    /// Applies every change at once: afterwards the saved state is either all of them or, on
    /// failure (false with `error`), none.
    [[nodiscard]] virtual bool Apply(const std::vector<Change>& changes, std::string& error) = 0;
    /// False when every Apply is refused this run (a store opened read-only or not at all). The
    /// backend warned once when it found out; callers need not warn again at each save.
    virtual bool CanSave() const { return true; }
    /// Where it saves, for messages ("settings.db path", "memory").
    virtual std::string Describe() const = 0;
};

}  // namespace fw
