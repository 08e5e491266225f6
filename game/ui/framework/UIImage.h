#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Image.h"
#include "game/runtime/AtlasConfig.h"
#include "game/ui/framework/UIBaseComponent.h"

namespace Korvane {

/// Wraps the image on its part (or the first below it); inert without one. Sprites come by
/// name from an atlas (creation arguments: optional atlas config, as `AtlasConfig::Config` or
/// a pointer to one, then an optional sprite name). Loads answer in a later frame; only the
/// answer for the name asked last is shown.
class UIImage : public UIBaseComponent {
public:
    UIImage(IHolder* holder, UILocator var_arg);
    ~UIImage() override;

    void OnCreate(const UIArgs& args) override;
    /// Stores the name and loads that sprite from the atlas.
    void SetSpriteName(std::string_view name);
    const std::string& GetSpriteName() const { return m_spriteName; }
    void SetSpriteAtlas(const AtlasConfig::Config& config) { m_atlasConfig = config; }
    const std::optional<AtlasConfig::Config>& GetSpriteAtlas() const { return m_atlasConfig; }
    eng::Image* NativeImage() const { return m_nativeImage.Get(); }

protected:
    void OnDestroyed() override;

private:
    void LoadImageSuccess(eng::Sprite* sprite, const std::string& name);

    eng::Ref<eng::Image> m_nativeImage;
    std::optional<AtlasConfig::Config> m_atlasConfig;
    std::string m_spriteName;
    // Shared with loads in flight; empty once this wrapper is deleted or gone.
    std::shared_ptr<UIImage*> m_self;
};

}  // namespace Korvane
