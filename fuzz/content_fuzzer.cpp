// Feeds one content file of any kind to the real loader: the first byte picks which file of a
// copy of the game's content the rest replaces. Whatever the bytes, the load must end in a
// ContentError or a library that can play a few frames; anything else is a fault.

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/game_types.h"
#include "game/headless_game.h"
#include "platform/content/asset_check.h"
#include "platform/content/content_error.h"
#include "platform/content/content_library.h"
#include "platform/objects/type_registry.h"
#include "platform/store/memory_store.h"

namespace {

namespace fs = std::filesystem;

// The files a fuzz input may stand for, by its first byte (modulo the count). The build list of
// the copy is cut to the menu and two battles, so each load stays quick.
const char* const kKinds[] = {"layers.json",
                              "build.json",
                              "scenes/mission_01.json",
                              "scenes/battlefield.json",
                              "scenes/main_menu.json",
                              "templates/bluecoat.json",
                              "animations/bluecoat.json",
                              "sprites/battlefield.json",
                              "shapes/soldier.json",
                              "palettes/armies.json",
                              "sounds/effects.json",
                              "sounds/music.json",
                              "effects/battle.json",
                              "scenes/war_mode_1.json"};
constexpr std::size_t kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);
const char* const kBuildList = R"({"scenes": ["main_menu.json", "mission_01.json", "war_mode_1.json"]})";

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

struct Workspace {
    fs::path base, root;
    std::vector<std::string> originals;
    palisade::TypeRegistry types;

    Workspace() {
        const fs::path shm("/dev/shm");
        std::error_code ec;
        std::string pattern =
            ((fs::is_directory(shm, ec) ? shm : fs::temp_directory_path()) / "palisade-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        base = pattern;
        root = base / "content";
        fs::copy(PALISADE_FUZZ_CONTENT_DIR, root, fs::copy_options::recursive);
        std::ofstream(root / "build.json", std::ios::trunc) << kBuildList;
        for (const char* kind : kKinds) originals.push_back(readAll(root / kind));
        palisade::registerGameTypes(types);
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(base, ec);
    }
};

Workspace& workspace() {
    static Workspace w;
    return w;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Workspace& w = workspace();
    const std::size_t kind = data[0] % kKindCount;
    const fs::path file = w.root / kKinds[kind];
    writeAll(file, data + 1, size - 1);
    try {
        palisade::ContentLibrary content(w.types, w.root);
        palisade::checkAssets(content);
        // Content that loads must also play: a value the loader let through may not break a battle.
        // Two battles are enough; a long build list would only slow the search down.
        const int scenes = std::min(3, static_cast<int>(content.buildList().size()));
        for (int scene = 1; scene < scenes; ++scene) {
            palisade::MemoryStore store;
            palisade::HeadlessGame game(content, store, 1);
            game.boot(scene);
            game.runFrames(30);
        }
    } catch (const palisade::ContentError&) {}
    const std::string& original = w.originals[kind];
    writeAll(file, reinterpret_cast<const std::uint8_t*>(original.data()), original.size());
    return 0;
}
