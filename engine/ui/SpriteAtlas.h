#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/core/Vector4.h"

namespace eng {

/// Named sprites on one texture. On disk, "<Name>.atlas.json":
///   {"texture": "UIAtlas.png",
///    "sprites": [{"name": "Money.png", "rect": [x, y, w, h], "pivot": [0.5, 0.5], "border": [l, b, r, t]}]}
/// with the texture path relative to the atlas file, rectangles in pixels from the bottom-left,
/// and pivot and border optional. The border (9-slice, pixels) is kept here, since sprites do
/// not carry one: `FindBorder` answers for a sprite of any loaded atlas.
class SpriteAtlas : public Asset {
public:
    /// Reads the atlas text; `readFile` fetches the texture bytes by asset name. Null with
    /// `error` naming the file and the place when anything is wrong.
    using FileReader = std::function<bool(const std::string& name, std::string& bytes, std::string& error)>;
    static std::unique_ptr<SpriteAtlas> Parse(const std::string& name, std::string_view text, const FileReader& readFile,
                                              std::string& error);
    /// An atlas over a texture built in code.
    explicit SpriteAtlas(std::string name, std::unique_ptr<Texture2D> texture);
    ~SpriteAtlas() override;

    /// Adds a sprite over `rect`; returns it.
    Sprite& Add(std::string spriteName, Rect rect, Vector2 pivot = {0.5f, 0.5f}, Vector4 border = {});
    /// The sprite of that name, or null.
    Sprite* GetSprite(std::string_view spriteName) const;
    std::size_t SpriteCount() const { return m_sprites.size(); }
    Texture2D* GetTexture() const { return m_texture.get(); }
    /// The border of a sprite of a live atlas; false (border untouched) for any other sprite.
    static bool FindBorder(const Sprite& sprite, Vector4& border);

private:
    struct Entry {
        std::unique_ptr<Sprite> sprite;
        Vector4 border;
    };
    std::unique_ptr<Texture2D> m_texture;
    std::vector<Entry> m_sprites;
};

}  // namespace eng
