#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "survival/PackInfo.h"

namespace aq {

// The collections screen: each pack unlocks after its number of watched videos.
class collectionsController : public Behaviour {
    AQ_CLASS(collectionsController, Behaviour)
  public:
    std::vector<PackInfo> Collection = std::vector<PackInfo>(4);
    int ad = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void watchAnAd(int x);
    void rewardAfterAdd();

  private:
    void Unlock(size_t i);
    void ShowCount(size_t i, int n);
    uint64_t subscription_ = 0;
};

}  // namespace aq
