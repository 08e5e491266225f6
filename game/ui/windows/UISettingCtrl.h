#pragma once
#include <string_view>

#include "framework/base/Language.h"
#include "game/ui/framework/UIBaseCtrl.h"

namespace Korvane {

/// Controller of "UISetting": every choice takes effect and is saved at once.
class UISettingCtrl : public UIBaseCtrl {
public:
    using UIBaseCtrl::UIBaseCtrl;

    /// The music slider drives the "Music" group; the sound slider the game and interface
    /// sounds ("Sound" and "UISound") together.
    enum class Channel { Music, Sound };

    void SetVolume(Channel channel, float volume);
    void SetMuted(Channel channel, bool muted);
    static float Volume(Channel channel);
    static bool Muted(Channel channel);

    void SetLanguage(fw::Language language);
    void SetUIScale(float scale);
    void SetFullscreen(bool on);

    /// Launch mode: back to the launch window.
    void OnClickBack();
    /// Pause mode: the fight goes on.
    void OnClickResume();
    /// Pause mode: the stage is lost, as the failure window's give-up loses it.
    void OnClickGiveUp();
};

}  // namespace Korvane
