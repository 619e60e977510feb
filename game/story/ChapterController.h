#pragma once
// The chapter root of the game scene: it holds the one live chapter, a clone of its template from
// the chapter catalogue, as its first child.
#include "engine/core/Component.h"

#include <string>

class ChapterController : public engine::Behaviour {
public:
    // Destroys the live chapter, then clones template `chapterNumber` under this root.
    void CreateChapter(int chapterNumber);
    // Destroys the live chapter, if there is one. The engine frees it in the next destroy pass, so
    // a chapter already on its way out is not the live one any more.
    void DestroyChapter();
    // The live chapter's object; null when there is none.
    engine::GameObject* CurrentChapter() const;

    std::string TypeName() const override { return "ChapterController"; }
};
