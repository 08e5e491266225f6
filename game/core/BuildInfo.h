#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane {

/// The build-information record, read from JSON whose member names equal the field names.
/// Missing members keep their defaults; a member of the wrong JSON type fails the read.
struct BuildInfo {
    std::string GameVersion;
    int32_t InternalGameVersion = 0;
    std::string WindowsAppUrl;
    std::string MacOSAppUrl;
    std::string IOSAppUrl;
    std::string AndroidAppUrl;
    bool IsEditor = false;
    bool IsTest = false;
    bool IsIntranet = false;
    std::string IntranetUrl;
    std::string ExtranetUrl;
    std::string VersionUrl;

    /// `IntranetUrl` when `IsIntranet`, else `ExtranetUrl`.
    const std::string& Url() const { return IsIntranet ? IntranetUrl : ExtranetUrl; }
    /// `Url()` followed directly by `VersionUrl`.
    std::string CheckVersionUrl() const { return Url() + VersionUrl; }

    /// The record in `json`; nothing (with the reason in `error`) when the text is not a JSON
    /// object or a member has the wrong type.
    [[nodiscard]] static std::optional<BuildInfo> FromJson(std::string_view json, std::string& error);
};

}  // namespace Korvane
