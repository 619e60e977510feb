#include "engine/data/JsonText.h"

#include "engine/data/OutsideText.h"

namespace engine::JsonText {
namespace {

struct TooDeep {};

// True when some object or array of the text opens deeper than `maxDepth`. Strings are skipped, so
// on any text the parser reads (or on the part it reads before a syntax error) this is the parser's
// own nesting, found in one pass over the bytes.
bool NestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    for (size_t i = 0, n = text.size(); i < n; ++i) {
        switch (text[i]) {
        case '"':
            for (++i; i < n && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            break;
        case '{':
        case '[':
            if (++depth > maxDepth) return true;
            break;
        case '}':
        case ']':
            if (depth > 0) --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace

Parsed Parse(std::string_view text, int maxDepth) {
    Parsed parsed;
    using Event = nlohmann::json::parse_event_t;
    // The parser itself keeps its nesting on the heap; the callback stops it at the first object or array
    // that would go deeper than allowed, so the partial result never is. A parse callback costs the
    // parser a search of every object it closes, so only a text that does nest too deep (or has a
    // syntax error before it would) goes through it.
    const auto limitDepth = [maxDepth](int depth, Event event, nlohmann::json&) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        if (NestsDeeperThan(text, maxDepth))
            parsed.value = nlohmann::json::parse(text.begin(), text.end(), limitDepth);
        else
            parsed.value = nlohmann::json::parse(text.begin(), text.end());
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
