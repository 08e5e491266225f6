#pragma once
#include <functional>
#include <map>
#include <string>

#include "framework/base/ITextSource.h"

namespace fw {

/// Text assets held in memory by name, for tests and generated content. Names follow the same
/// rules as on disk.
class MemoryTextSource final : public ITextSource {
public:
    /// Adds or replaces an asset; false for a refused name.
    bool Add(std::string assetName, std::string text);
    void Remove(std::string_view assetName);

    bool ReadText(std::string_view assetName, std::string& out, std::string& error) const override;

private:
    std::map<std::string, std::string, std::less<>> m_texts;
};

}  // namespace fw
