#pragma once
#include <filesystem>

#include "engine/assets/ContentRoot.h"
#include "framework/base/ITextSource.h"

namespace fw {

/// Text assets from a content folder on disk, with the engine's asset-name rules.
class DirectoryTextSource final : public ITextSource {
public:
    explicit DirectoryTextSource(std::filesystem::path root) : m_root(std::move(root)) {}
    const std::filesystem::path& Root() const { return m_root.Root(); }

    bool ReadText(std::string_view assetName, std::string& out, std::string& error) const override;

private:
    eng::ContentRoot m_root;
};

}  // namespace fw
