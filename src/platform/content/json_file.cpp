#include "platform/content/json_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/content/content_error.h"
#include "platform/objects/field_codec.h"

namespace palisade {

namespace fs = std::filesystem;

std::string contentDisplayName(const fs::path& file, const fs::path& contentRoot) {
    std::error_code ec;
    fs::path rel = fs::relative(file, contentRoot.parent_path(), ec);
    return ec || rel.empty() ? file.string() : rel.generic_string();
}

std::vector<fs::path> jsonFilesOf(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& displayName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(displayName, "", "expected a readable file, found none");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(displayName, "", std::string("expected valid JSON, ") + e.what());
    }
}

std::string pointerJoin(const std::string& base, const std::string& key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return base + "/" + escaped;
}

std::string pointerJoin(const std::string& base, std::size_t index) { return base + "/" + std::to_string(index); }

std::string describeJson(const nlohmann::json& j) {
    std::string text = j.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    switch (j.type()) {
    case nlohmann::json::value_t::string: return "a string (" + text + ")";
    case nlohmann::json::value_t::boolean: return "a boolean (" + text + ")";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return "a number (" + text + ")";
    case nlohmann::json::value_t::array: return "a list (" + text + ")";
    case nlohmann::json::value_t::object: return "an object (" + text + ")";
    case nlohmann::json::value_t::null: return "null";
    default: return text;
    }
}

float parseNumberAt(const nlohmann::json& j, ParseContext& ctx, const std::string& ptr) {
    if (!j.is_number()) ctx.fail(ptr, "expected a number, found " + describeJson(j));
    return j.get<float>();
}

} // namespace palisade
