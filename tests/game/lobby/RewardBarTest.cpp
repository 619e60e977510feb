/*
 * Plays the reward bar shown after a story chapter or a duel: an arrow runs to and fro over slots
 * with multipliers, and the player either stops it for a rewarded ad or takes the plain amount. A
 * test raises the reward event, lets the bar start, runs frames until the arrow is where it is
 * wanted and then presses a button. The balance, the ads requested and the events raised show the
 * result. The rule behind most cases is that one start of the bar pays once, whatever is pressed
 * in between.
 */
#include "game/story/RewardStateController.h"
#include "engine/core/Log.h"
#include "engine/ui/RichTextLabel.h"
#include "game/core/events/EventManager.h"
#include "game/support/GamePlayFixture.h"
#include "game/support/RaisedEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace gameplaytest;

class RewardBarTest : public GamePlayTest {
protected:
    // The calendar is closed before the events are logged, so nothing it raises can enter the
    // list. Rewarded ads are made available at once; cases that need a delay or a refusal script
    // that themselves.
    void SetUp() override {
        GamePlayTest::SetUp();
        raised.clear();
        CloseDailyReward();
        gametest::LogRaised(raised, {GameEvents::OffReward, GameEvents::FinishChapter, GameEvents::ResetBattle});
        ads->SetRewardAvailableIn(0);
    }
    RewardStateController& Bar() { return *Ui().rewardFinishChapterStateController; }
    static int Balance() { return State().CurrencyData().GetCurrentCoin(); }
    std::string Caption() { return Bar().scoreText->GetText(); }
    // The chapter flow's reward, and the bar's 0.6 s start.
    void Reward(bool afterStory) {
        EventManager::TriggerEvent<bool>(GameEvents::OnReward, afterStory);
        Engine::StepSeconds(0.65f, 1.0f / 60.0f);
    }
    // Runs the arrow until it has reached `reached` and heads for `heading`.
    void RunUntil(int reached, int heading) {
        // The caption shows the slot last reached and currentIndex the one ahead. Both are needed
        // because the arrow passes a slot in either direction: slot 3 with x7 reads "Claim +700",
        // whether it heads for 4 or for 2.
        const std::string caption = "Claim +" + std::to_string(Bar().multipliers[reached] * 100);
        // At most 600 frames are tried, so a bar that never gets there fails the checks below
        // instead of hanging the test.
        for (int i = 0; i < 600 && !(Bar().currentIndex == heading && Caption() == caption); ++i)
            Frames(1);
        ASSERT_EQ(Bar().currentIndex, heading);
        ASSERT_EQ(Caption(), caption);
        Frames(1);
    }
    // Three seconds cover the ad, the payment and the events that close the bar.
    static void Settle() { Engine::StepSeconds(3, 1.0f / 60.0f); }
    Strings raised;
};

TEST_F(RewardBarTest, StopPaysTheSlotTheArrowHeadsFor) {
    struct Case {
        int reached, heading, coins;
    };
    // From slot 3 (x7) towards slot 4 pays x5; back from slot 6 towards slot 5 pays x4.
    for (const Case& c : {Case{3, 4, 500}, Case{6, 5, 400}}) {
        SCOPED_TRACE(c.coins);
        // Both cases run on one balance, so each compares with what it found at its start: the
        // first adds 5 x 100 and the second 4 x 100.
        const int before = Balance();
        Reward(true);
        RunUntil(c.reached, c.heading);
        TapOn(Bar().stopButton);
        EXPECT_FALSE(Bar().stopButton->Interactable());
        EXPECT_EQ(Caption(), "Claim +" + std::to_string(c.coins));
        // The arrow jumps onto the slot it was heading for, so what the player sees matches what
        // is paid.
        EXPECT_NEAR(Bar().arrow->Position().x, Bar().slots[c.heading]->Position().x, 1e-3);
        Settle();
        EXPECT_EQ(Balance(), before + c.coins);
        EXPECT_EQ(ads->rewardShows.back(), "Claim_coin");
        EXPECT_TRUE(SentContains(Sent(), "\"ad_end_story\""));
        // Frozen: a second press does nothing.
        Bar().OnStopPressed();
        Settle();
        EXPECT_EQ(Balance(), before + c.coins);
    }
}

TEST_F(RewardBarTest, AStoryRewardEndsInFinishChapterAndADuelRewardInResetBattle) {
    Reward(true);
    TapOn(Bar().x1Coin);
    Settle();
    EXPECT_EQ(raised, (Strings{"OffReward", "FinishChapter"}));
    // The list is emptied so that the duel's events are compared on their own.
    raised.clear();

    Reward(false);
    TapOn(Bar().x1Coin);
    Settle();
    EXPECT_EQ(raised, (Strings{"OffReward", "ResetBattle"}));
    // The duel's placement begins with a blank.
    EXPECT_NE(std::find(ads->interRequests.begin(), ads->interRequests.end(), " free_end_work"),
              ads->interRequests.end());
    EXPECT_TRUE(SentContains(Sent(), "\" free_end_work\""));
}

TEST_F(RewardBarTest, TheBarPaysOneClaimPerStart) {
    struct Case {
        const char* what;
        std::function<void()> play;
        int coins;
    };
    const Case cases[] = {
        {"x1 tapped twice before the interstitial ends",
         [this] {
             // The interstitial is scripted to last 20, so the presses that follow arrive while it
             // is still running.
             ads->ScriptInterstitial(platform::InterAdCloseReason::ShowSucceeded, 20);
             TapOn(Bar().x1Coin);
             EXPECT_FALSE(Bar().stopButton->Interactable());
             // These direct calls skip the buttons, which are disabled by now. The controller
             // itself must refuse the second claim, leaving a single payment of 100.
             Bar().ClaimX1Coin();
             Bar().OnStopPressed();
         },
         100},
        {"x1 tapped while the rewarded ad's reward is on its way",
         [this] {
             // The reward arrives half a second after the ad, and the plain claim is tapped in
             // that gap. Only the 500 of the stopped slot may be paid, not 600.
             ads->SetRewardEarned(true, 0.5f);
             RunUntil(3, 4);
             TapOn(Bar().stopButton);
             TapOn(Bar().x1Coin);
         },
         500},
        {"x1 after a rewarded ad that could not be shown",
         [this] {
             ads->SetRewardNeverAvailable();
             RunUntil(3, 4);
             TapOn(Bar().stopButton);
             // By now the bar has given up waiting for an ad and offers the plain claim again;
             // stopping the arrow must not have used up the one payment.
             Engine::StepSeconds(2.5f, 1.0f / 60.0f);
             EXPECT_TRUE(Bar().x1Coin->Interactable());
             TapOn(Bar().x1Coin);
         },
         100},
        {"a restart between Stop and the reward's arrival",
         [this] {
             ads->SetRewardEarned(true, 1.0f);
             RunUntil(3, 4);
             TapOn(Bar().stopButton);
             // Starts the bar anew while the reward is still a second away. The earlier claim of
             // 500 must still arrive, and only once.
             EventManager::TriggerEvent<bool>(GameEvents::RewardFinishChapter, true);
         },
         500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case drops the ad script and the bar's state left by the one
        // before.
        TearDown();
        SetUp();
        const int before = Balance();
        Reward(true);
        c.play();
        Settle();
        EXPECT_EQ(Balance(), before + c.coins);
    }
}

TEST_F(RewardBarTest, ABarWithTooFewSlotsOrMultipliersIsAContentErrorLoggedOnce) {
    // The two bad bars have a single slot and only three multipliers; each is cut down before the
    // bar is started.
    for (const auto& bad : {std::function<void(RewardStateController&)>([](RewardStateController& b) { b.slots.resize(1); }),
                            std::function<void(RewardStateController&)>([](RewardStateController& b) { b.multipliers.resize(3); })}) {
        // Errors are counted from here because the second round may still see the entry of the
        // first.
        const int errors = Debug::Count(LogLevel::Error, "[RewardStateController]");
        bad(Bar());
        const Vector2 at = Bar().arrow->AnchoredPosition();
        // The bar is started twice on the same bad content, yet just one error may be added, and
        // the arrow must not move.
        Reward(true);
        Reward(true);
        Frames(30);
        EXPECT_EQ(Bar().arrow->AnchoredPosition(), at);
        EXPECT_EQ(Debug::Count(LogLevel::Error, "[RewardStateController]"), errors + 1);
        TearDown();
        SetUp();
    }
}

} // namespace
