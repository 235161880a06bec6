#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/WorldSystem.h"

namespace aq {

class World;

// Drives the world's audio backend: the silent one until the window installs a device backend.
// Every frame it moves the backend's clock and passes the listener's volume on when it changed.
class AudioSystem : public WorldSystem {
  public:
    explicit AudioSystem(World& world);
    void EndOfFrame() override;

    AudioBackend& backend() { return *backend_; }
    // Installs a backend (null puts the silent one back). Voices of the old one are forgotten.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Bumped by SetBackend, so a source knows its voice ids belong to a backend that is gone.
    int generation() const { return generation_; }
    // Passes the listener's volume to the backend when it changed.
    void ApplyListener();

  private:
    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    float appliedVolume_ = -1;
    int generation_ = 0;
};

}  // namespace aq
