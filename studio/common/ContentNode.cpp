/*
 * Walks a parsed JSON document through small nodes, each a raw pointer into the document plus the
 * path that led to it. A node from ReadFile or Parse shares ownership of the document and passes
 * its share on, so a child outlives its parent. The typed readers check the JSON type first, so a
 * wrong type ends in a ContentError with the node's place instead of the library's own exception.
 */
#include "studio/common/ContentNode.h"

#include "engine/data/JsonText.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

#include <limits>

namespace Kelu::Common {

ContentNode::ContentNode(std::shared_ptr<const nlohmann::json> root_, const nlohmann::json* node,
                         std::shared_ptr<const std::string> file_, std::string place_)
    : root(std::move(root_)), json(node), file(std::move(file_)), place(std::move(place_)) {}

ContentNode ContentNode::ReadFile(const std::string& relativePath) {
    auto read = engine::Files::ReadBeneath(engine::Application::ContentPath(), relativePath, MaxFileBytes);
    if (read.status == engine::Files::ReadStatus::Missing)
        throw ContentError(relativePath + ": the file is missing from the content folder");
    if (!read) throw ContentError(relativePath + ": the file cannot be read (" + read.reason + ")");
    return Parse(std::string(read.bytes.begin(), read.bytes.end()), relativePath);
}

ContentNode ContentNode::Parse(const std::string& text, const std::string& file) {
    auto label = std::make_shared<const std::string>(file);
    auto parsed = engine::JsonText::Parse(text);
    // The library's message already says where: "parse error at line 4, column 3: ...".
    if (!parsed) throw ContentError(file + ": not valid JSON: " + parsed.error);
    auto root = std::make_shared<const nlohmann::json>(std::move(parsed.value));
    return ContentNode(root, root.get(), label, "");
}

ContentNode ContentNode::View(const nlohmann::json& json) {
    // The null root means that this node owns nothing, and nodes reached from it inherit that. The
    // empty label makes Fail leave out the file prefix.
    return ContentNode(nullptr, &json, std::make_shared<const std::string>(), "");
}

void ContentNode::Fail(const std::string& problem) const {
    throw ContentError((file->empty() ? "" : *file + ": ") + Place() + ": " + problem);
}

void ContentNode::Expect(bool ok, const char* what) const {
    if (!ok) Fail(std::string("should be ") + what);
}

ContentNode ContentNode::operator[](const std::string& key) const {
    Expect(json->is_object(), "an object");
    auto it = json->find(key);
    if (it == json->end()) Fail("the member \"" + key + "\" is missing");
    // At the top "data" gives the place "data"; from there "x" gives "data.x".
    return ContentNode(root, &*it, file, place.empty() ? key : place + "." + key);
}

bool ContentNode::Has(const std::string& key) const {
    // False, without a throw, on a node that is no object; a member holding null counts as
    // present.
    return json->is_object() && json->contains(key);
}

std::string ContentNode::String() const {
    Expect(json->is_string(), "a string");
    return json->get<std::string>();
}

bool ContentNode::Bool() const {
    Expect(json->is_boolean(), "true or false");
    return json->get<bool>();
}

float ContentNode::Float() const {
    // Whole numbers pass too: 3 reads as 3.0.
    Expect(json->is_number(), "a number");
    return json->get<float>();
}

int ContentNode::Int() const {
    bool whole = json->is_number_integer() || json->is_number_unsigned();
    if (whole) {
        // Read as long long before the range test, so that 3000000000 is refused instead of
        // narrowed. 2.0 never gets here, as the library stores it as a floating-point number.
        auto v = json->get<long long>();
        whole = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    Expect(whole, "a whole number");
    return json->get<int>();
}

std::vector<ContentNode> ContentNode::Items() const {
    Expect(json->is_array(), "a list");
    std::vector<ContentNode> out;
    // The second item of a list at "a" gets the place "a[1]", or "[1]" when the list is the top.
    // An empty list gives an empty vector.
    for (size_t i = 0; i < json->size(); ++i)
        out.push_back(ContentNode(root, &(*json)[i], file, place + "[" + std::to_string(i) + "]"));
    return out;
}

std::vector<std::pair<std::string, ContentNode>> ContentNode::Members() const {
    Expect(json->is_object(), "an object");
    std::vector<std::pair<std::string, ContentNode>> out;
    // nlohmann::json keeps an object's members sorted by key, so they come in that order, not in
    // the file's.
    for (auto it = json->begin(); it != json->end(); ++it)
        out.emplace_back(it.key(), ContentNode(root, &it.value(), file,
                                               place.empty() ? it.key() : place + "." + it.key()));
    return out;
}

} // namespace Kelu::Common
