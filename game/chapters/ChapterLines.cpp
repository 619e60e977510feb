/*
 * Resolves a table of dialogue lines into plain data in an ordinary function, then hands that data
 * to a coroutine that speaks it.
 */
#include "game/chapters/ChapterLines.h"

#include "game/story/StoryHelpers.h"

#include <utility>
#include <vector>

namespace game::chapters {

namespace {

struct Placed {
    engine::Vector3 pos;
    bool flip;
    int id;
};

// Takes the list by value so the coroutine's frame owns it; a reference would dangle once SayLines
// returns.
engine::Routine Speak(std::vector<Placed> lines) {
    for (const Placed& line : lines)
        co_await story::Say(line.pos, line.flip, line.id);
}

} // namespace

engine::Routine SayLines(const std::vector<engine::Vector3>& chatPos, std::initializer_list<Line> lines) {
    std::vector<Placed> placed;
    placed.reserve(lines.size());
    for (const Line& line : lines)
        placed.push_back({story::At(chatPos, line.pos, "chatPos"), line.flip, line.id});
    return Speak(std::move(placed));
}

} // namespace game::chapters
