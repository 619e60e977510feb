#pragma once
// A place in one of the game's content files (JSON under the content folder). Every failure names
// the place inside the file, e.g. "clipList[0].AudioClips[3]: should be a string", and the file
// when the node knows it, so that whoever edits the content sees at once what to fix.
#include "engine/core/Resources.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Kelu::Common {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ContentNode {
public:
    // Content files are small; a file far larger is no content file.
    static constexpr size_t MaxFileBytes = 16 * 1024 * 1024;

    // The file at `relativePath` under the content folder, read beneath it (no symlink or ".." leads out
    // of the folder) as a regular file of at most MaxFileBytes.
    static ContentNode ReadFile(const std::string& relativePath);
    // Text that came from `file`, which only labels the failures. Text nested deeper than
    // engine::JsonText::MaxDepth is refused.
    static ContentNode Parse(const std::string& text, const std::string& file);
    // JSON that someone else read and keeps alive while the node is used; the asset loader names
    // the file in its own message.
    static ContentNode View(const nlohmann::json& json);

    // A member the content must have.
    ContentNode operator[](const std::string& key) const;
    bool Has(const std::string& key) const;
    bool IsNull() const { return json->is_null(); }

    std::string String() const;
    bool Bool() const;
    float Float() const;
    int Int() const;
    std::vector<ContentNode> Items() const;
    std::vector<std::pair<std::string, ContentNode>> Members() const;

    const std::string& File() const { return *file; }
    // "the top" for the whole file, else the path to this node.
    std::string Place() const { return place.empty() ? "the top" : place; }
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    ContentNode(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* node,
                std::shared_ptr<const std::string> file, std::string place);
    void Expect(bool ok, const char* what) const;

    std::shared_ptr<const nlohmann::json> root;
    const nlohmann::json* json;
    std::shared_ptr<const std::string> file;
    std::string place;
};

// Puts the asset read from content/Resources/<name>.json into the resource folder under `name`. The file
// has the asset loader's form, {"type": typeName, "data": ...}, and `parse` reads its "data". It is read
// at the first load; a failure there is logged with its file and place, and the load gives none.
template <typename T>
void RegisterContentAsset(const std::string& name, const std::string& typeName,
                          std::function<std::shared_ptr<T>(const ContentNode&)> parse) {
    engine::Resources::Register(name, [name, typeName, parse] {
        ContentNode file = ContentNode::ReadFile("Resources/" + name + ".json");
        if (file["type"].String() != typeName) file["type"].Fail("should be \"" + typeName + "\"");
        return parse(file["data"]);
    });
}

} // namespace Kelu::Common
