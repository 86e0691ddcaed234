/*
 * Parses a list of JSON files on helper threads and keeps each outcome, document or exception, in
 * a promise until the loader asks for it. start() fills the map and the order list before any
 * helper runs, and neither changes shape afterwards, so helpers and take() need no lock. They meet
 * only at each file's promise and future.
 */
#include "platform/content/document_prefetch.h"

#include <algorithm>
#include <system_error>
#include <thread>

#include "platform/content/content_files.h"
#include "platform/content/json_file.h"
#include "platform/services/background_work.h"

namespace palisade {

namespace {
// Parsing is memory-bound: past a few threads more of them only queue for memory.
constexpr std::size_t kMaxHelpers = 4;
} // namespace

// Helpers use this object and its entries, so they must finish before the members go.
DocumentPrefetch::~DocumentPrefetch() {
    for (auto& helper : m_helpers) helper.wait();
}

void DocumentPrefetch::start(const ContentFiles& bytes,
                             const std::vector<std::pair<std::filesystem::path, std::string>>& files) {
    if (kBackgroundLaunch != std::launch::async || !m_order.empty()) return;
    m_bytes = &bytes;
    for (const auto& [file, shown] : files) {
        // A file listed twice under equal normal paths keeps its first entry. Map entries never
        // move, so the pointers in m_order stay good as more are added.
        auto [it, added] = m_files.try_emplace(file.lexically_normal());
        if (!added) continue;
        it->second.file = file;
        it->second.shown = shown;
        it->second.result = it->second.promise.get_future();
        m_order.push_back(&it->second);
    }
    const std::size_t helpers = std::min(
        {kMaxHelpers, m_order.size(), static_cast<std::size_t>(std::max(1u, std::thread::hardware_concurrency()))});
    for (std::size_t h = 0; h < helpers; ++h) {
        try {
            m_helpers.push_back(std::async(std::launch::async, [this, h, helpers] { readShare(h, helpers); }));
        } catch (const std::system_error&) {
            readShare(h, helpers); // no thread to be had: this share is read now
        }
    }
}

void DocumentPrefetch::readShare(std::size_t first, std::size_t step) {
    // Shares interleave and never overlap: with 10 files and 4 helpers, helper 1 reads files 1, 5
    // and 9.
    for (std::size_t i = first; i < m_order.size(); i += step) {
        Pending& p = *m_order[i];
        try {
            p.promise.set_value(parseContentFile(*m_bytes, p.file, p.shown));
        } catch (...) {
            // Kept for take(), which rethrows it on the loader's thread; the helper goes on with
            // its next file.
            p.promise.set_exception(std::current_exception());
        }
    }
}

std::optional<nlohmann::json> DocumentPrefetch::take(const std::filesystem::path& file) {
    auto it = m_files.find(file.lexically_normal());
    if (it == m_files.end() || !it->second.result.valid()) return std::nullopt;
    // Waits if the file is still being parsed. get() also leaves the future invalid, which is how
    // a second call finds nothing.
    return it->second.result.get();
}

} // namespace palisade
