/*
 * Indents JSON text, writes text to files beneath a folder, and parses text for the record reader.
 * Both public writers end in WriteJsonFile, which checks the path before anything touches the disk
 * and reports failure by a log line and false. Parsing reports failure by throwing instead.
 */
#include "studio/common/JsonTool.h"

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/data/OutsideText.h"
#include "engine/platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Kelu::Common {
namespace {

// Counts the backslashes directly before the quote. An odd number escapes it; an even number is
// made of escaped backslashes, so in "a\\" the final quote still closes the string.
bool IsEscaped(std::string_view text, size_t quoteAt) {
    size_t backslashes = 0;
    while (backslashes < quoteAt && text[quoteAt - 1 - backslashes] == '\\')
        ++backslashes;
    return backslashes % 2 == 1;
}

// Only a plain relative path may name the file, so that outside text can never write elsewhere; the
// write then resolves it beneath the folder, so that no symlink inside leads out of it either.
bool IsPlainRelativePath(const std::string& path) {
    // File calls that take C strings would stop at an embedded null and use a shorter name than
    // the one tested here.
    if (path.find('\0') != std::string::npos) return false;
    if (!path.empty() && (path.front() == '/' || path.front() == '\\')) return false;
    size_t start = 0;
    while (start <= path.size()) {
        // Both slash kinds separate parts, and only a whole part equal to ".." is refused:
        // "a/../b" fails at its second part, while "a..b" passes.
        const size_t end = std::min(path.find_first_of("/\\", start), path.size());
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool WriteJsonFile(const std::string& path, const std::string& jsonString, const std::string& folder) {
    if (!IsPlainRelativePath(path)) {
        engine::Debug::LogError(engine::Debug::Format(
            "Refused to write the JSON file {0}: the path must be relative to the data folder and must not "
            "contain \"..\"",
            engine::OutsideText::Quote(path)));
        return false;
    }
    // The suffix is added after the test, since a final ".." part would no longer compare equal
    // once ".json" followed it.
    const std::string name = path + ".json";
    std::string reason;
    if (!engine::Files::WriteAtomicBeneath(
            folder, name, std::vector<unsigned char>(jsonString.begin(), jsonString.end()), reason)) {
        engine::Debug::LogError(
            engine::Debug::Format("{0}: cannot be written ({1})",
                                  engine::OutsideText::Escape(engine::Files::Join(folder, name)), reason));
        return false;
    }
    return true;
}

} // namespace

// A single pass that tracks only depth and whether it is inside a string; it does not validate.
// Brackets, commas and colons inside strings are copied unchanged. For example {"a":1} becomes
// three lines, with "a": 1 indented one level in the middle.
std::string JsonTool::FormatJson(std::string_view str) {
    std::string out;
    out.reserve(str.size() * 2);
    long indent = 0;
    bool quoted = false;
    const auto appendIndent = [&out](long count) {
        for (long n = 0; n < count; ++n)
            out += INDENT_STRING;
    };
    for (size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        switch (c) {
        case '"':
            out += c;
            if (!IsEscaped(str, i)) quoted = !quoted;
            break;
        case '{':
        case '[':
            out += c;
            if (!quoted) {
                out += '\n';
                appendIndent(++indent);
            }
            break;
        case '}':
        case ']':
            if (!quoted) {
                out += '\n';
                // The depth drops before the indent is written, so the closing bracket lines up
                // with the line that opened it. Surplus closing brackets make the depth negative,
                // which adds no indent.
                appendIndent(--indent);
            }
            out += c;
            break;
        case ',':
            out += c;
            if (!quoted) {
                out += '\n';
                appendIndent(indent);
            }
            break;
        case ':':
            out += c;
            if (!quoted) out += ' ';
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

// Creating and replacing are one atomic write, so a file that exists is replaced like a new one is made.
bool JsonTool::CreateJsonFile(const std::string& path, const std::string& jsonString,
                              const std::string& folder) {
    return SaveJson(path, jsonString, folder);
}

bool JsonTool::SaveJson(const std::string& path, const std::string& jsonString, const std::string& folder) {
    return WriteJsonFile(path, jsonString, folder);
}

nlohmann::json JsonTool::Parse(const std::string& st) {
    auto parsed = engine::JsonText::Parse(st);
    if (!parsed) throw engine::ArgumentException("the JSON text cannot be read: " + parsed.error);
    // Returning a member would copy the whole document without the move.
    return std::move(parsed.value);
}

} // namespace Kelu::Common
