/*
 * Turns content text into JSON documents and words the errors about them. Reading from disk and
 * reading from bytes already held both end in parseJsonText, which checks size, then nesting
 * depth, then syntax, and reports each failure as a ContentError under the display name. The other
 * functions build the pieces of such messages: file names, JSON pointers, lists of allowed names
 * and short descriptions of values.
 */
#include "platform/content/json_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content/content_error.h"
#include "platform/content/content_files.h"
#include "platform/objects/field_codec.h"

namespace palisade {

namespace fs = std::filesystem;

// With a root of /data/content, the file /data/content/scenes/a.json becomes
// "content/scenes/a.json". When no relative path can be made, the path is shown as given.
std::string contentDisplayName(const fs::path& file, const fs::path& contentRoot) {
    std::error_code ec;
    fs::path rel = fs::relative(file, contentRoot.parent_path(), ec);
    return ec || rel.empty() ? file.string() : rel.generic_string();
}

std::vector<fs::path> jsonFilesOf(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    fs::directory_iterator it(dir, ec);
    if (ec)
        throw ContentError(contentDisplayName(dir, dir.parent_path()), "",
                           "expected a readable folder, " + ec.message());
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code typeError;
        // The extension is compared exactly, so "a.JSON" is left out.
        if (it->is_regular_file(typeError) && it->path().extension() == ".json") files.push_back(it->path());
    }
    // A folder is listed in no promised order; sorting gives the same sequence on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

namespace {

// Where the text first nests deeper than kMaxJsonDepth, as "line L, column C", or "" when it never
// does. The reader and everything that walks a document afterwards recurse once per level, so a
// file nested thousands deep would otherwise end in a stack overflow rather than a message. Every
// content file is scanned at start, so the scan keeps to the depth; the place is counted out
// only for a file that fails.
std::string tooDeepAt(const std::string& text) {
    int depth = 0;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* at = begin;
    for (; at != end; ++at) {
        const char c = *at;
        // Brackets inside strings are text and must not count towards the depth.
        if (c == '"') {
            // A string ends at the first quote that no backslash escapes.
            for (++at; at != end && *at != '"'; ++at)
                if (*at == '\\' && at + 1 != end) ++at;
            // Text that ends inside a string stops here, since the loop's own step would move past
            // the end. The parser reports the missing quote later.
            if (at == end) break;
        } else if (c == '[' || c == '{') {
            // Leaves `at` on the bracket that goes too deep, the 65th one open at once, and the
            // count below stops there.
            if (++depth > kMaxJsonDepth) break;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Reached only above zero: surplus closing brackets must not push the depth negative,
            // or later nesting could go deeper than the limit unnoticed.
            --depth;
        }
    }
    if (depth <= kMaxJsonDepth) return {};
    std::size_t line = 1, column = 1;
    for (const char* p = begin; p != at; ++p) {
        if (*p == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace

// An empty file passes the opening check and fails in the parser as invalid JSON.
nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& displayName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(displayName, "", "expected a readable file, found none");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parseJsonText(buffer.str(), displayName);
}

nlohmann::json parseContentFile(const ContentFiles& files, const std::filesystem::path& file,
                                const std::string& displayName) {
    // A null pointer means the file's bytes are not held; problemWith then supplies the reason for
    // the message.
    if (const std::string* bytes = files.bytes(file)) return parseJsonText(*bytes, displayName);
    throw ContentError(displayName, "", files.problemWith(file));
}

std::string tooLargeProblem(std::uint64_t bytes) {
    return "expected a file of at most " + std::to_string(kMaxJsonFileBytes / (1024 * 1024)) + " MiB, found " +
           std::to_string(bytes) + " bytes";
}

nlohmann::json parseJsonText(const std::string& text, const std::string& displayName) {
    if (text.size() > kMaxJsonFileBytes) throw ContentError(displayName, "", tooLargeProblem(text.size()));
    // Must come before the parse, whose recursion the depth limit is there to bound.
    const std::string deep = tooDeepAt(text);
    if (!deep.empty())
        throw ContentError(displayName, "",
                           "expected lists and objects nested at most " + std::to_string(kMaxJsonDepth) +
                               " deep, found deeper nesting at " + deep);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Parse errors and numbers past what a double holds (1e400) alike.
        throw ContentError(displayName, "", std::string("expected valid JSON, ") + e.what());
    }
}

std::string pointerJoin(const std::string& base, const std::string& key) {
    std::string escaped;
    // Each character is escaped once from the original key, so a "~" that an escape brings in is
    // not escaped again: "a/b~c" becomes "a~1b~0c".
    for (char c : key) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return base + "/" + escaped;
}

std::string pointerJoin(const std::string& base, std::size_t index) { return base + "/" + std::to_string(index); }

std::optional<UnknownKey> findUnknownKey(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
                                         std::string_view noun) {
    // Keys come in sorted order, so of several unknown ones the alphabetically first is named,
    // wherever it stands in the file. Callers pass an object: key() throws on the elements of a
    // list.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), std::string_view(it.key())) != allowed.end()) continue;
        return UnknownKey{it.key(), "expected one of the " + std::string(noun) + " " + joinNames(allowed) +
                                        ", found \"" + it.key() + "\""};
    }
    return std::nullopt;
}

std::string joinNames(std::initializer_list<std::string_view> names) {
    std::string text;
    for (std::string_view n : names) {
        if (!text.empty()) text += ", ";
        text += n;
    }
    return text;
}

std::string describeJson(const nlohmann::json& j) {
    std::string text = j.dump();
    // Keeps messages short: 37 bytes and three dots make 40, the longest text left uncut.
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
    return FieldCodec<float>::parse(j, ctx, ptr);
}

std::string numberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Both bounds are allowed values: from 0 to 1, both 0 and 1 pass. The elements must already be
// known to be numbers, as get<double>() throws a JSON type error on a string instead of a
// ContentError. fail() throws, so the first value outside ends the check.
void refuseOutside(const nlohmann::json& list, ParseContext& ctx, const std::string& ptr, float low, float high) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const double v = list[i].get<double>();
        if (v < low || v > high)
            ctx.fail(pointerJoin(ptr, i), "expected a number from " + numberText(low) + " to " + numberText(high) +
                                              ", found " + describeJson(list[i]));
    }
}

} // namespace palisade
