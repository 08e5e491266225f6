#pragma once
#include <string>

#include "engine/core/Asset.h"

namespace eng {

/// A text file as loaded (data tables, config, build info, dictionaries).
class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string name, std::string content) : Asset(std::move(name)), text(std::move(content)) {}
    std::string text;
};

}  // namespace eng
