/*
 * Stores the UI scale and the fullscreen choice, saves them and applies them to the window layers
 * and the screen. The setters write the store first and then apply; `ApplyStored` goes the other
 * way, from the store to the display.
 */
#include "game/ui/windows/DisplaySettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingComponent.h"
#include "game/core/GameEntry.h"
#include "game/ui/framework/UILayer.h"
#include "game/ui/framework/UILayers.h"
#include "game/ui/framework/UIManager.h"

namespace Korvane {

namespace {

float Clamped(float scale) {
    // NaN would pass through std::clamp unchanged, so non-finite values take the default instead.
    if (!std::isfinite(scale)) return DisplaySettings::UIScale.defaultValue;
    return std::clamp(scale, DisplaySettings::MinScale, DisplaySettings::MaxScale);
}

// A larger scale draws the same layout bigger: each layer's reference screen shrinks by it.
void ApplyScale(float scale) {
    // Without a manager nothing is resized; `ApplyStored` applies the stored scale later. A
    // reference width of 1200 at scale 1.2 becomes 1000, so a 100-unit widget covers a tenth of it
    // instead of a twelfth.
    const UIManager* manager = UIManager::Current();
    if (!manager) return;
    for (const UILayers::Layer* layer : UILayers::All)
        if (const UILayer* ui = manager->GetLayer(layer->Name))
            if (eng::CanvasScaler* scaler = ui->NativeCanvasScaler())
                scaler->referenceResolution = {manager->Resolution.x / scale, manager->Resolution.y / scale};
}

void Save(const char* what) {
    fw::SettingComponent* store = GameEntry::Setting();
    if (store && !store->Save()) fw::Log::Error("The settings could not be saved ({0}).", what);
}

}  // namespace

void DisplaySettings::SetUIScale(float scale) {
    scale = Clamped(scale);
    Settings::Set(GameEntry::Setting(), UIScale, scale);
    Save("the UI scale");
    ApplyScale(scale);
}

// Clamped again on reading, because the store may hold a value that did not come through
// `SetUIScale`.
float DisplaySettings::GetUIScale() { return Clamped(Settings::Get(GameEntry::Setting(), UIScale)); }

void DisplaySettings::SetFullscreen(bool on) {
    Settings::Set(GameEntry::Setting(), Fullscreen, on);
    Save("the fullscreen choice");
    eng::Screen::SetFullscreen(on);
}

bool DisplaySettings::IsFullscreen() { return eng::Screen::Fullscreen(); }

void DisplaySettings::ApplyStored() {
    ApplyScale(GetUIScale());
    static bool fullscreenApplied = false;
    if (fullscreenApplied) return;
    // Set before the screen call, and kept for the whole process.
    fullscreenApplied = true;
    eng::Screen::SetFullscreen(Settings::Get(GameEntry::Setting(), Fullscreen));
}

}  // namespace Korvane
