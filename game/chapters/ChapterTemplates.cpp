/*
 * Ties the names "Chapter 0" to "Chapter 9" to the functions that build them, so that asking the
 * resource folder for a name leads to the builder that fills the root object.
 */
#include "game/chapters/ChapterTemplates.h"

#include "engine/core/Resources.h"

namespace game {

// The name is the lookup key, so a new chapter needs its own line here besides its builder.
void RegisterChapterContent() {
    engine::Resources::RegisterTemplate("Chapter 0", chapters::BuildChapter0);
    engine::Resources::RegisterTemplate("Chapter 1", chapters::BuildChapter1);
    engine::Resources::RegisterTemplate("Chapter 2", chapters::BuildChapter2);
    engine::Resources::RegisterTemplate("Chapter 3", chapters::BuildChapter3);
    engine::Resources::RegisterTemplate("Chapter 4", chapters::BuildChapter4);
    engine::Resources::RegisterTemplate("Chapter 5", chapters::BuildChapter5);
    engine::Resources::RegisterTemplate("Chapter 6", chapters::BuildChapter6);
    engine::Resources::RegisterTemplate("Chapter 7", chapters::BuildChapter7);
    engine::Resources::RegisterTemplate("Chapter 8", chapters::BuildChapter8);
    engine::Resources::RegisterTemplate("Chapter 9", chapters::BuildChapter9);
}

} // namespace game
