/*
 * Maps asset names to files under a root folder; reading and existence checks both go through
 * Resolve, so a refused name does not reach the file system.
 */
#include "engine/assets/ContentRoot.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetName.h"

namespace eng {

bool ContentRoot::Resolve(std::string_view name, std::filesystem::path& out, std::string& error) const {
    if (!AssetName::Validate(name, error)) return false;
    out = m_root / std::filesystem::path(std::string(name));
    return true;
}

bool ContentRoot::ReadText(std::string_view name, std::string& out, std::string& error) const {
    std::filesystem::path path;
    if (!Resolve(name, path, error)) return false;
    std::error_code ec;
    // The error_code form returns false instead of throwing; a folder is refused here like a
    // missing file.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no file '" + path.string() + "'";
        return false;
    }
    // Binary mode keeps the bytes as stored, which binary models need as well as text.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open '" + path.string() + "': " + std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot read '" + path.string() + "'";
        return false;
    }
    // `out` is written only on success. An empty file leaves `in` without badbit and so reads as
    // an empty string.
    out = std::move(text).str();
    return true;
}

bool ContentRoot::Exists(std::string_view name) const {
    std::filesystem::path path;
    std::string error;
    std::error_code ec;
    return Resolve(name, path, error) && std::filesystem::is_regular_file(path, ec);
}

}  // namespace eng
