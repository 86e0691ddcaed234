#pragma once

// A fresh, empty folder named content/ under a temporary directory of its own, removed again
// at the end, for tests that write the game's content on the spot.

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/content/content_files.h"
#include "scratch_dir.h"

namespace palisade::test {

class TempContentDir {
public:
    TempContentDir() : m_base("content"), m_root(m_base.path() / "content") {
        std::filesystem::create_directories(m_root);
    }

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
    ScratchDir m_base;
    std::filesystem::path m_root;
};

} // namespace palisade::test
