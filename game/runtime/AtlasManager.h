#pragma once
// UI sprites by atlas and name.
//
// How this works: an image is the asset `AtlasPath` + "/" + name, loaded as a sprite through
// the resource helper (so it completes in a later frame). A loader that answers with a plain
// texture gets a sprite over the whole texture, pivot at its bottom-left corner; this manager
// makes that sprite once per texture and keeps it while the texture lives. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "game/runtime/AtlasConfig.h"
#include "game/runtime/ResourceHelper.h"
#include "game/runtime/Singleton.h"

namespace eng {
class Asset;
}

namespace Korvane {

class AtlasManager : public Singleton<AtlasManager> {
public:
    /// The sprite (null when the image could not be loaded) and the name asked for.
    using ImageCallback = std::function<void(eng::Sprite* sprite, const std::string& imageName)>;

    /// The asset path of `imageName` in the atlas: "UI/UISprites/UIAtlas/Money.png".
    static std::string ImagePath(const AtlasConfig::Config& config, std::string_view imageName);

    /// Loads the image and, when `callback` is given, calls it in a later frame with the sprite
    /// (a loaded texture becomes a full-size sprite; anything else reads as null).
    void LoadImageAsync(const AtlasConfig::Config& config, std::string imageName, ImageCallback callback);
    /// The same load as a routine, reporting progress (0..1) and handing the raw loaded asset
    /// (or null) to `asset_callback`.
    eng::Routine CoLoadImageAsync(const AtlasConfig::Config& config, std::string imageName,
                                  ResourceHelper::ProgressCallback progress_callback,
                                  ResourceHelper::AssetCallback asset_callback);

    /// The sprite for a loaded asset: a sprite as is, a texture as a sprite over all of it
    /// (rect (0, 0, width, height), pivot (0, 0)), anything else null.
    eng::Sprite* AsSprite(eng::Asset* asset);

    /// Forgets the sprites made over textures.
    void Dispose() override;
    /// Sprites made over textures still held.
    std::size_t MadeSpriteCount() const { return m_made.size(); }

private:
    struct Made {
        eng::Ref<eng::Texture2D> texture;
        std::unique_ptr<eng::Sprite> sprite;
    };
    std::vector<Made> m_made;
};

}  // namespace Korvane
