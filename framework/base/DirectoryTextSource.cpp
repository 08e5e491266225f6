/*
 * Forwards text reads to a content root, which resolves the asset name.
 */
#include "framework/base/DirectoryTextSource.h"

namespace fw {

bool DirectoryTextSource::ReadText(std::string_view assetName, std::string& out, std::string& error) const {
    return m_root.ReadText(assetName, out, error);
}

}  // namespace fw
