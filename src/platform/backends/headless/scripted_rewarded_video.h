#pragma once

#include <string>
#include <vector>

#include "platform/services/rewarded_video.h"

namespace palisade {

// A video service whose readiness a test decides; remembers every placement shown.
class ScriptedRewardedVideo final : public RewardedVideo {
public:
    void setReady(bool ready) { m_ready = ready; }
    bool isReady(std::string_view placement) override {
        m_asked.emplace_back(placement);
        return m_ready;
    }
    void show(std::string_view placement) override { m_shown.emplace_back(placement); }
    const std::vector<std::string>& shown() const { return m_shown; }
    const std::vector<std::string>& asked() const { return m_asked; }

private:
    bool m_ready = true;
    std::vector<std::string> m_shown, m_asked;
};

} // namespace palisade
