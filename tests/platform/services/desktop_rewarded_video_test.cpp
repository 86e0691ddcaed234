/*
 * Drives DesktopRewardedVideo with a clock set by hand, so that the card's display time and the
 * rest between videos are checked without waiting.
 */
#include <gtest/gtest.h>

#include "platform/services/desktop_rewarded_video.h"

namespace palisade {
namespace {

TEST(DesktopRewardedVideo, ShowsACardAndRestsForAMinute) {
    double now = 100.0;
    DesktopRewardedVideo video(false, [&] { return now; });
    EXPECT_TRUE(video.isReady("rewardedVideo"));
    video.show("rewardedVideo");
    EXPECT_TRUE(video.cardVisible());
    now += DesktopRewardedVideo::kCardSeconds + 0.01;
    EXPECT_FALSE(video.cardVisible());
    EXPECT_FALSE(video.isReady("rewardedVideo")) << "one video a minute";
    // The rest is measured from the show at 100, and its exact end already counts as ready.
    now = 100.0 + DesktopRewardedVideo::kCooldownSeconds;
    EXPECT_TRUE(video.isReady("rewardedVideo"));
}

TEST(DesktopRewardedVideo, TurnedOffIsNeverReady) {
    DesktopRewardedVideo video(true, [] { return 0.0; });
    EXPECT_FALSE(video.isReady("rewardedVideo"));
}

} // namespace
} // namespace palisade
