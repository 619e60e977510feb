// The window's events as the game sees them, fed without a display: SDL events made by hand go
// through the same hand-over as the real window's.
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/sdk/ads/AdTiming.h"
#include "engine/window/GameWindow.h"
#include "support/EngineFixture.h"

#include <SDL.h>

using namespace engine;

namespace {

// Notes the app's pause notifications.
struct PauseProbe : Behaviour {
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class GameWindowEventsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Send(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 540, 960));
    }

    bool Send(const SDL_Event& e) { return window.HandleEvent(e); }

    static SDL_Event WindowEvent(Uint8 kind, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        e.window.data1 = data1;
        e.window.data2 = data2;
        return e;
    }
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }

    GameWindow window;
};

// A left press, a move and a release are finger 0 from the bottom-left of a screen the window's
// size; the right button is only a mouse button.
TEST_F(GameWindowEventsTest, MouseIsAFinger) {
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);

    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 160));
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, GameWindow::MouseFinger);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 100.5f);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 799.5f);
    EXPECT_TRUE(Input::GetMouseButton(0));

    Send(Motion(130, 100));
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 859.5f);

    Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 130, 100));
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);

    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
    Send(Motion(20, 20));
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButton(1));
}

// Escape is the back key, a key held down repeating is one press; the wheel reaches Input.
TEST_F(GameWindowEventsTest, KeysAndWheel) {
    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE, true));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Send(Key(SDL_KEYUP, SDLK_ESCAPE));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Send(wheel);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Send(wheel);
    Send(wheel);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta().y, 1.0f);
}

// Minimising pauses the app and cancels a finger held down; restoring resumes it; a resize moves
// the Screen; the close request is the one event that says to stop.
TEST_F(GameWindowEventsTest, MinimiseRestoreResizeAndClose) {
    auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
    Frames(1);
    EXPECT_TRUE(Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED)));
    EXPECT_TRUE(window.IsMinimized());
    EXPECT_TRUE(Engine::IsPaused());
    Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(Engine::IsPaused());
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);

    Send(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 700, 900));
    EXPECT_EQ(Screen::Width(), 700);
    EXPECT_EQ(Screen::Height(), 900);
    // The phone's screen drawn smaller: density-sized things keep their share of it.
    EXPECT_FLOAT_EQ(Screen::Dpi(), Screen::DefaultDpi * 900.0f / 1920.0f);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(Send(quit));
}

// A full-screen ad and a minimised window each hold the app in the background: it comes back once
// the window is restored and the ad has closed, in either order, and hears one pause and one resume.
TEST_F(GameWindowEventsTest, TheAppResumesOnlyOnceTheWindowIsRestoredAndTheAdHasClosed) {
    enum Step { Minimise, Restore, CloseAd };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"restored, then the ad closes", {Minimise, Restore, CloseAd}},
        {"the ad closes while minimised, then restored", {Minimise, CloseAd, Restore}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
        sdk::ads_detail::PauseForFullScreenAd();
        Frames(1);
        ASSERT_TRUE(Engine::IsPaused()) << "the app pauses behind the ad at the end of its frame";
        for (size_t i = 0; i < c.steps.size(); ++i) {
            if (c.steps[i] == Minimise) Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
            if (c.steps[i] == Restore) Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
            if (c.steps[i] == CloseAd) sdk::ads_detail::ResumeAfterFullScreenAd();
            const bool last = i + 1 == c.steps.size();
            EXPECT_EQ(Engine::IsPaused(), !last) << "after step " << i + 1;
            Frames(1);
        }
        EXPECT_FALSE(window.IsMinimized());
        EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
        Object::Destroy(probe->GetGameObject());
        Frames(1);
    }
}

// While something covers the app the mouse reaches only it: a whole left click is one tap at its
// release, a press held from before ends cancelled, and nothing reaches the game until it is given
// back.
TEST_F(GameWindowEventsTest, ADivertedMouseTapsWhatCoversTheApp) {
    std::vector<Vector2> taps;
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
    Frames(1);
    window.DivertPointer([&taps](Vector2 at) { taps.push_back(at); });
    Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100));
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    Send(Motion(30, 40));
    Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40));
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40));
    Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 30, 40));
    Frames(1);
    ASSERT_EQ(taps.size(), 1u) << "the release of the press from before is no tap";
    EXPECT_FLOAT_EQ(taps[0].x, 30.5f);
    EXPECT_FLOAT_EQ(taps[0].y, 919.5f);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(1));

    window.DivertPointer({});
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(taps.size(), 1u);
}

} // namespace
