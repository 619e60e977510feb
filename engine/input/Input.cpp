/*
 * Turns a queue of fed-in events into the input state that the query methods read. The Simulate
 * calls append to the queue; UpdateInput, run as the input frame hook, first clears what lasts one
 * frame and then works through the queue from the front. Apply answers false for an event that has
 * to wait, and that event stays queued for the next frame. Queries and updates share one
 * InputState, which the reset hook replaces as a whole, so events still queued at a reset are lost
 * too.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"

#include <algorithm>
#include <array>
#include <deque>
#include <set>

namespace engine {

namespace {

enum class Feed {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseMove,
    MouseDown,
    MouseUp,
    MouseScroll,
    KeyDown,
    KeyUp
};

// The kind decides how the fields are read: id is a finger, a mouse button or a key code, and
// position holds the wheel movement for MouseScroll. Equal ids of different kinds are therefore
// unrelated.
struct Pending {
    Feed kind;
    int id = 0;
    Vector2 position;
};

constexpr int MouseButtons = 3;

struct InputState {
    std::vector<Touch> touches;
    std::deque<Pending> queue;
    Vector2 mousePosition;
    Vector2 scrollDelta;
    // Held lasts from press to release, while the down and up flags are cleared at the start of
    // the next input phase. The key sets below follow the same scheme.
    std::array<bool, MouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    std::set<KeyCode> keysHeld, keysDown, keysUp;
};

InputState& State() {
    static InputState state;
    return state;
}

// The pointer leads into the touches vector, so it must not be kept across anything that adds or
// erases touches.
Touch* FindTouch(int fingerId) {
    for (Touch& t : State().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool ValidButton(int button) {
    return button >= 0 && button < MouseButtons;
}

// What one frame has already changed, so that a second change of the same thing waits a frame.
struct FrameChanges {
    std::set<int> fingers;      // came down, went up or was cancelled this frame
    std::set<int> movedFingers; // moved this frame: further moves merge, anything else waits
    std::set<int> buttons;
    std::set<KeyCode> keys;
};

// True when the event was used (or dropped); false when it waits for the next frame.
bool ApplyTouch(const Pending& p, FrameChanges& changes) {
    auto& touches = State().touches;
    bool changed = changes.fingers.count(p.id) > 0;
    bool moved = changes.movedFingers.count(p.id) > 0;
    Touch* touch = FindTouch(p.id);
    // An ended touch stays in the list for the rest of its frame, so being found is not enough to
    // count as down.
    bool live = touch && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled;
    switch (p.kind) {
    case Feed::TouchDown:
        if (changed || moved) return false;
        // A touch found here is still down: those that ended earlier were erased when the phase
        // began, and one that ended in this phase was caught by the check above. The second down
        // is dropped.
        if (touch) return true;
        touches.push_back(Touch{p.id, p.position, {}, TouchPhase::Began});
        changes.fingers.insert(p.id);
        return true;
    case Feed::TouchMove:
        // A move right after the down waits, so that the Began frame shows the point where the
        // finger landed.
        if (changed) return false;
        if (!live) return true;
        // Moves within a frame add up: from x = 10, moves to 14 and then 20 give 4 + 6 = 10,
        // measured from where the frame began.
        touch->deltaPosition += p.position - touch->position;
        touch->position = p.position;
        // A move to the same point leaves a resting finger Stationary, yet it still counts as a
        // move below and makes a following up wait.
        if (touch->deltaPosition != Vector2::zero()) touch->phase = TouchPhase::Moved;
        changes.movedFingers.insert(p.id);
        return true;
    default:
        // Up and cancel wait behind a move as well, because ending the touch now would overwrite
        // the Moved phase before anyone could read it.
        if (changed || moved) return false;
        if (!live) return true;
        touch->phase = p.kind == Feed::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        changes.fingers.insert(p.id);
        return true;
    }
}

bool Apply(const Pending& p, FrameChanges& changes) {
    InputState& s = State();
    switch (p.kind) {
    case Feed::TouchDown:
    case Feed::TouchMove:
    case Feed::TouchUp:
    case Feed::TouchCancel:
        return ApplyTouch(p, changes);
    case Feed::MouseMove:
        // Mouse moves do not wait; the last one in the queue wins.
        s.mousePosition = p.position;
        return true;
    case Feed::MouseScroll:
        s.scrollDelta += p.position;
        return true;
    case Feed::MouseDown:
    case Feed::MouseUp: {
        bool down = p.kind == Feed::MouseDown;
        if (changes.buttons.count(p.id)) return false;
        // The index is in range because SimulateMouseDown and SimulateMouseUp drop invalid buttons
        // before they are queued.
        auto b = static_cast<size_t>(p.id);
        // A repeated down or up changes nothing and is not recorded in changes, so a real change
        // later in the same frame can still be applied.
        if (s.mouseHeld[b] == down) return true;
        s.mouseHeld[b] = down;
        (down ? s.mouseDown : s.mouseUp)[b] = true;
        changes.buttons.insert(p.id);
        return true;
    }
    case Feed::KeyDown:
    case Feed::KeyUp: {
        bool down = p.kind == Feed::KeyDown;
        auto key = static_cast<KeyCode>(p.id);
        if (changes.keys.count(key)) return false;
        // A set's count is 0 or 1, so this drops a down for a key already held (1 == 1) and an up
        // for a key that is not held (0 == 0).
        if (s.keysHeld.count(key) == (down ? 1u : 0u)) return true;
        if (down) {
            s.keysHeld.insert(key);
            s.keysDown.insert(key);
        } else {
            s.keysHeld.erase(key);
            s.keysUp.insert(key);
        }
        changes.keys.insert(key);
        return true;
    }
    }
    return true;
}

void UpdateInput() {
    InputState& s = State();
    // Ended touches have been visible for one whole frame by now. They must go before the queue is
    // applied, or a new down of the same finger would find the old touch and be dropped.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.scrollDelta = {};
    s.keysDown.clear();
    s.keysUp.clear();

    FrameChanges changes;
    // Events that wait are collected apart; pushing them back onto the queue being drained would
    // keep the loop from ending. A down, up, down of one key takes three frames: the first down
    // now, the up in the next, the second down in the one after.
    std::deque<Pending> waiting;
    while (!s.queue.empty()) {
        Pending p = s.queue.front();
        s.queue.pop_front();
        if (!Apply(p, changes)) waiting.push_back(p);
    }
    // Waiting events keep their order and stand ahead of anything fed in later, since Queue
    // appends at the back.
    s.queue = std::move(waiting);
}

void Queue(Feed kind, int id, Vector2 position = {}) {
    // Feeding input installs the hooks itself, so events are handled even if nobody has called
    // Install yet.
    Input::Install();
    State().queue.push_back({kind, id, position});
}

} // namespace

void Input::Install() {
    // The flag is not part of InputState, so a reset leaves it set and the hooks are registered
    // once per process.
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::SetFrameHook(FrameHook::Input, UpdateInput);
    Engine::AddResetHook("input", [] { State() = InputState{}; });
}

int Input::TouchCount() {
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw ArgumentOutOfRangeException("Input.GetTouch: there is no touch at that index.");
    return touches[static_cast<size_t>(index)];
}

// This is the live list, not a copy: the next input phase changes it, so a caller that needs the
// touches for longer must copy them.
const std::vector<Touch>& Input::Touches() {
    return State().touches;
}

Vector3 Input::MousePosition() {
    return State().mousePosition;
}
Vector2 Input::MouseScrollDelta() {
    return State().scrollDelta;
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && State().mouseHeld[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().mouseDown[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().mouseUp[static_cast<size_t>(button)];
}

bool Input::GetKey(KeyCode key) {
    return State().keysHeld.count(key) > 0;
}
bool Input::GetKeyDown(KeyCode key) {
    return State().keysDown.count(key) > 0;
}
bool Input::GetKeyUp(KeyCode key) {
    return State().keysUp.count(key) > 0;
}

// A touch in its Ended or Canceled frame still counts as held here, whereas the mouse button stops
// being held in the frame of its release.
bool Input::PrimaryPointerHeld() {
    return TouchCount() > 0 || GetMouseButton(0);
}

// Looks at the first touch in the list, which is the oldest one remaining; a second finger coming
// down beside it does not count.
bool Input::PrimaryPointerWentDown() {
    return (TouchCount() > 0 && State().touches[0].phase == TouchPhase::Began) || GetMouseButtonDown(0);
}

Vector2 Input::PrimaryPointerPosition() {
    return TouchCount() > 0 ? State().touches[0].position : Vector2(State().mousePosition);
}

void Input::SimulateTouchDown(int fingerId, Vector2 position) {
    Queue(Feed::TouchDown, fingerId, position);
}
void Input::SimulateTouchMove(int fingerId, Vector2 position) {
    Queue(Feed::TouchMove, fingerId, position);
}
void Input::SimulateTouchUp(int fingerId) {
    Queue(Feed::TouchUp, fingerId);
}
void Input::SimulateTouchCancel(int fingerId) {
    Queue(Feed::TouchCancel, fingerId);
}

// Both events are queued at once; the up finds its finger already changed in this frame and waits
// for the next.
void Input::SimulateTap(Vector2 position, int fingerId) {
    SimulateTouchDown(fingerId, position);
    SimulateTouchUp(fingerId);
}

void Input::SimulateMouseMove(Vector2 position) {
    Queue(Feed::MouseMove, 0, position);
}

void Input::SimulateMouseScroll(Vector2 delta) {
    Queue(Feed::MouseScroll, 0, delta);
}

void Input::SimulateMouseDown(int button) {
    if (ValidButton(button)) Queue(Feed::MouseDown, button);
}

void Input::SimulateMouseUp(int button) {
    if (ValidButton(button)) Queue(Feed::MouseUp, button);
}

void Input::SimulateKeyDown(KeyCode key) {
    Queue(Feed::KeyDown, static_cast<int>(key));
}
void Input::SimulateKeyUp(KeyCode key) {
    Queue(Feed::KeyUp, static_cast<int>(key));
}

// Starts from the current touch and replays the queued events over it, so the last queued down, up
// or cancel of the finger decides.
bool Input::IsFingerDown(int fingerId) {
    const Touch* t = FindTouch(fingerId);
    bool down = t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
    for (const Pending& p : State().queue) {
        bool touch = p.kind == Feed::TouchDown || p.kind == Feed::TouchMove || p.kind == Feed::TouchUp ||
                     p.kind == Feed::TouchCancel;
        // The kind has to be checked along with the id, since mouse button 0 and finger 0 carry
        // the same number.
        if (p.id != fingerId || !touch) continue;
        if (p.kind == Feed::TouchDown)
            down = true;
        else if (p.kind == Feed::TouchUp || p.kind == Feed::TouchCancel)
            down = false;
    }
    return down;
}

} // namespace engine
