#pragma once
// The chapter catalogue: the chapter templates in chapter order, and the making of one chapter's
// clone under a parent.
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "studio/common/ContentNode.h"

#include <memory>
#include <string>
#include <vector>

// The chapter root. The catalogue only holds and clones its templates, so it needs no more of it.
namespace game {
class ChapterBase;
}

class ChaptersSO : public engine::DataAsset {
public:
    static inline const std::string AssetName = "Chapters SO";
    static inline const std::string TypeName = "ChaptersSO";

    // Loads the asset on first use; throws engine::NullReferenceException, after logging why, when it
    // is not in the resource folder.
    static ChaptersSO& Instance();

    // The clone is found as the parent's child. A chapter number without a template is a warning.
    void InstantiateChapter(engine::Transform* parent, int chapterId) const;
    int GetNumberOfChapter() const { return static_cast<int>(chapters.size()); }

    // {"chapters": ["Chapter 0", ...]}: names of templates in the resource folder, index = chapter number.
    // A name that is not there leaves its slot empty, with a warning.
    static std::shared_ptr<ChaptersSO> Parse(const Kelu::Common::ContentNode& data);

    std::vector<engine::TemplateRef<game::ChapterBase>> chapters;

private:
    static void Setup();

    static inline std::shared_ptr<ChaptersSO> instance;
};
