/*
 * Turns an atlas entry and an image name into a sprite load through the resource helper. The
 * callback route passes the loaded asset through `AsSprite`, while the routine hands it on
 * untouched. Sprites that `AsSprite` makes over plain textures collect in `m_made`, which owns
 * them.
 */
#include "game/runtime/AtlasManager.h"

#include <typeinfo>

#include "engine/core/Asset.h"

namespace Korvane {

std::string AtlasManager::ImagePath(const AtlasConfig::Config& config, std::string_view imageName) {
    std::string path = config.AtlasPath;
    path += '/';
    path += imageName;
    return path;
}

void AtlasManager::LoadImageAsync(const AtlasConfig::Config& config, std::string imageName, ImageCallback callback) {
    // Built before `imageName` is moved into the closure below; the name cannot be relied on after
    // that.
    std::string path = ImagePath(config, imageName);
    ResourceHelper::AssetCallback done;
    if (callback) {
        done = [callback = std::move(callback), imageName = std::move(imageName)](eng::Asset* asset) {
            // The manager may have been deleted while the load ran: ask the current one.
            callback(AtlasManager::Instance().AsSprite(asset), imageName);
        };
    }
    ResourceHelper::Instance().LoadAsync(std::move(path), typeid(eng::Sprite), std::move(done));
}

eng::Routine AtlasManager::CoLoadImageAsync(const AtlasConfig::Config& config, std::string imageName,
                                            ResourceHelper::ProgressCallback progress_callback,
                                            ResourceHelper::AssetCallback asset_callback) {
    return ResourceHelper::Instance().CoLoadAsync(ImagePath(config, imageName), typeid(eng::Sprite),
                                                  std::move(progress_callback), std::move(asset_callback));
}

eng::Sprite* AtlasManager::AsSprite(eng::Asset* asset) {
    if (!asset) return nullptr;
    if (auto* sprite = dynamic_cast<eng::Sprite*>(asset)) return sprite;
    auto* texture = dynamic_cast<eng::Texture2D*>(asset);
    if (!texture) return nullptr;
    // Entries whose texture is gone leave first, and their sprites with them, so the search
    // compares live textures only.
    std::erase_if(m_made, [](const Made& m) { return !m.texture; });
    for (const Made& m : m_made)
        if (m.texture.Get() == texture) return m.sprite.get();
    const eng::Rect whole{0.f, 0.f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    auto sprite = eng::Sprite::Create(texture, whole, {0.f, 0.f});
    // Taken before the move empties `sprite`. The pointer stays good when `m_made` grows, since
    // only the owning pointers move.
    eng::Sprite* result = sprite.get();
    m_made.push_back({texture, std::move(sprite)});
    return result;
}

// Destroys the made sprites, so pointers handed out for textures must not be used afterwards.
void AtlasManager::Dispose() { m_made.clear(); }

}  // namespace Korvane
