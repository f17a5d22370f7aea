#include "screens/ButtonSound.h"

#include "audio/AudioController.h"
#include "core/Define.h"

namespace blockshot {

void PlayButtonSound() {
    if (AudioController* audio = AudioController::Instance()) {
        audio->SoundPlay(Define::SoundButton, AudioController::m_fMainVolume);
    }
}

}  // namespace blockshot
