/*
 * Plays the button click through the game's sound component and stays silent when there is none.
 */
#include "game/ui/windows/WindowSound.h"

#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/presentation/SoundExtension.h"

namespace Korvane {

void WindowSound::Click() {
    if (fw::SoundComponent* sound = GameEntry::Sound())
        SoundExtension::PlaySound(sound, Constant::GameDef::ClickButtonSoundID);
}

}  // namespace Korvane
