/*
 * Turns a JSON description and its PNG into one texture with named sub-rectangles, and finds a
 * sprite's border from the sprite alone. Parse loads the texture first, builds the atlas around
 * it, then passes each checked entry to Add; the first bad entry ends the parse with null and a
 * message. The constructor and destructor maintain a process-wide list of live atlases, which is
 * what FindBorder searches.
 */
#include "engine/ui/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/ui/PngImage.h"

namespace eng {

namespace {
// Built on first use, so an atlas created during static initialization can already register. The
// list is then complete before that atlas is, and is therefore destroyed after it.
std::vector<const SpriteAtlas*>& LiveAtlases() {
    static std::vector<const SpriteAtlas*> atlases;
    return atlases;
}
}  // namespace

SpriteAtlas::SpriteAtlas(std::string name, std::unique_ptr<Texture2D> texture)
    : Asset(std::move(name)), m_texture(std::move(texture)) {
    LiveAtlases().push_back(this);
}

SpriteAtlas::~SpriteAtlas() { std::erase(LiveAtlases(), this); }

// Each sprite sits behind its own unique_ptr, so the returned reference, and the address
// FindBorder compares, survive growth of m_sprites. Duplicate names are accepted; GetSprite then
// returns the one added first.
Sprite& SpriteAtlas::Add(std::string spriteName, Rect rect, Vector2 pivot, Vector4 border) {
    auto sprite = Sprite::Create(m_texture.get(), rect, pivot);
    sprite->SetName(std::move(spriteName));
    m_sprites.push_back({std::move(sprite), border});
    return *m_sprites.back().sprite;
}

Sprite* SpriteAtlas::GetSprite(std::string_view spriteName) const {
    for (const Entry& e : m_sprites)
        if (e.sprite->GetName() == spriteName) return e.sprite.get();
    return nullptr;
}

// Matches by address rather than name, so sprites with the same name in two atlases keep their own
// borders.
bool SpriteAtlas::FindBorder(const Sprite& sprite, Vector4& border) {
    for (const SpriteAtlas* atlas : LiveAtlases())
        for (const Entry& e : atlas->m_sprites)
            if (e.sprite.get() == &sprite) {
                border = e.border;
                return true;
            }
    return false;
}

namespace {
// Elements before a bad one are already written when this returns false, so callers must not use
// `out` after a failure.
bool ReadFloats(const nlohmann::json& v, float* out, std::size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}
}  // namespace

std::unique_ptr<SpriteAtlas> SpriteAtlas::Parse(const std::string& name, std::string_view text, const FileReader& readFile,
                                                std::string& error) {
    // The last argument disables exceptions: malformed text yields a discarded value, which the
    // next test catches.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = name + ": not a JSON object";
        return nullptr;
    }
    const auto texture = doc.find("texture");
    if (texture == doc.end() || !texture->is_string()) {
        error = name + ": \"texture\" must be a file name";
        return nullptr;
    }
    // The directory part keeps its slash: "ui/Main.atlas.json" with texture "A.png" gives
    // "ui/A.png", and a name without a slash gives just "A.png".
    const std::size_t slash = name.rfind('/');
    const std::string texturePath = (slash == std::string::npos ? std::string() : name.substr(0, slash + 1)) + texture->get<std::string>();
    std::string bytes, readError;
    if (!readFile(texturePath, bytes, readError)) {
        error = name + ": texture '" + texturePath + "': " + readError;
        return nullptr;
    }
    std::string decodeError;
    auto pixels = PngImage::Decode(texturePath, bytes, decodeError);
    if (!pixels) {
        error = name + ": texture '" + texturePath + "': " + decodeError;
        return nullptr;
    }
    // From here an early return destroys the partial atlas, which also removes it from the live
    // list.
    auto atlas = std::make_unique<SpriteAtlas>(name, std::move(pixels));
    const auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_array()) {
        error = name + ": \"sprites\" must be an array";
        return nullptr;
    }
    for (std::size_t i = 0; i < sprites->size(); ++i) {
        const auto& s = (*sprites)[i];
        const std::string at = name + ": sprites[" + std::to_string(i) + "]";
        // Pivot and border start at their defaults because ReadFloats runs for them only when the
        // key exists.
        float rect[4], pivot[2] = {0.5f, 0.5f}, border[4] = {0, 0, 0, 0};
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            error = at + ": needs a \"name\" string";
            return nullptr;
        }
        if (!s.contains("rect") || !ReadFloats(s["rect"], rect, 4)) {
            error = at + ": \"rect\" must be [x, y, width, height]";
            return nullptr;
        }
        if (s.contains("pivot") && !ReadFloats(s["pivot"], pivot, 2)) {
            error = at + ": \"pivot\" must be [x, y]";
            return nullptr;
        }
        if (s.contains("border") && !ReadFloats(s["border"], border, 4)) {
            error = at + ": \"border\" must be [left, bottom, right, top]";
            return nullptr;
        }
        const Texture2D& t = *atlas->GetTexture();
        // Touching the far edge is allowed: on a 256 wide texture, x 200 with width 56 passes and
        // width 57 fails.
        if (rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 || rect[0] + rect[2] > static_cast<float>(t.Width()) ||
            rect[1] + rect[3] > static_cast<float>(t.Height())) {
            error = at + ": \"rect\" lies outside the " + std::to_string(t.Width()) + "x" + std::to_string(t.Height()) + " texture";
            return nullptr;
        }
        atlas->Add(s["name"].get<std::string>(), {rect[0], rect[1], rect[2], rect[3]}, {pivot[0], pivot[1]},
                   {border[0], border[1], border[2], border[3]});
    }
    return atlas;
}

}  // namespace eng
