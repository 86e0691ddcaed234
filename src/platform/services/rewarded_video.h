#pragma once

#include <string_view>

namespace palisade {

// The advertising service that shows a rewarded video for a named placement.
class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual bool isReady(std::string_view placement) = 0;
    virtual void show(std::string_view placement) = 0;
};

} // namespace palisade
