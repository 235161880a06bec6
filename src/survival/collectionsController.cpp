/*
 * Counts rewarded videos per pack and opens a pack once its target is reached. watchAnAd stores
 * the chosen index in ad and asks for the video; the completion event later calls rewardAfterAdd,
 * which reads that index back. Counts and unlock flags live in the saved settings, and Start
 * rebuilds labels and buttons from them.
 */
#include "survival/collectionsController.h"

#include <string>

#include "core/SaveKeys.h"
#include "core/SavedSettings.h"
#include "core/Widgets.h"
#include "platform/engine/DevLog.h"
#include "platform/engine/World.h"
#include "platform/services/AdService.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace aq {

AQ_REGISTER(collectionsController) {
    r.field("Collection", &collectionsController::Collection);
    r.field("ad", &collectionsController::ad);
    r.method("watchAnAd", &collectionsController::watchAnAd);
    r.method("rewardAfterAdd", &collectionsController::rewardAfterAdd);
}

namespace {
std::string CountKey(size_t i) {
    return keys::PackPrefix + std::to_string(i);
}
}  // namespace

void collectionsController::Start() {
    World& w = world();
    for (size_t i = 0; i < Collection.size(); ++i) {
        // A nonzero value under PackID means unlocked, whatever the video count says.
        if (SavedSettings::GetInt(w, Collection[i].PackID) != 0)
            Unlock(i);
        else
            ShowCount(i, SavedSettings::GetInt(w, CountKey(i)));
    }
}

// A nonzero subscription_ means one is already held, so a repeated enable cannot make one video
// count twice. The callback checks its Ref before calling in, in case the component has gone.
void collectionsController::OnEnable() {
    Services* s = world().services();
    if (!s || subscription_) return;
    subscription_ = s->ads().SubscribeRewardedVideoCompleted([self = Ref<collectionsController>(this)] {
        if (self) self->rewardAfterAdd();
    });
}

void collectionsController::OnDisable() {
    if (!subscription_) return;
    if (Services* s = world().services()) s->ads().UnsubscribeRewardedVideoCompleted(subscription_);
    subscription_ = 0;
}

void collectionsController::watchAnAd(int x) {
    ad = x;
    if (Services* s = world().services()) s->ads().ShowRewardedVideo(AdService::kRewardedPlacement);
}

void collectionsController::rewardAfterAdd() {
    if (ad < 0 || ad >= static_cast<int>(Collection.size())) {
        log().Write("collectionsController: no pack " + std::to_string(ad) + " to count the video for");
        return;
    }
    World& w = world();
    const size_t a = static_cast<size_t>(ad);
    const int n = SavedSettings::GetInt(w, CountKey(a)) + 1;
    SavedSettings::SetInt(w, CountKey(a), n);
    // With AdsToWatch at 3, a saved count of 1 becomes 2 and the label reads "View 2 / 3 Ads to
    // Unlock."; the next video makes it 3 and takes an unlocking branch.
    if (n < Collection[a].AdsToWatch) {
        ShowCount(a, n);
    } else if (ad == 3) {
        // The last pack stands for the whole collection.
        for (size_t i = 0; i < 4 && i < Collection.size(); ++i) {
            SavedSettings::SetInt(w, Collection[i].PackID, 1);
            Unlock(i);
        }
    } else {
        SavedSettings::SetInt(w, Collection[a].PackID, 1);
        Unlock(a);
    }
}

void collectionsController::Unlock(size_t i) {
    Widgets::SetText(Collection[i].infoField, "Unlocked");
    Widgets::SetInteractable(Collection[i].Btn, false);
}

void collectionsController::ShowCount(size_t i, int n) {
    Widgets::SetText(
        Collection[i].infoField,
        "View " + std::to_string(n) + " / " + std::to_string(Collection[i].AdsToWatch) + " Ads to Unlock.");
}

}  // namespace aq
