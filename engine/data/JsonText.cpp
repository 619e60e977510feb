#include "engine/data/JsonText.h"

#include "engine/data/OutsideText.h"

namespace engine::JsonText {
namespace {

struct TooDeep {};

} // namespace

Parsed Parse(std::string_view text, int maxDepth) {
    Parsed parsed;
    using Event = nlohmann::json::parse_event_t;
    // The parser itself keeps its nesting on the heap; the callback stops it at the first object or array
    // that would go deeper than allowed, so the partial result never is.
    const auto limitDepth = [maxDepth](int depth, Event event, nlohmann::json&) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        parsed.value = nlohmann::json::parse(text.begin(), text.end(), limitDepth);
    } catch (const TooDeep&) {
        parsed.value = nullptr;
        parsed.error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    } catch (const nlohmann::json::exception& e) {
        parsed.value = nullptr;
        // The library's message quotes the last bytes it read, which came from outside.
        parsed.error = OutsideText::Escape(e.what(), 400);
    }
    return parsed;
}

} // namespace engine::JsonText
