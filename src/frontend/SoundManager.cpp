/*
 * Turns the name of a struck object into an impact clip and plays it through one audio source.
 * ClipFor tests groups of words in a fixed order and PlaySound plays what it returns; StrikeSound
 * also calls ClipFor alone, to learn whether an object counts as a prop. The shared instance is
 * claimed in Awake and released in OnDestroy.
 */
#include "frontend/SoundManager.h"

#include <initializer_list>

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

namespace aq {

AQ_REGISTER(SoundManager) {
    r.field("MetalSound", &SoundManager::MetalSound);
    r.field("WoodSound", &SoundManager::WoodSound);
    r.field("GrassSound", &SoundManager::GrassSound);
    r.field("TreeSound", &SoundManager::TreeSound);
    r.field("BuildingHitSound", &SoundManager::BuildingHitSound);
    r.field("CarHitSound", &SoundManager::CarHitSound);
    r.field("AS", &SoundManager::AS);
    r.field("IsPlaying", &SoundManager::IsPlaying);
    r.method("PlaySound", &SoundManager::PlaySound);
}

void SoundManager::Awake() {
    ClaimInstance(*this);
}

void SoundManager::Start() {
    // A source assigned beforehand is kept; an empty reference falls back to the one on this
    // object.
    if (!AS) AS = GetComponent<AudioSource>();
}

void SoundManager::OnDestroy() {
    ReleaseInstance(*this);
}

const AudioClip* SoundManager::ClipFor(std::string_view name) const {
    // Matches anywhere in the name and minds case: "Crate2" contains "Crate", but "crate" does
    // not.
    auto any = [name](std::initializer_list<std::string_view> words) {
        for (std::string_view w : words)
            if (name.find(w) != std::string_view::npos) return true;
        return false;
    };
    // Trees sound like the grass and bushes they stand in; TreeSound is never picked.
    if (any({"Bench", "Chair", "Parasol", "firewood", "table", "welcome", "Cube"})) return &WoodSound;
    // The order of the rules decides names that fit several: "treeSign" is metal, because "Sign"
    // is tested before "tree".
    if (any({"trash", "Sign", "LetterBox", "BeverageMachine", "Crate", "StreetLight"})) return &MetalSound;
    if (any({"bush", "Maple", "flowerbed", "tree"})) return &GrassSound;
    if (any({"Building"})) return &BuildingHitSound;
    if (any({"Vehicle"})) return &CarHitSound;
    return nullptr;
}

void SoundManager::PlaySound(const std::string& name) {
    if (!AS) return;
    const AudioClip* clip = ClipFor(name);
    if (clip && *clip) AS->PlayOneShot(*clip);
}

}  // namespace aq
