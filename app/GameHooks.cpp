#include "app/GameHooks.h"

#include "game/presentation/SoundExtension.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ShellHooks.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/windows/LoadingWindowHooks.h"
#include "game/ui/windows/UIWindows.h"

namespace korvane_app {

void GameHooks::Install() {
    using Korvane::GameEntry;
    using Korvane::ShellHooks;
    using Korvane::SoundExtension;
    ShellHooks::muteSoundGroup = [](std::string_view group, bool mute) { SoundExtension::Mute(GameEntry::Sound, group, mute); };
    ShellHooks::setSoundGroupVolume = [](std::string_view group, float volume) {
        SoundExtension::SetVolume(GameEntry::Sound, group, volume);
    };
    ShellHooks::playMusic = [](int musicId) { SoundExtension::PlayMusic(GameEntry::Sound, musicId); };
    // HotfixComponent starts the window manager on its first frame; it must be installed first.
    Korvane::UIManager::InstallAsWindowManager();
    // The game's window classes, and the loading window that covers every scene change.
    Korvane::RegisterUiWindows();
    Korvane::LoadingWindowHooks::Install();
}

void GameHooks::Uninstall() { Korvane::ShellHooks::Reset(); }

}  // namespace korvane_app
