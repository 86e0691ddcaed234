#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace palisade {

class ContentFiles;

// JSON files parsed ahead, from the bytes read at start, on a few helper threads while the loader works through what
// it already has. Each is handed over once, when the loader comes to it, so the order in which
// faults are reported stays the loader's own. Where there are no threads it reads nothing ahead.
class DocumentPrefetch {
public:
    DocumentPrefetch() = default;
    ~DocumentPrefetch(); // waits for the helpers
    DocumentPrefetch(const DocumentPrefetch&) = delete;
    DocumentPrefetch& operator=(const DocumentPrefetch&) = delete;

    // Starts parsing the files of `bytes` named, each given with the name its messages use.
    // Once only; `bytes` must outlive this.
    void start(const ContentFiles& bytes, const std::vector<std::pair<std::filesystem::path, std::string>>& files);
    // The parsed file if it was read ahead, else nothing; throws the ContentError its reading
    // raised. A file is handed over once.
    std::optional<nlohmann::json> take(const std::filesystem::path& file);

private:
    struct Pending {
        std::filesystem::path file;
        std::string shown;
        std::promise<nlohmann::json> promise;
        std::future<nlohmann::json> result;
    };
    void readShare(std::size_t first, std::size_t step);

    const ContentFiles* m_bytes = nullptr;
    std::map<std::filesystem::path, Pending> m_files; // by lexically normal path
    std::vector<Pending*> m_order; // the files in the order given, for the helpers' shares
    std::vector<std::future<void>> m_helpers;
};

} // namespace palisade
