#pragma once

#include <functional>
#include <string>

#include "platform/services/rewarded_video.h"

namespace palisade {

// The desktop's stand-in for the advertising service: "showing" a video puts up a card (a
// short house advert for the war mode) for a few seconds of real time. A video is ready
// unless one was shown in the last minute, or the player turned videos off.
class DesktopRewardedVideo final : public RewardedVideo {
public:
    static constexpr double kCardSeconds = 4.0;
    static constexpr double kCooldownSeconds = 60.0;

    // `clock` gives real seconds from any fixed start.
    DesktopRewardedVideo(bool disabled, std::function<double()> clock)
        : m_disabled(disabled), m_clock(std::move(clock)) {}

    bool isReady(std::string_view placement) override;
    void show(std::string_view placement) override;

    bool cardVisible() const { return m_shown && m_clock() < m_cardUntil; }
    // Fraction of the card's time left, 1 to 0, for its countdown.
    double cardRemaining() const;
    void dismissCard() { m_cardUntil = 0.0; }

    // The card's closing line, which the game fits to how far the player has come: the war
    // mode it advertises may be open already.
    void setInvitation(std::string line) { m_invitation = std::move(line); }
    const std::string& invitation() const { return m_invitation; }

private:
    bool m_disabled;
    std::function<double()> m_clock;
    bool m_shown = false;
    double m_lastShown = 0.0;
    double m_cardUntil = 0.0;
    std::string m_invitation = "Win mission 8 to open it from the main menu.";
};

} // namespace palisade
