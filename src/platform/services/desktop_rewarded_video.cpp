/*
 * Both the card's countdown and the wait between videos run from one clock reading in show().
 */
#include "platform/services/desktop_rewarded_video.h"

#include <algorithm>

namespace palisade {

bool DesktopRewardedVideo::isReady(std::string_view) {
    if (m_disabled) return false;
    // Dismissing the card early does not shorten this wait.
    return !m_shown || m_clock() - m_lastShown >= kCooldownSeconds;
}

void DesktopRewardedVideo::show(std::string_view) {
    m_shown = true;
    m_lastShown = m_clock();
    m_cardUntil = m_lastShown + kCardSeconds;
}

double DesktopRewardedVideo::cardRemaining() const {
    if (!cardVisible()) return 0.0;
    // The clock may pass m_cardUntil after cardVisible() read it; the clamp then gives 0.
    return std::clamp((m_cardUntil - m_clock()) / kCardSeconds, 0.0, 1.0);
}

} // namespace palisade
