#pragma once
#include <string>
#include <string_view>

namespace Korvane {

/// The UI sprite atlases. A sprite of an atlas is the file `AtlasPath` + "/" + its name (the
/// name ends in ".png"), relative to the asset root.
class AtlasConfig {
public:
    struct Config {
        std::string Name;       ///< the atlas name, as the windows write it
        std::string AtlasPath;  ///< folder under the asset root, no trailing slash
    };

    inline static const Config Icons{"Icons", "UI/UISprites/Icons"};
    inline static const Config UIAtlas{"UIAtlas", "UI/UISprites/UIAtlas"};
    inline static const Config CarAndWeapon{"CarAndWeapon", "UI/UISprites/CarAndWeapon"};

    /// The entry declared under `fieldName` ("Icons", "UIAtlas", "CarAndWeapon"), or null.
    static const Config* Indexer(std::string_view fieldName);
};

}  // namespace Korvane
