/*
 * Shows the rewarded video when it is ready and has the level's controller double the reward, or
 * tells that controller that none is loaded.
 */
#include "core/rewarded_ad_manager.h"

#include "core/gameplay_controller.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/instance_slot.h"
#include "platform/objects/world.h"
#include "platform/services/rewarded_video.h"

namespace palisade {

void RewardedAdManager::describe(ClassBuilder<RewardedAdManager>& c) {
    c.op("RewardedAd", &RewardedAdManager::RewardedAd);
}

void RewardedAdManager::awake() { registerFirstInScene(instance, *this); }

void RewardedAdManager::RewardedAd() {
    GameplayController* level = GameplayController::instance.get();
    RewardedVideo& ads = world().ads();
    if (!ads.isReady(kPlacement)) {
        if (level) level->AdNotloaded();
        return;
    }
    ads.show(kPlacement);
    // With no controller in its slot the video is still shown, but nothing is doubled.
    if (level) level->DoubleReward();
}

} // namespace palisade
