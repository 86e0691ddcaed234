#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace palisade {

AnimationClip::AnimationClip(std::string name, bool loop, std::vector<AnimationFrame> frames,
                             std::vector<AnimationEvent> events)
    : name_(std::move(name)), loop_(loop), frames_(std::move(frames)), events_(std::move(events)) {
    if (frames_.empty()) throw std::invalid_argument("clip \"" + name_ + "\" has no frames");
    frameEnds_.reserve(frames_.size());
    for (const AnimationFrame& frame : frames_) {
        if (!(frame.duration > 0.0f))
            throw std::invalid_argument("clip \"" + name_ + "\" has a frame that does not last");
        length_ += frame.duration;
        frameEnds_.push_back(length_);
    }
    for (const AnimationEvent& event : events_) {
        if (!(event.time >= 0.0f && event.time <= length_ + kEventTimeSlack))
            throw std::invalid_argument("clip \"" + name_ + "\" has an event outside the clip");
    }
    std::stable_sort(events_.begin(), events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

std::size_t AnimationClip::frameAt(double time) const {
    double local = time;
    if (loop_) local = std::fmod(time, length_);
    if (local >= length_) return frames_.size() - 1;
    const auto end = std::upper_bound(frameEnds_.begin(), frameEnds_.end(), local);
    return std::min(static_cast<std::size_t>(end - frameEnds_.begin()), frames_.size() - 1);
}

std::size_t AnimationClip::frameAt(double time, std::size_t shown) const {
    // A clip that plays once only goes forward; the frame shown holds while its end is ahead.
    if (!loop_ && shown < frames_.size() && time < frameEnds_[shown] && (shown == 0 || time >= frameEnds_[shown - 1]))
        return shown;
    return frameAt(time);
}

} // namespace palisade
