#pragma once
// A run of dialogue lines of a chapter script, given as a table: for each line, where its bubble
// stands, which way it faces and which line of the chapter's tables it speaks.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace game::chapters {

struct Line {
    std::size_t pos; // the element of the script's `chatPos` the bubble stands at
    bool flip;       // the bubble mirrored, its tail to the right
    int id;          // the line in the chapter's string and voice tables
};

// Speaks `lines` one after another on the game scene's bubble, as story::Say does each: a line
// starts in the frame the one before it ends. The script awaits the routine, which runs on the
// script's object and ends with it. Every position is read from `chatPos` first, so a table naming
// an element the template did not set throws here, in the script's routine, before any line.
engine::Routine SayLines(const std::vector<engine::Vector3>& chatPos, std::initializer_list<Line> lines);

} // namespace game::chapters
