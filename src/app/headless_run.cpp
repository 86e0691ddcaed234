#include "app/headless_run.h"

#include <ostream>

#include "app/app_options.h"
#include "app/headless_game.h"
#include "platform/key_value_store.h"

namespace palisade {

int runHeadless(const AppOptions& options, const ContentLibrary& content, KeyValueStore& store, std::ostream& out) {
    HeadlessGame game(content, store, options.seed);
    game.boot(options.scene);
    const double seconds = options.seconds.value_or(10.0);
    game.runSeconds(seconds);

    nlohmann::ordered_json line;
    line["scene"] = options.scene;
    line["seed"] = options.seed;
    line["seconds"] = seconds;
    line["frames"] = game.framesRun();
    for (const auto& [key, value] : game.engine().report().fields().items()) line[key] = value;
    out << line.dump() << std::endl;
    return 0;
}

} // namespace palisade
