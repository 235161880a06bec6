/*
 * Keeps the saved sound switch and the listener's volume in step. Set writes both and Apply copies
 * the saved value to the listener. Toggle and ShowState read the listener and not the save, so
 * they reflect the saved choice only once Apply or Set has run.
 */
#include "frontend/SoundSetting.h"

#include "core/SavedSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace aq {

bool SoundSetting::On(World& world) {
    return SavedSettings::Get(world, keys::Sound) != 0;
}

void SoundSetting::Set(World& world, bool on) {
    SavedSettings::Set(world, keys::Sound, on ? 1 : 0);
    AudioListener::setVolume(on ? 1.0f : 0.0f);
}

void SoundSetting::Apply(World& world) {
    AudioListener::setVolume(On(world) ? 1.0f : 0.0f);
}

bool SoundSetting::Toggle(World& world) {
    const bool on = AudioListener::volume() <= 0;
    Set(world, on);
    return on;
}

void SoundSetting::ShowState(const Ref<Button>& button, const std::vector<std::string>& sprites) {
    const size_t sprite = AudioListener::volume() > 0 ? 1 : 0;
    if (button && sprite < sprites.size())
        if (auto* img = button->GetComponent<Image>()) img->sprite = sprites[sprite];
}

}  // namespace aq
