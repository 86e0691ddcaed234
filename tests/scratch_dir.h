#pragma once

// A fresh, empty folder of one test's own under the temporary directory, removed with all it
// holds when the test is done. mkdtemp names it, so no two tests, runs or processes ever share
// one, and nothing a crashed run left behind is found in it.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace palisade::test {

class ScratchDir {
public:
    // `what` goes into the folder's name, to tell whose it is ("palisade-store-Ab12Cd").
    explicit ScratchDir(std::string what) {
        for (char& c : what) c = c == '/' ? '-' : c; // parameterised test names carry a slash
        std::string pattern = (std::filesystem::temp_directory_path() / ("palisade-" + what + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder for " + what);
        m_path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace palisade::test
