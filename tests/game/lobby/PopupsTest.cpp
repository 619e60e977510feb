/*
 * Exercises the settings, daily reward and rating popups, each opened as a scene of its own on top
 * of the running game scene. The shared fixture fixes the date, closes the calendar that opens by
 * itself and forgets the banner requests made so far, so a test sees just what its own popup
 * causes. Taps go through the real buttons, and results are read from the saved state, the mixer,
 * the scripted ads or the scripted review. Several tests tap twice or close early, because a popup
 * may already be gone when the second tap or a delayed step arrives.
 */
#include "engine/platform/Application.h"
#include "engine/platform/Vibration.h"
#include "engine/platform/WallClock.h"
#include "engine/sdk/review/ScriptedReview.h"
#include "engine/ui/Image.h"
#include "game/controllers/DailyRewardController.h"
#include "game/controllers/RatingController.h"
#include "game/controllers/SettingController.h"
#include "game/core/events/EventManager.h"
#include "game/core/wrappers/SceneProvider.h"
#include "game/support/GamePlayFixture.h"
#include "studio/audio/AudioPlayer.h"

#include <gtest/gtest.h>

namespace {

using namespace gameplaytest;
using Kelu::Common::SceneManagement::SceneProvider;
using engine::sdk::ReviewErrorCode;
using engine::sdk::ScriptedReview;

// Sets the year and the day of the year and leaves the other fields at their defaults, so these
// dates suit code that compares by those two.
LocalDate Day(int year, int dayOfYear) {
    LocalDate date;
    date.year = year;
    date.dayOfYear = dayOfYear;
    return date;
}

class PopupTest : public GamePlayTest {
protected:
    // The date is fixed before the scene starts, so the calendar that opens by itself already sees
    // day 40.
    void Before() override { WallClock::SetToday(Day(2027, 40)); }
    // Closing the calendar asks for a banner itself. That request is dropped last, after five
    // frames, or it would appear in front of those a test expects.
    void SetUp() override {
        GamePlayTest::SetUp();
        CloseDailyReward();
        Frames(5);
        ads->collapsibleRequests.clear();
    }
    // The null check is an EXPECT because googletest's ASSERT macros cannot be used in a function
    // that returns a value. If the popup is not found the test goes on with a null pointer.
    template <typename T> T* Open(const char* scene) {
        SceneProvider::Add(scene).Forget();
        Frames(3);
        T* popup = FindObjectOfType<T>();
        EXPECT_NE(popup, nullptr) << scene;
        return popup;
    }
    static void Seconds(float s) { Engine::StepSeconds(s, 1.0f / 60.0f); }
};

// --- Settings

class SettingTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        settings = Open<SettingController>(SceneConst::SettingScene);
    }
    // Mixer 0 carries the sound effects and mixer 1 the music, each with its own parameter name.
    static float Db(int channel, const char* parameter) {
        float db = 0;
        Kelu::Audio::AudioPlayer::Instance().audioMixer[channel]->GetFloat(parameter, db);
        return db;
    }
    SettingController* settings = nullptr;
};

TEST_F(SettingTest, CloseWorksOnlyAfterItsDelayAndThenOnce) {
    // The first tap comes within the button's delay and must do nothing; after another 1.2 s the
    // same button works.
    TapOn(settings->closeBtn);
    Frames(3);
    ASSERT_TRUE(SceneManager::IsLoaded(SceneConst::SettingScene));
    Seconds(1.2f);
    // The reference turns false once the button is destroyed, so the second tap is made only if
    // the first one left the button alive.
    Ref<Button> close = settings->closeBtn;
    TapOn(close);
    if (close) TapOn(close);
    Frames(5);
    EXPECT_FALSE(SceneManager::IsLoaded(SceneConst::SettingScene));
    // One entry means that the second tap asked for no further banner.
    EXPECT_EQ(ads->collapsibleRequests, Strings{"collapsible_banner_close_setting"});
}

TEST_F(SettingTest, APopupClosedBeforeItsDelayLeavesNothingBehind) {
    // Closes the scene directly, without the button, while the button's delay is still running.
    SceneProvider::Close(SceneConst::SettingScene).Forget();
    Frames(3);
    ASSERT_FALSE(SceneManager::IsLoaded(SceneConst::SettingScene));
    // Runs past the moment at which the delay would have enabled the button, so a step that still
    // reached for the destroyed popup would be noticed.
    Seconds(1.5f);
    EXPECT_EQ(Debug::Count(LogLevel::Error, ""), 0);
}

TEST_F(SettingTest, MusicAndSoundSwitchTheirChannelsAtOnce) {
    TapOn(settings->musicBtn);
    EXPECT_FALSE(State().SettingData().IsMusic);
    EXPECT_FLOAT_EQ(Db(1, "MusicVol"), -80);
    // In the picture pairs, index 0 is the switched-on look and index 1 the switched-off one.
    EXPECT_EQ(settings->musicBtn->GetImage()->Sprite(), settings->musicImage[1]);
    TapOn(settings->musicBtn);
    EXPECT_FLOAT_EQ(Db(1, "MusicVol"), -10);
    EXPECT_EQ(settings->musicBtn->GetImage()->Sprite(), settings->musicImage[0]);

    TapOn(settings->soundBtn);
    EXPECT_FALSE(State().SettingData().IsSound);
    EXPECT_FLOAT_EQ(Db(0, "SoundVol"), -80);
    EXPECT_EQ(settings->soundBtn->GetImage()->Sprite(), settings->soundImage[1]);
}

TEST_F(SettingTest, SwitchingVibrationOnVibratesAndOffDoesNot) {
    // Vibrations are counted from here, so records made earlier do not matter.
    const size_t before = Vibration::Records().size();
    TapOn(settings->vibrateBtn);
    EXPECT_FALSE(State().SettingData().IsVibrate);
    EXPECT_EQ(Vibration::Records().size(), before);
    TapOn(settings->vibrateBtn);
    EXPECT_TRUE(State().SettingData().IsVibrate);
    ASSERT_EQ(Vibration::Records().size(), before + 1);
    EXPECT_EQ(Vibration::Records().back().milliseconds, 300);
    EXPECT_EQ(settings->vibrateBtn->GetImage()->Sprite(), settings->vibrateImage[0]);
}

TEST_F(SettingTest, TermsAndPrivacyOpenTheSamePage) {
    TapOn(settings->termBtn);
    TapOn(settings->policyBtn);
    ASSERT_EQ(Application::OpenedUrls().size(), 2u);
    EXPECT_EQ(Application::OpenedUrls()[0], Application::OpenedUrls()[1]);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the address.
    EXPECT_EQ(Application::OpenedUrls()[0].rfind("https://", 0), 0u);
}

// --- The daily reward

class DailyRewardTest : public PopupTest {
protected:
    DailyRewardController* OpenCalendar() {
        calendar = Open<DailyRewardController>(SceneConst::DailyRewardScene);
        return calendar;
    }
    // Per cell: "free", "ad", "done" or "-".
    Strings Cells() const {
        Strings out;
        for (const auto& cell : calendar->itemRewardBases) {
            const bool free = Shown(cell->ClaimFreeBtn), ad = Shown(cell->AdsBtn), done = Shown(cell->DoneTrans);
            // The three flags are added as numbers. A cell that shows more than one mark becomes
            // "several", which no expected row contains, so an overlap always fails the
            // comparison.
            out.push_back(free + ad + done > 1 ? "several" : free ? "free" : ad ? "ad" : done ? "done" : "-");
        }
        return out;
    }
    // Names the first cells and fills the others with "-". For four cells, {"done", "ad"} becomes
    // done, ad, -, -.
    static Strings Expect(std::initializer_list<const char*> first, size_t cells) {
        Strings out(first.begin(), first.end());
        out.resize(cells, "-");
        return out;
    }
    static int Balance() { return State().CurrencyData().GetCurrentCoin(); }
    DailyRewardController* calendar = nullptr;
};

TEST_F(DailyRewardTest, AFreeClaimPaysItsCoinsAndLeavesTheAdForTheRestOfTheDay) {
    OpenCalendar();
    const size_t n = calendar->itemRewardBases.size();
    EXPECT_EQ(Cells(), Expect({"free"}, n));
    const int coins = calendar->itemRewardBases[0]->coinVal;
    TapOn(calendar->itemRewardBases[0]->ClaimFreeBtn);
    // The marks change at once, while the balance is read only after two more seconds.
    EXPECT_EQ(Cells(), Expect({"done", "ad"}, n));
    Seconds(2);
    // The player starts with 100 coins, so the claim must add exactly the amount set on the cell.
    EXPECT_EQ(Balance(), 100 + coins);
    EXPECT_EQ(State().DailyRewardData().CurrentDay, 40);
    EXPECT_TRUE(SentContains(Sent(), "currency_gain {\"amount\":" + std::to_string(coins)));
}

TEST_F(DailyRewardTest, TheNextDayOffersTheNextFreeClaimHoweverManyAdsWereWatched) {
    OpenCalendar();
    // Makes rewarded ads available without waiting, so each ad tap is granted immediately.
    ads->SetRewardAvailableIn(0);
    TapOn(calendar->itemRewardBases[0]->ClaimFreeBtn);
    TapOn(calendar->itemRewardBases[1]->AdsBtn);
    TapOn(calendar->itemRewardBases[2]->AdsBtn);
    const size_t n = calendar->itemRewardBases.size();
    EXPECT_EQ(Cells(), Expect({"done", "done", "done", "ad"}, n));
    EXPECT_EQ(ads->rewardShows, (Strings{"Daily_Reward", "Daily_Reward"}));

    WallClock::SetToday(Day(2027, 41));
    // The calendar is closed and opened again after the date change, so the cells are drawn for
    // day 41. The fourth cell turns from an ad into a free claim although three rewards were taken
    // on day 40.
    CloseDailyReward();
    OpenCalendar();
    EXPECT_EQ(Cells(), Expect({"done", "done", "done", "free"}, n));
}

TEST_F(DailyRewardTest, AClaimOnTheSameDayOfALaterYearCountsAsToday) {
    // One reward has been claimed, on day 40. The saved day carries no year, so day 40 of 2028
    // equals it and the second cell offers the ad, not a free claim.
    State().DailyRewardData().CurrentReward = 1;
    State().DailyRewardData().CurrentDay = 40;
    WallClock::SetToday(Day(2028, 40));
    OpenCalendar();
    EXPECT_EQ(Cells(), Expect({"done", "ad"}, calendar->itemRewardBases.size()));
}

TEST_F(DailyRewardTest, AnAdThatIsNotShownChangesNothing) {
    State().DailyRewardData().CurrentReward = 1;
    State().DailyRewardData().CurrentDay = 40;
    OpenCalendar();
    // This test never makes a rewarded ad available, so the tap leads to no ad, and neither the
    // claimed count nor the balance of 100 may move.
    TapOn(calendar->itemRewardBases[1]->AdsBtn);
    Seconds(3);
    EXPECT_EQ(State().DailyRewardData().CurrentReward, 1);
    EXPECT_EQ(Balance(), 100);
}

TEST_F(DailyRewardTest, WithEveryCellClaimedOnlyTheMarksShow) {
    OpenCalendar();
    const size_t n = calendar->itemRewardBases.size();
    State().DailyRewardData().CurrentReward = static_cast<int32_t>(n);
    // The state was changed behind the open calendar; this event makes it draw the cells again.
    EventManager::TriggerEvent(GameEvents::UpdateReward);
    EXPECT_EQ(Cells(), Strings(n, "done"));
}

TEST_F(DailyRewardTest, ClosingTwiceClosesOnceAndAsksForTheBannerOnce) {
    OpenCalendar();
    Ref<Button> close = calendar->close;
    TapOn(close);
    if (close) TapOn(close);
    Frames(5);
    EXPECT_FALSE(SceneManager::IsLoaded(SceneConst::DailyRewardScene));
    EXPECT_EQ(ads->collapsibleRequests, Strings{"collapsible_banner_close_daily_reward"});
}

// --- Rating

class RatingTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // The scripted review is shared by the whole process, so requests counted by an earlier
        // case are cleared before the popup opens.
        ScriptedReview::Instance().Clear();
        rating = Open<RatingController>(SceneConst::RatingScene);
    }
    RatingController* rating = nullptr;
};

TEST_F(RatingTest, OnlyMoreThanThreeStarsWithAFlowThatSucceedsRecordTheRating) {
    // A rating is recorded only with four or five stars and with both the request and the launch
    // succeeding. A failed launch still counts one request, while three stars never reach the
    // request at all.
    struct Case {
        int stars;
        ReviewErrorCode request, launch;
        bool rated;
        int requests;
    };
    const Case cases[] = {
        {5, ReviewErrorCode::NoError, ReviewErrorCode::NoError, true, 1},
        {4, ReviewErrorCode::NoError, ReviewErrorCode::NoError, true, 1},
        {4, ReviewErrorCode::StoreNotAvailable, ReviewErrorCode::NoError, false, 1},
        {5, ReviewErrorCode::NoError, ReviewErrorCode::InternalError, false, 1},
        {3, ReviewErrorCode::NoError, ReviewErrorCode::NoError, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // Each case needs a fresh popup and a player who has not rated. Tearing down first and
        // setting up again keeps the calls paired with those of the test runner.
        TearDown();
        SetUp();
        // The scripts must follow SetUp, which clears the scripted review.
        ScriptedReview::Instance().ScriptRequest(c.request, 2);
        ScriptedReview::Instance().ScriptLaunch(c.launch, 2);
        // Stars count from 1 and the pictures from 0, so four stars taps picture 3.
        TapOn(rating->imageRate[c.stars - 1]->GetGameObject()->GetComponent<Button>());
        TapOn(rating->submit);
        Frames(10);
        EXPECT_EQ(State().UserData().IsRating, c.rated);
        EXPECT_EQ(ScriptedReview::Instance().RequestCount(), c.requests);
        // The popup closes in every case, including those in which the review flow failed.
        EXPECT_FALSE(SceneManager::IsLoaded(SceneConst::RatingScene));
    }
}

TEST_F(RatingTest, PickingFewerStarsUnlightsTheRest) {
    // Going from five stars down to two must leave pictures 0 and 1 lit and turn 2, 3 and 4 off
    // again.
    rating->Rate(5);
    rating->Rate(2);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rating->imageRate[i]->Sprite(), i < 2 ? rating->starRate : rating->starUnRate) << i;
    // Once stars are picked, the button for later gives way to the submit button.
    EXPECT_FALSE(Shown(rating->later));
    EXPECT_TRUE(Shown(rating->submit));
}

TEST_F(RatingTest, LaterTappedTwiceClosesOnce) {
    Ref<Button> later = rating->later;
    TapOn(later);
    if (later) TapOn(later);
    Frames(5);
    EXPECT_FALSE(SceneManager::IsLoaded(SceneConst::RatingScene));
    // Closing a scene that has already gone would leave this warning, so a count of zero shows
    // that the second tap asked for no second close.
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "is not loaded"), 0);
}

TEST_F(RatingTest, SubmitIsIgnoredWhileAReviewFlowRuns) {
    // Both steps are scripted to last 5, so the second submit, two frames after the first, falls
    // into the running request.
    ScriptedReview::Instance().ScriptRequest(ReviewErrorCode::NoError, 5);
    ScriptedReview::Instance().ScriptLaunch(ReviewErrorCode::NoError, 5);
    rating->Rate(5);
    rating->Submit();
    Frames(2);
    rating->Submit();
    // Enough frames for both steps to finish, so a second request would have been counted and the
    // rating is recorded.
    Frames(20);
    EXPECT_EQ(ScriptedReview::Instance().RequestCount(), 1);
    EXPECT_TRUE(State().UserData().IsRating);
}

} // namespace
