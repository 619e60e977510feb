#pragma once
// What the scripts of chapters 6 to 8 say, line by line: where the bubble stands (the element of the
// script's chatPos, -1 for a single chatPos) and whether it is flipped. The template test and the
// play-through read the same table.
#include <vector>

namespace chapters678 {

struct Line {
    int id;
    int element;
    bool flipped;
};

struct Script {
    int chapter;
    std::vector<Line> start;
    std::vector<Line> story;
};

inline const std::vector<Script>& Scripts() {
    static const std::vector<Script> scripts = {
        {6,
         {{0, 0, false}, {1, 1, true}, {2, 1, true}, {3, 0, false}, {4, 1, true}, {5, 1, true}},
         {{6, 1, true}, {7, 0, false}, {8, 0, false}, {9, 1, true}, {10, 0, false}, {11, 1, true}, {12, 0, false},
          {13, 1, true}}},
        {7,
         {{0, -1, false}},
         {{1, 1, true}, {2, 1, true}, {3, 0, false}, {4, 1, true}, {5, 0, false}, {6, 1, true}, {7, 0, false},
          {8, 1, true}, {9, 0, false}}},
        {8,
         {{0, 1, true}, {1, 0, false}, {2, 1, true}, {3, 0, false}, {4, 1, true}},
         {{5, 0, false}, {6, 1, true}, {7, 1, true}, {8, 0, false}, {9, 1, true}, {10, 0, false}}},
    };
    return scripts;
}

} // namespace chapters678
