/*
 * Judges an asset name by its text alone, without looking at the disk, and cuts the last component
 * off a name.
 */
#include "engine/assets/AssetName.h"

namespace eng {

bool AssetName::Validate(std::string_view name, std::string& error) {
    if (name.empty()) {
        error = "an asset name must not be empty";
        return false;
    }
    // The second test catches drive prefixes such as "C:/x"; a one-letter first part followed by a
    // colon is refused in general.
    if (name.front() == '/' || (name.size() > 1 && name[1] == ':')) {
        error = "asset name '" + std::string(name) + "' is absolute; names are paths under the content root";
        return false;
    }
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        error = "asset name '" + std::string(name) + "' contains a backslash or NUL; use '/' between folders";
        return false;
    }
    std::size_t start = 0;
    // Compares whole components: "a/../b" is refused, while "a..b" passes. For the last component
    // `end` is the size, so `start` moves past it and the loop ends.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") {
            error = "asset name '" + std::string(name) + "' contains '..'; names may not leave the content root";
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string_view AssetName::FileName(std::string_view name) {
    const auto slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace eng
