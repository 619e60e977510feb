#pragma once
// A player who does whatever the game asks, one frame later, as a finger would: taps Next and the tap
// catcher, finishes the dress-up and claims the reward. It stands in for the main screen's buttons,
// so a chapter can be played from the bus alone; and a log of the events a chapter talks through.
#include "engine/core/Engine.h"
#include "game/core/data/DataManager.h"
#include "game/core/events/EventManager.h"
#include "studio/tutorial/TutorialManager.h"

#include <functional>
#include <map>
#include <vector>

namespace storytest {

inline constexpr float Dt = 1.0f / 60;

inline UserData& User() {
    return Kelu::BinaryData::DataManager::Instance().LocalData().UserData();
}

// Counts every raise of the events a chapter talks through, in order.
class EventLog {
public:
    // The bus is emptied by the engine's reset between tests.
    EventLog() {
        for (GameEvents e : Watched) EventManager::RegisterEvent(e, Counter(e));
        EventManager::RegisterEvent<bool>(GameEvents::OnReward, Reward());
    }
    int Count(GameEvents e) const {
        auto it = counts.find(e);
        return it == counts.end() ? 0 : it->second;
    }
    std::vector<GameEvents> order;

private:
    static inline const std::vector<GameEvents> Watched = {
        GameEvents::StartChapter,    GameEvents::DressUp,       GameEvents::Story,
        GameEvents::FinishChapter,   GameEvents::ShowDresUpPanel, GameEvents::HideDressUpPanel,
        GameEvents::SetupGiftStory,  GameEvents::NextStep,      GameEvents::OnNextBtn,
        GameEvents::OnTutBtn,        GameEvents::OffTutBtn,     GameEvents::UpdateFinishTime,
        GameEvents::UpdateChapter,   GameEvents::OnCapture,     GameEvents::MoveCapture,
        GameEvents::OffCapture,      GameEvents::ResetCharacterDefault,
    };
    EventManager::Action Counter(GameEvents e) {
        return EventManager::Action([this, e] {
            ++counts[e];
            order.push_back(e);
        });
    }
    EventManager::Callback<bool> Reward() {
        return EventManager::Callback<bool>([this](const bool&) {
            ++counts[GameEvents::OnReward];
            order.push_back(GameEvents::OnReward);
        });
    }
    std::map<GameEvents, int> counts;
};

// Answers what the game asks for, one frame later, as a finger would.
class AutoPlayer {
public:
    // The bus is emptied by the engine's reset between tests; `playing` false makes it stand still.
    AutoPlayer() {
        EventManager::RegisterEvent(GameEvents::OnNextBtn, Ask(&AutoPlayer::next));
        EventManager::RegisterEvent(GameEvents::OnTutBtn, Ask(&AutoPlayer::tap));
        EventManager::RegisterEvent(GameEvents::ShowDresUpPanel, Ask(&AutoPlayer::dressUp));
        EventManager::RegisterEvent<bool>(GameEvents::OnReward, RewardHandler());
    }
    // Plays one frame, answering what was asked in the frames before.
    void Frame() {
        if (next) {
            next = false;
            EventManager::TriggerEvent(GameEvents::NextStep);
        } else if (tap) {
            tap = false;
            EventManager::TriggerEvent(GameEvents::NextStep);
            EventManager::TriggerEvent(GameEvents::OffTutBtn);
            Kelu::Tutorial::TutorialManager::Instance().Stop();
        } else if (dressUp) {
            dressUp = false;
            EventManager::TriggerEvent(GameEvents::Story);
        } else if (reward) {
            reward = false;
            EventManager::TriggerEvent(GameEvents::FinishChapter);
        }
        engine::Engine::Step(Dt);
    }
    // Plays until `done` holds or `seconds` of game time have passed; true when it held.
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Dt); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool playing = true;

private:
    EventManager::Action Ask(bool AutoPlayer::*flag) {
        return EventManager::Action([this, flag] {
            if (playing) this->*flag = true;
        });
    }
    EventManager::Callback<bool> RewardHandler() {
        return EventManager::Callback<bool>([this](const bool& story) {
            if (playing && story) reward = true;
        });
    }
    bool next = false, tap = false, dressUp = false, reward = false;
};

} // namespace storytest
