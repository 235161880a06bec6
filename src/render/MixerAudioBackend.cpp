/*
 * Converts clips to the sound device's format, caches them and plays them on SDL_mixer channels.
 * Play looks the clip up in the cache, takes a free channel and hands out a voice id; later calls
 * find the channel again from that id. The voice and volume tables are indexed by channel, and an
 * entry outlives its sound until Stop or a later Play on that channel replaces it. Nothing plays
 * until Open has succeeded.
 */
#include "render/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace aq {

MixerAudioBackend::~MixerAudioBackend() {
    if (!open_) return;
    // Channels must stop before their chunks go, and the chunks must be freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    for (auto& c : clips_)
        if (c->chunk) Mix_FreeChunk(c->chunk);
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Create(std::string* error) {
    auto backend = std::make_unique<MixerAudioBackend>();
    if (!backend->Open(error)) return nullptr;
    return backend;
}

bool MixerAudioBackend::Open(std::string* error) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = std::string("no sound device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int channels = 0;
    if (!Mix_QuerySpec(&frequency_, &format_, &channels)) {
        if (error) *error = std::string("sound device: ") + Mix_GetError();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    deviceChannels_ = channels;
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    const float* key = clip.samples().data();
    for (auto& c : clips_)
        if (c->clip.samples().data() == key) return c->chunk;

    // Mono float at the clip's rate, converted by SDL to whatever the device runs.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate(), format_,
                          static_cast<Uint8>(deviceChannels_), frequency_) < 0)
        return nullptr;
    const size_t inBytes = clip.sampleCount() * sizeof(float);
    auto converted = std::make_unique<Converted>();
    converted->clip = clip;
    // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
    // the input.
    converted->bytes.resize(inBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(converted->bytes.data(), clip.samples().data(), inBytes);
    cvt.len = static_cast<int>(inBytes);
    cvt.buf = converted->bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    // Shrinking a vector does not move its data, and the chunk made next points into these bytes
    // without copying them.
    converted->bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    converted->chunk =
        Mix_QuickLoad_RAW(converted->bytes.data(), static_cast<Uint32>(converted->bytes.size()));
    if (!converted->chunk) return nullptr;
    // Clips made on the fly would pile up: past a bound, forget the ones no channel plays.
    if (clips_.size() >= 128) {
        // Runs before the new entry is added, so the new chunk, which no channel plays yet, cannot
        // be dropped. With 32 channels, at most 32 of the old entries survive.
        std::erase_if(clips_, [](const std::unique_ptr<Converted>& c) {
            for (int ch = 0; ch < kChannels; ++ch)
                if (Mix_Playing(ch) && Mix_GetChunk(ch) == c->chunk) return false;
            Mix_FreeChunk(c->chunk);
            return true;
        });
    }
    clips_.push_back(std::move(converted));
    return clips_.back()->chunk;
}

int MixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    if (!open_ || !clip) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    // -1 asks for the first free channel; when all are busy the call fails and the caller gets 0,
    // meaning no voice.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    const int voice = nextVoice_++;
    voiceOn_[static_cast<size_t>(channel)] = voice;
    volumeOn_[static_cast<size_t>(channel)] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    // A mixer channel keeps the volume of its last sound, so it is set anew for each one.
    ApplyVolume(channel);
    return voice;
}

int MixerAudioBackend::ChannelOf(int voice) const {
    // Unused channels hold 0, so a voice of 0 must not reach the search.
    if (voice <= 0) return -1;
    for (int c = 0; c < kChannels; ++c)
        if (voiceOn_[static_cast<size_t>(c)] == voice) return c;
    return -1;
}

void MixerAudioBackend::Stop(int voice) {
    const int c = ChannelOf(voice);
    if (c < 0) return;
    Mix_HaltChannel(c);
    voiceOn_[static_cast<size_t>(c)] = 0;
}

bool MixerAudioBackend::IsPlaying(int voice) const {
    const int c = ChannelOf(voice);
    // The table entry stays after a sound ends by itself, so the mixer is asked too.
    return c >= 0 && Mix_Playing(c) != 0;
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    const int c = ChannelOf(voice);
    if (c < 0) return;
    volumeOn_[static_cast<size_t>(c)] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyVolume(c);
}

void MixerAudioBackend::SetMasterVolume(float volume) {
    master_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    for (int c = 0; c < kChannels; ++c)
        if (voiceOn_[static_cast<size_t>(c)]) ApplyVolume(c);
}

int MixerAudioBackend::mixerVolume(int voice) const {
    const int c = ChannelOf(voice);
    return c >= 0 && Mix_Playing(c) ? Mix_Volume(c, -1) : -1;
}

void MixerAudioBackend::ApplyVolume(int channel) {
    const float v = volumeOn_[static_cast<size_t>(channel)] * master_;
    // Volume 0.5 under a master of 0.5 gives 0.25 * 128 = 32.
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

}  // namespace aq
