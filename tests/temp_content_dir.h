#pragma once

// A fresh, empty folder named content/ under a temporary directory of its own, removed again
// at the end, for tests that write the game's content on the spot.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/content/content_files.h"

namespace palisade::test {

class TempContentDir {
public:
    TempContentDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "palisade-content-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        m_base = pattern;
        m_root = m_base / "content";
        std::filesystem::create_directories(m_root);
    }
    ~TempContentDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_base, ec);
    }
    TempContentDir(const TempContentDir&) = delete;
    TempContentDir& operator=(const TempContentDir&) = delete;

    // Writes `text` to `relative` (e.g. "scenes/battle.json"), making folders as needed.
    void write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = m_root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + file.string());
    }
    // Writes build.json listing `scenes` (file names under scenes/), index 0 first.
    void writeBuildList(const std::vector<std::string>& scenes) const {
        std::string list;
        for (const std::string& s : scenes) list += (list.empty() ? "\"" : ", \"") + s + "\"";
        write("build.json", "{\"scenes\": [" + list + "]}");
    }
    void remove(const std::string& relative) const { std::filesystem::remove(m_root / relative); }
    // What `check`, a start-up check given the content files, says of this folder: its refusal,
    // or "" when it accepts the content.
    template <class Check> std::string refusalBy(Check check) const {
        try {
            check(ContentFiles::read(m_root));
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
    const std::filesystem::path& root() const { return m_root; }

private:
    std::filesystem::path m_base;
    std::filesystem::path m_root;
};

} // namespace palisade::test
