#pragma once

#include <string_view>

#include "platform/objects/component.h"
#include "platform/objects/object_ref.h"

namespace palisade {

template <class T> class ClassBuilder;

// The menu's four buttons to outside pages. Each opens, in the system's browser, the https
// address that content/links.json sets under its own name; a name the file does not set
// opens nothing. When a page cannot be opened (no browser, or the opener gave up) the
// notice is shown for a few seconds.
class externalButton final : public Component {
public:
    ObjectRef notice; // may be absent; the four buttons share one
    float noticeSeconds = 4.0f;

    void OpenTallowmarsh() { open(kStorePage); }
    void OpenDiscord() { open(kChatInvite); }
    void OpenTwitter() { open(kSocialProfile); }
    void OpenYoutube() { open(kVideoChannel); }

    // The names of the four addresses in links.json.
    static constexpr std::string_view kStorePage = "storePage";
    static constexpr std::string_view kChatInvite = "chatInvite";
    static constexpr std::string_view kSocialProfile = "socialProfile";
    static constexpr std::string_view kVideoChannel = "videoChannel";

    void HideNotice();

    void update() override;
    static void describe(ClassBuilder<externalButton>& c);

private:
    void open(std::string_view link);
};

} // namespace palisade
