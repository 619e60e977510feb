#pragma once
// The game scene's controller: it moves the player between the lobby, story mode and work mode and
// from one chapter to the next, covering every switch with the full-screen fade, and does the scene's
// opening work (the daily reward popup, the sound levels, the lobby music, the banner).
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>

class ChapterController;

class GameManager : public engine::Behaviour {
public:
    std::string TypeName() const override { return "GameManager"; }

    // Whether the chapter catalogue has a chapter to play; logs an error when it has none.
    static bool HasChapters();

    // Set by the scene: the chapter root, and the duel's root object, switched on for work mode.
    engine::Ref<ChapterController> chapterController;
    engine::Ref<engine::GameObject> pvpMode;
    // The chapter just finished, from its finish to the creation of the next one.
    int32_t tempChapterSelected = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitDefault();
    engine::Task<> ShowDailyReward();
    void SetupAudio();

    void SetupChapter();
    void FinishChapter();
    void UpdateChapter();
    void SetupWorkMode();
    void EndWorkMode();
    void ShowLobby();
    // Creates the current chapter at a fade's covered moment, unless the lobby came back meanwhile.
    void CreateCurrentChapter();

    // Set from a story start to the next lobby return.
    bool inStory = false;
};
