/*
 * Stores the outcome of a content check as one JSON record and reads it back only when it still
 * applies. The writer hashes the body and adds that hash as "sum"; the reader takes "sum" out,
 * hashes the rest the same way and compares, then matches build and content digest against the
 * caller's values. Both sides go through sumOf, so a change to how the body is hashed makes
 * existing records unreadable. The build name comes from the running executable's ELF notes on
 * Linux, or else from an environment variable.
 */
#include "platform/content/content_verdict.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/content/content_files.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <elf.h>
#include <link.h>
#endif

namespace palisade {

namespace fs = std::filesystem;

namespace {

// Goes both into the body and into the hash call, and the reader turns down a record with another
// number. Raise it when the record's layout changes.
constexpr int kFormat = 1;
constexpr std::size_t kMaxRecordBytes = 1u << 20;

// The record's own check: any byte changed in what it says changes this.
std::string sumOf(const nlohmann::json& body) {
    // Sixteen hex digits and the closing zero; %016llx pads, so the text has the same length for
    // small hashes.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hashBytes(body.dump(), kFormat)));
    return hex;
}

// The JSON object keeps its keys sorted, so a body parsed from disk dumps to the same text as the
// one built here. The sum depends on that.
nlohmann::json bodyOf(const ContentVerdict& v) {
    return {{"format", kFormat}, {"build", v.build}, {"content", v.content}, {"scenes", v.sceneNames}};
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
int findBuildId(dl_phdr_info* info, std::size_t, void* out) {
    // Returning 0 asks dl_iterate_phdr for the next module; any other value ends the walk.
    if (info->dlpi_name && info->dlpi_name[0] != '\0') return 0; // the executable comes first, unnamed
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        // Program headers hold addresses relative to where the module was loaded, hence the added
        // base.
        const char* at = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
        const char* end = at + ph.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const char* name = at + sizeof(ElfW(Nhdr));
            // Name and descriptor are each padded to four bytes: a name of 5 bytes takes 8, one of
            // 4 takes 4.
            const auto* desc = reinterpret_cast<const unsigned char*>(name + ((note->n_namesz + 3) & ~3u));
            // The name size of 4 counts the closing zero, so three letters are compared.
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::string(name, 3) == "GNU") {
                std::string& hex = *static_cast<std::string*>(out);
                char digit[3];
                for (unsigned b = 0; b < note->n_descsz; ++b) {
                    std::snprintf(digit, sizeof digit, "%02x", desc[b]);
                    hex += digit;
                }
                return 1;
            }
            at = reinterpret_cast<const char*>(desc) + ((note->n_descsz + 3) & ~3u);
        }
    }
    // The executable has no build id: stop here, or a library's id could be taken for the
    // program's.
    return 1;
}
#endif

} // namespace

fs::path contentVerdictFile(const fs::path& dataDir) { return dataDir / "content-check.json"; }

std::optional<ContentVerdict> readContentVerdict(const fs::path& file, const std::string& build,
                                                 const std::string& digest) {
    if (build.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (text.size() > kMaxRecordBytes) return std::nullopt;
    // With exceptions off, malformed text gives a discarded value, which is_object() turns down
    // below.
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object() || !record.contains("sum") || !record["sum"].is_string()) return std::nullopt;
    nlohmann::json body = record;
    body.erase("sum");
    if (sumOf(body) != record["sum"].get<std::string>()) return std::nullopt;
    // The sum holds, so the fields are the ones written: only their values remain to compare.
    ContentVerdict v;
    // at() and get() throw on a missing key or a wrong type, which ends as no record rather than
    // an error.
    try {
        if (body.at("format").get<int>() != kFormat) return std::nullopt;
        v.build = body.at("build").get<std::string>();
        v.content = body.at("content").get<std::string>();
        v.sceneNames = body.at("scenes").get<std::vector<std::string>>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    if (v.build != build || v.content != digest || v.sceneNames.empty()) return std::nullopt;
    return v;
}

bool writeContentVerdict(const fs::path& file, const ContentVerdict& verdict) {
    if (verdict.build.empty()) return false;
    nlohmann::json record = bodyOf(verdict);
    record["sum"] = sumOf(bodyOf(verdict));
    const fs::path temporary = file.string() + ".new";
    {
        // The inner block closes the stream before the rename. The flush inside it brings out
        // write errors, such as a full disk, while the old record is still in place.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << record.dump(1) << "\n";
        if (!out.flush()) {
            std::error_code ec;
            fs::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (!ec) return true;
    fs::remove(temporary, ec);
    return false;
}

std::string thisBuild() {
    std::string id;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    dl_iterate_phdr(findBuildId, &id);
#endif
    if (id.empty())
        if (const char* given = std::getenv("PALISADE_BUILD")) id = given;
    return id;
}

} // namespace palisade
