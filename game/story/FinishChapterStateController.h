#pragma once
// The page that closes a chapter after its reward: books the chapter as finished, takes the photo,
// reveals the diary lines, turns over onto the next chapter's page, may ask for a rating, and on Next
// hands the chapter over to be replaced.
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class FinishChapterStateController : public engine::Behaviour {
public:
    // The chapters after which the rating popup opens, until the player has rated.
    static constexpr std::array<int, 7> RatingChapters = {1, 4, 7, 10, 14, 19, 23};

    // Set in the template.
    engine::Ref<engine::Transform> currentChapter; // its child 0 carries a sprite renderer
    engine::Ref<engine::Transform> newChapter;
    float timeShowDiaryText = 3;
    std::vector<engine::Ref<engine::GameObject>> currentChapterItems; // 0 to 2 are shown
    std::vector<engine::Ref<engine::GameObject>> newChapterItems;     // 0 and 1 are shown
    int chapterId = 0;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Sequence();
    void ShowItem(const std::vector<engine::Ref<engine::GameObject>>& items, std::size_t index, const char* field);
    void UpdateChapterHandler();
    void LeavePage();
    static engine::Task<> CheckRating(int finishedChapter);

    bool reportedMissing = false;
    bool left = false;
};

} // namespace game
