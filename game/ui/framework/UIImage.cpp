/*
 * Finds the native image on creation and shows sprites on it that an atlas loads asynchronously.
 * SetSpriteName remembers the name and starts the load; LoadImageSuccess applies the answer if
 * that name is still current. Loads reach the wrapper through a shared cell that is nulled on
 * destruction, so a late answer finds nobody.
 */
#include "game/ui/framework/UIImage.h"

#include "game/runtime/AtlasManager.h"
#include "game/runtime/Logger.h"
#include "game/ui/framework/UIUtil.h"

namespace Korvane {

UIImage::UIImage(IHolder* holder, UILocator var_arg)
    : UIBaseComponent(holder, std::move(var_arg)), m_self(std::make_shared<UIImage*>(this)) {}

UIImage::~UIImage() { *m_self = nullptr; }

void UIImage::OnCreate(const UIArgs& args) {
    UIBaseComponent::OnCreate({});
    m_nativeImage = UIUtil::FindImage(GetTransform(), {});
    if (const auto* config = UIArg<AtlasConfig::Config>(args, 0)) {
        m_atlasConfig = *config;
    } else if (const auto* const* pointer = UIArg<const AtlasConfig::Config*>(args, 0); pointer && *pointer) {
        m_atlasConfig = **pointer;
    }
    // Comes after the atlas argument is read, since the load needs m_atlasConfig.
    if (const std::string* name = UIArg<std::string>(args, 1)) SetSpriteName(*name);
}

void UIImage::SetSpriteName(std::string_view name) {
    // Stored before the checks, so GetSpriteName reports it even when no load can start.
    m_spriteName = std::string(name);
    if (!m_nativeImage) return;
    if (!m_atlasConfig) {
        Logger::LogError("UIImage.SetSpriteName : {0} has no atlas to load {1} from", GetName(), m_spriteName);
        return;
    }
    std::weak_ptr<UIImage*> self = m_self;
    AtlasManager::Instance().LoadImageAsync(*m_atlasConfig, m_spriteName,
                                            [self](eng::Sprite* sprite, const std::string& imageName) {
                                                if (auto alive = self.lock(); alive && *alive)
                                                    (*alive)->LoadImageSuccess(sprite, imageName);
                                            });
}

void UIImage::LoadImageSuccess(eng::Sprite* sprite, const std::string& name) {
    // An answer for a name asked earlier is ignored.
    eng::Image* image = m_nativeImage.Get();
    if (!image || !sprite || name != m_spriteName) return;
    image->SetSprite(sprite);
}

void UIImage::OnDestroyed() {
    *m_self = nullptr;
    // The fresh cell keeps the destructor's write through m_self valid; loads in flight still
    // point at the old cell.
    m_self = std::make_shared<UIImage*>(nullptr);
    m_nativeImage.Reset();
    m_atlasConfig.reset();
    m_spriteName.clear();
    UIBaseComponent::OnDestroyed();
}

}  // namespace Korvane
