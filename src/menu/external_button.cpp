#include "menu/external_button.h"

#include "platform/content/link_settings.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/world.h"
#include "platform/services/system_shell.h"

namespace palisade {

void externalButton::describe(ClassBuilder<externalButton>& c) {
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

} // namespace palisade
