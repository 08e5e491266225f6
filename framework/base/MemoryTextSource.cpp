/*
 * Keeps text assets in a map and serves copies of them, putting names through the same validation
 * when adding and when reading.
 */
#include "framework/base/MemoryTextSource.h"

#include "engine/assets/AssetName.h"

namespace fw {

bool MemoryTextSource::Add(std::string assetName, std::string text) {
    std::string error;
    if (!eng::AssetName::Validate(assetName, error)) return false;
    m_texts[std::move(assetName)] = std::move(text);
    return true;
}

void MemoryTextSource::Remove(std::string_view assetName) {
    if (auto it = m_texts.find(assetName); it != m_texts.end()) m_texts.erase(it);
}

bool MemoryTextSource::ReadText(std::string_view assetName, std::string& out, std::string& error) const {
    // Validation fills `error` itself; only a well-formed but absent name needs the message below.
    // `out` is untouched on either failure.
    if (!eng::AssetName::Validate(assetName, error)) return false;
    auto it = m_texts.find(assetName);
    if (it == m_texts.end()) {
        error = "no asset '" + std::string(assetName) + "'";
        return false;
    }
    out = it->second;
    return true;
}

}  // namespace fw
