/*
 * Keeps file contents in a map and answers reads with copies. Adding, reading and existence checks
 * run the same name validation, so a refused name is neither stored nor found.
 */
#include "engine/assets/MemoryAssetSource.h"

#include <spdlog/spdlog.h>

#include "engine/assets/AssetName.h"

namespace eng {

bool MemoryAssetSource::Add(std::string name, std::string text) {
    std::string error;
    if (!AssetName::Validate(name, error)) {
        spdlog::error("MemoryAssetSource: {}", error);
        return false;
    }
    m_files[std::move(name)] = std::move(text);
    return true;
}

void MemoryAssetSource::Remove(std::string_view name) {
    // The map's transparent comparator accepts a string_view, so the lookup builds no string. An
    // unknown name changes nothing.
    if (auto it = m_files.find(name); it != m_files.end()) m_files.erase(it);
}

bool MemoryAssetSource::ReadText(std::string_view name, std::string& out, std::string& error) const {
    if (!AssetName::Validate(name, error)) return false;
    auto it = m_files.find(name);
    if (it == m_files.end()) {
        error = "no file '" + std::string(name) + "'";
        return false;
    }
    out = it->second;
    return true;
}

bool MemoryAssetSource::Exists(std::string_view name) const {
    std::string error;
    return AssetName::Validate(name, error) && m_files.find(name) != m_files.end();
}

}  // namespace eng
