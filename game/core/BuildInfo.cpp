/*
 * Turns JSON text into a build record without throwing on malformed text: FromJson parses, checks
 * that the root is an object, then passes each field through ReadMember, which checks the type
 * before converting. The first failure fills the error text and drops the whole record.
 */
#include "game/core/BuildInfo.h"

#include <nlohmann/json.hpp>

namespace Korvane {

namespace {

using Json = nlohmann::json;

template <class T>
bool ReadMember(const Json& object, const char* name, T& out, std::string& error) {
    const auto it = object.find(name);
    // An explicit null counts as missing, so the field keeps its default and the read goes on.
    if (it == object.end() || it->is_null()) return true;
    bool ok = false;
    // The type is tested first because get would throw on a mismatch or narrow silently. For
    // integers, 1.0 is refused as a float and 2147483648 as too large for int32_t.
    if constexpr (std::is_same_v<T, bool>) ok = it->is_boolean();
    else if constexpr (std::is_same_v<T, std::string>) ok = it->is_string();
    else ok = it->is_number_integer() && it->template get<int64_t>() >= INT32_MIN && it->template get<int64_t>() <= INT32_MAX;
    if (!ok) {
        error = std::string("member '") + name + "' has the wrong type (" + it->type_name() + ")";
        return false;
    }
    out = it->template get<T>();
    return true;
}

}  // namespace

std::optional<BuildInfo> BuildInfo::FromJson(std::string_view json, std::string& error) {
    // The final false turns parse exceptions off; bad text yields a discarded value instead.
    Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = std::string("expected a JSON object, got ") + doc.type_name();
        return std::nullopt;
    }
    BuildInfo info;
    // The && chain stops at the first bad member, so error names that one.
    const bool ok = ReadMember(doc, "GameVersion", info.GameVersion, error) &&
                    ReadMember(doc, "InternalGameVersion", info.InternalGameVersion, error) &&
                    ReadMember(doc, "WindowsAppUrl", info.WindowsAppUrl, error) &&
                    ReadMember(doc, "MacOSAppUrl", info.MacOSAppUrl, error) &&
                    ReadMember(doc, "IOSAppUrl", info.IOSAppUrl, error) &&
                    ReadMember(doc, "AndroidAppUrl", info.AndroidAppUrl, error) &&
                    ReadMember(doc, "IsEditor", info.IsEditor, error) && ReadMember(doc, "IsTest", info.IsTest, error) &&
                    ReadMember(doc, "IsIntranet", info.IsIntranet, error) &&
                    ReadMember(doc, "IntranetUrl", info.IntranetUrl, error) &&
                    ReadMember(doc, "ExtranetUrl", info.ExtranetUrl, error) &&
                    ReadMember(doc, "VersionUrl", info.VersionUrl, error);
    if (!ok) return std::nullopt;
    return info;
}

}  // namespace Korvane
