/*
 * Maps each typed key to the settings manager's call for its value type, with overload resolution
 * on the key choosing the call. Reads pass the key's declared default along, so callers don't
 * repeat it. Writes first go through Writable, which is the one place that handles a missing
 * manager.
 */
#include "game/progress/SettingKey.h"

#include "framework/log/Log.h"
#include "framework/setting/SettingComponent.h"

namespace Korvane {

namespace {

// Set returns nothing, so this warning is the only sign of a dropped write; a caller that must
// know has to check the store itself, as SetPlayerMoney does.
bool Writable(const fw::SettingComponent* store, std::string_view key) {
    if (store) return true;
    fw::Log::Warning("No settings manager: the write of '{}' is dropped.", key);
    return false;
}

}  // namespace

bool Settings::Get(const fw::SettingComponent* store, const SettingKey<bool>& key) {
    return store ? store->GetBool(key.name, key.defaultValue) : key.defaultValue;
}
int Settings::Get(const fw::SettingComponent* store, const SettingKey<int>& key) {
    return store ? store->GetInt(key.name, key.defaultValue) : key.defaultValue;
}
float Settings::Get(const fw::SettingComponent* store, const SettingKey<float>& key) {
    return store ? store->GetFloat(key.name, key.defaultValue) : key.defaultValue;
}
// Returns an owned string, so the result doesn't depend on the lifetime of the store's text. The
// `optional` flag plays no part here: a caller that must tell an unset key from its default has to
// ask the store.
std::string Settings::Get(const fw::SettingComponent* store, const SettingKey<std::string_view>& key) {
    const std::string fallback(key.defaultValue);
    return store ? store->GetString(key.name, fallback) : fallback;
}
// The full name is built only when there is a store to ask; a missing manager gives the same
// default for each id.
bool Settings::Get(const fw::SettingComponent* store, const SettingKeyFamily<bool>& key, int id) {
    return store ? store->GetBool(key.Name(id), key.defaultValue) : key.defaultValue;
}
int Settings::Get(const fw::SettingComponent* store, const SettingKeyFamily<int>& key, int id) {
    return store ? store->GetInt(key.Name(id), key.defaultValue) : key.defaultValue;
}

void Settings::Set(fw::SettingComponent* store, const SettingKey<bool>& key, bool value) {
    if (Writable(store, key.name)) store->SetBool(std::string(key.name), value);
}
void Settings::Set(fw::SettingComponent* store, const SettingKey<int>& key, int value) {
    if (Writable(store, key.name)) store->SetInt(std::string(key.name), value);
}
void Settings::Set(fw::SettingComponent* store, const SettingKey<float>& key, float value) {
    if (Writable(store, key.name)) store->SetFloat(std::string(key.name), value);
}
void Settings::Set(fw::SettingComponent* store, const SettingKey<std::string_view>& key, std::string value) {
    if (Writable(store, key.name)) store->SetString(std::string(key.name), std::move(value));
}
// The warning for a dropped write names just the prefix, not the id, since the full name is put
// together only after the check.
void Settings::Set(fw::SettingComponent* store, const SettingKeyFamily<bool>& key, int id, bool value) {
    if (Writable(store, key.prefix)) store->SetBool(key.Name(id), value);
}
// The id is appended without a separator or padding, so "AlreadtGetReward" with id 7 is written as
// "AlreadtGetReward7"; Get must use the same family and id to find it.
void Settings::Set(fw::SettingComponent* store, const SettingKeyFamily<int>& key, int id, int value) {
    if (Writable(store, key.prefix)) store->SetInt(key.Name(id), value);
}

}  // namespace Korvane
