/*
 * Plays a click for buttons pressed anywhere in the interface, through the single onClick hook of
 * the UISystem. AddTo builds the object with its source and clip, Awake takes the hook and
 * OnDestroy clears it.
 */
#include "frontend/InterfaceSounds.h"

#include "frontend/SoundBank.h"
#include "frontend/SoundSetting.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/UISystem.h"

namespace aq {

AQ_REGISTER(InterfaceSounds) {
    r.field("clickClip", &InterfaceSounds::clickClip);
    r.field("volume", &InterfaceSounds::volume);
    r.field("source", &InterfaceSounds::source);
    r.method("Clicked", &InterfaceSounds::Clicked);
}

InterfaceSounds& InterfaceSounds::AddTo(World& world) {
    GameObject& o = world.CreateObject("InterfaceSounds");
    auto& src = o.AddComponent<AudioSource>();
    src.playOnAwake = false;
    auto& sounds = o.AddComponent<InterfaceSounds>();
    sounds.clickClip = SoundBank::Get("Click");
    sounds.source = &src;
    return sounds;
}

void InterfaceSounds::Awake() {
    SoundSetting::Apply(world());
    // Assigning replaces any earlier handler, so the last InterfaceSounds to wake is the one
    // heard. Clip and source are read at the click, which lets AddTo set them after adding the
    // component.
    world().system<UISystem>().onClick = [self = Ref<InterfaceSounds>(*this)](Button&) {
        if (self) self->Clicked();
    };
}

void InterfaceSounds::OnDestroy() {
    // A scene's objects go before the next scene's are made, which sets its own.
    world().system<UISystem>().onClick = nullptr;
}

void InterfaceSounds::Clicked() {
    if (source && clickClip) source->PlayOneShot(clickClip, volume);
}

}  // namespace aq
