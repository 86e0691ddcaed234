#pragma once

#include "platform/objects/component.h"

namespace palisade {

template <class T> class ClassBuilder;

// Asks the advertising service for the rewarded video that doubles the battle's coins.
class RewardedAdManager final : public Component {
public:
    static inline Ref<RewardedAdManager> instance;
    static constexpr const char* kPlacement = "rewardedVideo";

    // The reward is given as soon as the video is asked to show, however the video ends.
    void RewardedAd();

    void awake() override;
    static void describe(ClassBuilder<RewardedAdManager>& c);
};

} // namespace palisade
