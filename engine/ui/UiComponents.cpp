/*
 * Connects the UI layer to two engine registries. One function gives each UI component type the
 * string name it is registered under; the other installs the cache loaders that turn raw file
 * contents into sprite atlases and fonts. A loader signals failure by returning null after writing
 * an error to the load report, so the cause reaches the caller's report and not just a missing
 * asset.
 */
#include "engine/ui/UiComponents.h"

#include "engine/assets/AssetCache.h"
#include "engine/assets/IAssetSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadReport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace eng {

void RegisterUiComponents(ComponentRegistry& registry) {
    // Core components are registered from here too, so a caller needs only this one call for both
    // sets.
    RegisterCoreComponents(registry);
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<GraphicRaycaster>("GraphicRaycaster");
    registry.Register<EventSystem>("EventSystem");
    registry.Register<Graphic>("Graphic");
    registry.Register<Image>("Image");
    registry.Register<RawImage>("RawImage");
    registry.Register<Text>("Text");
    registry.Register<Selectable>("Selectable");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<Slider>("Slider");
    registry.Register<TextInput>("TextInput");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<LayoutGroup>("LayoutGroup");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
    registry.Register<LinearLayoutGroup>("LinearLayoutGroup");
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<ContentSizeFitter>("ContentSizeFitter");
    registry.Register<RectMask>("RectMask");
    registry.Register<PointerTrigger>("PointerTrigger");
}

namespace {
// Only ASCII A to Z is changed, so the result doesn't depend on the locale and UTF-8 bytes in a
// file name pass through untouched.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}
bool EndsWith(std::string_view s, std::string_view suffix) {
    // The size test must come first: with a shorter `s` the subtraction would wrap around and
    // substr would throw.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
}  // namespace

void RegisterUiAssetLoaders(AssetCache& cache) {
    cache.RegisterLoader<SpriteAtlas>([](const std::string& name, std::string_view text, AssetCache& owner, LoadReport& report)
                                          -> std::unique_ptr<Asset> {
        // The extension is matched without regard to case, so "Icons.Atlas.JSON" is accepted,
        // while a plain "icons.json" is refused before any parsing.
        if (!EndsWith(Lower(name), ".atlas.json")) {
            report.Error(name, "", "a sprite atlas must be a .atlas.json file");
            return nullptr;
        }
        std::string error;
        auto atlas = SpriteAtlas::Parse(
            name, text,
            [&owner](const std::string& file, std::string& bytes, std::string& readError) {
                // Files the atlas refers to are read through the source of the cache doing the
                // load, so they come from the same place as the atlas itself. The lambda holds
                // `owner` by reference.
                return owner.Source().ReadText(file, bytes, readError);
            },
            error);
        if (!atlas) {
            // The parser names the file itself; the report takes it separately.
            const std::string prefix = name + ": ";
            // The prefix is cut only when the message starts with it: for "a.atlas.json",
            // "a.atlas.json: bad size" is reported as "bad size", and any other message goes
            // through whole.
            report.Error(name, "", error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error);
        }
        return atlas;
    });
    cache.RegisterLoader<Font>([](const std::string& name, std::string_view bytes, AssetCache&, LoadReport& report)
                                   -> std::unique_ptr<Asset> {
        std::string error;
        // The view is copied into a string of its own, so the font data passed on doesn't point
        // into the loader's input. Unlike the atlas loader, this one doesn't check the file name.
        auto font = Font::FromBytes(name, std::string(bytes), error);
        if (!font) report.Error(name, "", error);
        return font;
    });
}

}  // namespace eng
