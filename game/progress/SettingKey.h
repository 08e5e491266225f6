#pragma once
// Typed settings keys: a key's name and the default its readers pass, declared once, and the
// reads and writes that take them. A family is a prefix followed by an id in decimal
// ("CarIsAlreadyBought10002").

#include <string>
#include <string_view>

namespace fw {
class SettingComponent;
}

namespace Korvane {

template <class T>
struct SettingKey {
    std::string_view name;
    T defaultValue{};
    /// The key has no default: readers ask whether it is set first.
    bool optional = false;
};

template <class T>
struct SettingKeyFamily {
    std::string_view prefix;
    T defaultValue{};
    std::string Name(int id) const { return std::string(prefix) + std::to_string(id); }
};

/// Reads and writes through the settings manager; without one, reads give the default and
/// writes are dropped with a warning.
struct Settings {
    static bool Get(const fw::SettingComponent* store, const SettingKey<bool>& key);
    static int Get(const fw::SettingComponent* store, const SettingKey<int>& key);
    static float Get(const fw::SettingComponent* store, const SettingKey<float>& key);
    static std::string Get(const fw::SettingComponent* store, const SettingKey<std::string_view>& key);
    static bool Get(const fw::SettingComponent* store, const SettingKeyFamily<bool>& key, int id);
    static int Get(const fw::SettingComponent* store, const SettingKeyFamily<int>& key, int id);

    static void Set(fw::SettingComponent* store, const SettingKey<bool>& key, bool value);
    static void Set(fw::SettingComponent* store, const SettingKey<int>& key, int value);
    static void Set(fw::SettingComponent* store, const SettingKey<float>& key, float value);
    static void Set(fw::SettingComponent* store, const SettingKey<std::string_view>& key, std::string value);
    static void Set(fw::SettingComponent* store, const SettingKeyFamily<bool>& key, int id, bool value);
    static void Set(fw::SettingComponent* store, const SettingKeyFamily<int>& key, int id, int value);
};

}  // namespace Korvane
