#pragma once
// JSON text of plain records: compact writing, indenting, reading back, and plain JSON text files
// inside the application's data folder.
#include "engine/core/Exceptions.h"
#include "engine/platform/Application.h"
#include "studio/common/JsonFields.h"

#include <string>
#include <string_view>

namespace Kelu::Common {

class JsonTool {
public:
    // The text of one indentation level.
    static constexpr std::string_view INDENT_STRING = "    ";

    // Indented JSON text of the record, its fields in the record's own order. Control characters are
    // escaped as well as quotes and backslashes, and numbers never follow the locale, so that the text
    // always reads back.
    template <JsonRecord T> static std::string SerializeObject(const T& obj) {
        return FormatJson(
            JsonFields::Write(obj).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }

    // A new record filled from the text; throws engine::ArgumentException saying what is wrong, also for
    // text nested deeper than engine::JsonText::MaxDepth. Members passed over go to `report`.
    template <JsonRecord T>
    static T DeserializeObject(const std::string& st, JsonReadReport* report = nullptr) {
        T record{};
        JsonFields::Read(Parse(st), record, report);
        return record;
    }

    // The indented form of compact JSON text; whitespace already in the text stays.
    static std::string FormatJson(std::string_view str);

    // Write jsonString, unformatted and as it stands, to folder/path.json. path must stay inside the folder:
    // an absolute path, a ".." part or a symlink that leads out of it, or a path naming something that is
    // not a file, is refused with an error log. False when nothing was written.
    static bool CreateJsonFile(const std::string& path, const std::string& jsonString,
                               const std::string& folder = engine::Application::ContentPath());
    static bool SaveJson(const std::string& path, const std::string& jsonString,
                         const std::string& folder = engine::Application::ContentPath());

private:
    static nlohmann::json Parse(const std::string& st);
};

} // namespace Kelu::Common
