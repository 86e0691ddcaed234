#include "menu/external_button.h"

#include "platform/content/link_settings.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/services/system_shell.h"

namespace palisade {

void externalButton::describe(ClassBuilder<externalButton>& c) {
    c.field("notice", &externalButton::notice);
    c.field("noticeSeconds", &externalButton::noticeSeconds, 0.5f, 60.0f);
    c.op("HideNotice", &externalButton::HideNotice);
    c.op("OpenTallowmarsh", &externalButton::OpenTallowmarsh);
    c.op("OpenDiscord", &externalButton::OpenDiscord);
    c.op("OpenTwitter", &externalButton::OpenTwitter);
    c.op("OpenYoutube", &externalButton::OpenYoutube);
}

// The address was checked to be https when the content loaded; the shell hands it to the
// browser as one argument, never through a command line.
void externalButton::open(std::string_view link) {
    const LinkSettings* links = world().links();
    const std::string_view address = links ? links->address(link) : std::string_view();
    if (!address.empty()) world().shell().openUrl(address);
}

// The answer comes later than the press: the opener may take a moment to give up.
void externalButton::update() {
    if (!world().shell().takeOpenFailure()) return;
    GameObject* shown = notice.get();
    if (!shown) return;
    shown->setActive(true);
    cancelInvoke("HideNotice");
    invoke("HideNotice", noticeSeconds);
}

void externalButton::HideNotice() {
    if (GameObject* shown = notice.get()) shown->setActive(false);
}

} // namespace palisade
