// Opens a progress store made of the fuzz input through the real open-and-recover path. The
// input is the store file, optionally followed by "--wal--" and its write-ahead log, and then by
// "--flushes--" and the flush journal of an older version. Whatever the bytes: a damaged file is
// moved aside unchanged, a store that opens keeps what it is given (the next start checks it as
// this one did and takes it for ours), and nothing crashes.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "core/game_manager.h"
#include "platform/store/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const fs::path& folder() {
    static const fs::path dir = [] {
        std::error_code ec;
        const fs::path shm("/dev/shm");
        std::string pattern =
            ((fs::is_directory(shm, ec) ? shm : fs::temp_directory_path()) / "palisade-store-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        // Every run leaves a store and its log there; /dev/shm is memory, so the folder goes
        // at exit. The name is kept apart from `dir`, which is destroyed before this runs.
        static const std::string made = pattern;
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(made, ignored);
        });
        return fs::path(pattern);
    }();
    return dir;
}

void check(bool ok) {
    if (!ok) abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view whole(reinterpret_cast<const char*>(data), size);
    const std::size_t journalAt = whole.find("--flushes--");
    const std::string_view input = whole.substr(0, journalAt);
    const std::size_t split = input.find("--wal--");
    const std::string_view db = input.substr(0, split);
    const fs::path dir = folder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
    const fs::path file = dir / "progress.db";
    writeAll(file, db);
    if (split != std::string_view::npos) writeAll(dir / "progress.db-wal", input.substr(split + 7));
    std::string_view journal;
    if (journalAt != std::string_view::npos) {
        journal = whole.substr(journalAt + 11);
        writeAll(dir / "progress.db.flushes", journal);
    }

    std::int32_t written[60] = {};
    {
        palisade::StoreOpenResult opened = palisade::SqliteStore::open(file);
        check((opened.store == nullptr) != opened.error.empty());
        // Whatever was moved aside is kept byte for byte: the store, or only an old journal.
        if (opened.recovery) {
            const bool journalOnly = opened.recovery->original != file;
            check(readAll(opened.recovery->movedTo) == (journalOnly ? journal : db));
        }
        if (!opened.store) return 0;
        std::size_t i = 0;
        for (const auto& key : palisade::GameManager::saveOrder()) {
            const std::int32_t v = opened.store->getInt(key.name, 0);
            written[i] = v == INT32_MAX ? v : v + 1;
            opened.store->setInt(key.name, written[i++]);
        }
        if (!opened.store->flush()) return 0;
    }
    palisade::StoreOpenResult again = palisade::SqliteStore::open(file);
    check(again.store != nullptr && !again.recovery);
    std::size_t i = 0;
    for (const auto& key : palisade::GameManager::saveOrder()) check(again.store->getInt(key.name, 0) == written[i++]);
    return 0;
}
