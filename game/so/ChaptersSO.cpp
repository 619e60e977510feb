/*
 * Loads the chapter catalogue on first use, parses it from a list of template names and clones a
 * chapter by its number, which is the template's index.
 */
#include "game/so/ChaptersSO.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "studio/common/LoadSource.h"

ChaptersSO& ChaptersSO::Instance() {
    if (!instance) Setup();
    return *instance;
}

void ChaptersSO::Setup() {
    engine::Engine::AddResetHook("ChaptersSO", [] { instance.reset(); });
    instance = Kelu::Common::LoadSource::LoadObject<ChaptersSO>(AssetName);
    // Throwing here keeps Instance from dereferencing null; the instance stays empty, so a later
    // call tries again.
    if (!instance) {
        const std::string message = "[ChaptersSO] \"" + AssetName + "\" is not in the resource folder.";
        engine::Debug::LogError(message);
        throw engine::NullReferenceException(message);
    }
}

void ChaptersSO::InstantiateChapter(engine::Transform* parent, int chapterId) const {
    // The range is checked before the slot is read, and an empty slot is refused too.
    if (chapterId < 0 || chapterId >= GetNumberOfChapter() || !chapters[chapterId]) {
        engine::Debug::LogWarning(
            engine::Debug::Format("[ChaptersSO] There is no chapter template {0}.", chapterId));
        return;
    }
    chapters[chapterId].Get()->Instantiate(parent);
}

std::shared_ptr<ChaptersSO> ChaptersSO::Parse(const Kelu::Common::ContentNode& data) {
    auto catalogue = std::make_shared<ChaptersSO>();
    for (const auto& entry : data["chapters"].Items()) {
        std::string name = entry.String();
        auto tmpl = engine::Resources::LoadTemplate<game::ChapterBase>(name);
        if (!tmpl)
            engine::Debug::LogWarning("[ChaptersSO] " + entry.Place() + ": no chapter template \"" + name +
                                      "\" in the resource folder.");
        // A missing template is still added, so later chapters keep their numbers.
        catalogue->chapters.push_back(std::move(tmpl));
    }
    return catalogue;
}
