// The driver's fingers and eyes on the interface: `tap`, `press`, `release`, `drag` and `touch`
// feed touches through the input phase, so a tap lands on whatever a finger at that point would
// reach; `tree` shows each element's screen rectangle, its text and whether a tap at its centre
// reaches it; `load` opens a scene by name. "UiTestScene" is a small stage of two buttons and an
// overlay for end-to-end scripts.
#include "app/DriverCommands.h"
#include "app/FrameLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

namespace app {

namespace {

using engine::Vector2;
using engine::Vector3;
using Json = nlohmann::ordered_json;

// A frame here advances the game by a fixed sixtieth of a second, not by measured time, so the
// cost of a command is known: a tap takes two frames, a drag seven.
constexpr float FrameSeconds = 1.0f / 60.0f;
// The one finger shared by these gestures. `press` leaves it down between commands, so the others
// must check it before they begin.
constexpr int Finger = 0;
constexpr int DragSteps = 5;

void Frame() {
    FrameLoop::Step(FrameSeconds);
}

// The whole text must be one finite number. from_chars stops at the first character it cannot use,
// so "12px" leaves end short of the text and fails, and isfinite turns away "inf" and "nan", which
// from_chars accepts. A failed parse may still have written to value.
bool ParseFloat(const std::string& text, float& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// Whole pixels print without a fraction; anything else to a tenth.
std::string Number(float v) {
    // 12.34 becomes 12.3, while 12.04 becomes 12 and takes the whole-number branch. Printing that
    // through long long keeps a rounded -0.04 from showing as "-0" and a large value from turning
    // into exponent form.
    float tenth = std::round(v * 10) / 10;
    std::ostringstream s;
    if (tenth == std::round(tenth))
        s << static_cast<long long>(std::round(tenth));
    else
        s << tenth;
    return s.str();
}

std::string PointText(Vector2 p) {
    return Number(p.x) + "," + Number(p.y);
}

// Null is an ordinary input here, since a point may have no object under it. An object without a
// scene gets its path alone.
std::string PathOf(const engine::GameObject* go) {
    if (!go) return "nothing";
    return (go->GetScene() ? go->GetScene()->Name() + "/" : std::string()) + go->Path();
}

// Needs at least one point, because the first seeds all four limits. The points may come in any
// order, as the corners of a turned or mirrored object do.
engine::Rect Bounding(const Vector2* points, size_t n) {
    float xMin = points[0].x, xMax = points[0].x, yMin = points[0].y, yMax = points[0].y;
    for (size_t i = 1; i < n; ++i) {
        xMin = std::min(xMin, points[i].x);
        xMax = std::max(xMax, points[i].x);
        yMin = std::min(yMin, points[i].y);
        yMax = std::max(yMax, points[i].y);
    }
    return engine::Rect::MinMax(xMin, yMin, xMax, yMax);
}

// The search starts at the object itself, so a canvas counts as being on its own canvas. A
// disabled canvas is passed over and the search goes on upwards.
engine::Canvas* CanvasAbove(engine::GameObject& go) {
    for (engine::GameObject* g = &go; g; g = g->Parent())
        if (auto* c = g->GetComponent<engine::Canvas>(); c && c->Enabled()) return c->RootCanvas();
    return nullptr;
}

// Where the object shows on the screen: an interface element by its rectangle, a world object by
// its collider or its sprite through the main camera.
std::optional<engine::Rect> ScreenRectOf(engine::GameObject& go) {
    auto* rt = dynamic_cast<engine::RectTransform*>(go.GetTransform());
    // An element with no enabled canvas above it is not refused here; it falls through to the
    // world path below and needs a collider or a sprite like any other object.
    if (engine::Canvas* canvas = rt ? CanvasAbove(go) : nullptr) {
        const engine::Camera* camera = canvas->RenderCamera();
        auto corners = rt->GetWorldCorners();
        Vector2 screen[4];
        for (size_t i = 0; i < 4; ++i)
            screen[i] = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[i]);
        return Bounding(screen, 4);
    }
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    engine::Rect local;
    // The collider comes first, so an object with both is measured by its collider, not its
    // picture. A renderer without a sprite gives no rectangle.
    if (auto* collider = go.GetComponent<engine::Collider2D>())
        local = collider->LocalBounds();
    else if (auto* sprite = go.GetComponent<engine::SpriteRenderer>(); sprite && sprite->Sprite())
        local = sprite->LocalBounds();
    else
        return std::nullopt;
    const engine::Transform* t = go.GetTransform();
    // All four corners are needed once the object is turned. For a 2 by 2 square turned by 45
    // degrees, two opposite corners can land on one vertical line, and from them alone the width
    // would come out as zero.
    Vector3 corners[4] = {{local.xMin(), local.yMin(), 0},
                          {local.xMax(), local.yMin(), 0},
                          {local.xMax(), local.yMax(), 0},
                          {local.xMin(), local.yMax(), 0}};
    Vector2 screen[4];
    for (size_t i = 0; i < 4; ++i)
        screen[i] = Vector2(camera->WorldToScreenPoint(t->TransformPoint(corners[i])));
    return Bounding(screen, 4);
}

// A tap at the point lands on the object, or on something inside it.
bool TapReaches(engine::GameObject& go, Vector2 point) {
    if (!go.ActiveInHierarchy()) return false;
    // Climbing from whatever was hit makes a button's own label count as the button, while a cover
    // that is not a descendant of the object gives false.
    for (engine::GameObject* g = engine::EventSystem::ObjectAt(point); g; g = g->Parent())
        if (g == &go) return true;
    return false;
}

// Leaves centre untouched on failure. Success means the object has a place on the screen, not that
// a tap there would reach it.
bool CentreOf(const std::string& path, Vector2& centre, std::string& error) {
    engine::GameObject* go = ResolvePath(path);
    if (!go) {
        error = "no object at '" + path + "'";
        return false;
    }
    auto rect = ScreenRectOf(*go);
    if (!rect) {
        error = "'" + path + "' is neither on a canvas nor seen by the main camera";
        return false;
    }
    centre = rect->center();
    return true;
}

bool NoFingerDown(std::string& error) {
    if (!engine::Input::IsFingerDown(Finger)) return true;
    error = "a finger is already down; release it first";
    return false;
}

// Asks what lies at the point at the moment of the call, so call it before the touch is fed: a
// tapped object may hide itself, and a later answer would name what was beneath it.
std::string Lands(const std::string& what, Vector2 point) {
    return what + " at " + PointText(point) + " lands on " + PathOf(engine::EventSystem::ObjectAt(point));
}

void TapAt(Vector2 point, const std::string& what, std::ostream& out) {
    out << Lands(what, point) << "\n";
    // The paused game takes no touch: the page over it hears the tap as the finger lifts, as it
    // hears a click in the window.
    if (FrameLoop::PausedOverlayShows()) {
        Frame();
        FrameLoop::TapPausedOverlay(point);
        Frame();
        return;
    }
    // Down and up are fed a frame apart, so the game runs a frame with the finger down before it
    // lifts.
    engine::Input::SimulateTouchDown(Finger, point);
    Frame();
    engine::Input::SimulateTouchUp(Finger);
    Frame();
}

} // namespace

// True means the tap was played, not that this object received it; the line written to out names
// what it landed on. TapReachesObject answers the other question without touching anything.
bool TapObject(engine::GameObject& object, std::ostream& out, std::string& error) {
    if (!NoFingerDown(error)) return false;
    auto rect = ScreenRectOf(object);
    if (!rect) {
        error = "'" + PathOf(&object) + "' is neither on a canvas nor seen by the main camera";
        return false;
    }
    TapAt(rect->center(), "tap", out);
    return true;
}

std::optional<engine::Rect> ScreenRect(engine::GameObject& object) {
    return ScreenRectOf(object);
}

// An object without a screen rectangle counts as out of reach.
bool TapReachesObject(engine::GameObject& object) {
    auto rect = ScreenRectOf(object);
    return rect && TapReaches(object, rect->center());
}

std::string PathText(const engine::GameObject& object) {
    return PathOf(&object);
}

namespace {

bool Tap(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    Vector2 centre;
    if (args.empty()) {
        error = "tap needs a path: Scene/Root/Child";
        return false;
    }
    if (!NoFingerDown(error) || !CentreOf(RestOfLine(args), centre, error)) return false;
    TapAt(centre, "tap", out);
    return true;
}

// A point with nothing under it is no error: the tap is still played and the line says it lands on
// "nothing".
bool Touch(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    Vector2 point;
    if (args.size() != 2 || !ParseFloat(args[0], point.x) || !ParseFloat(args[1], point.y)) {
        error = "touch needs a screen point in pixels from the bottom-left: X Y";
        return false;
    }
    if (!NoFingerDown(error)) return false;
    TapAt(point, "touch", out);
    return true;
}

// Returns with the finger still down. Later commands run under the held finger until `release`,
// and a tap, touch, press or drag before that is refused.
bool Press(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    Vector2 centre;
    if (args.empty()) {
        error = "press needs a path: Scene/Root/Child";
        return false;
    }
    if (!NoFingerDown(error) || !CentreOf(RestOfLine(args), centre, error)) return false;
    out << Lands("press", centre) << "\n";
    engine::Input::SimulateTouchDown(Finger, centre);
    Frame();
    return true;
}

bool Release(const std::vector<std::string>& args, std::ostream&, std::string& error) {
    if (!args.empty()) {
        error = "release takes no arguments";
        return false;
    }
    if (!engine::Input::IsFingerDown(Finger)) {
        error = "no finger is down";
        return false;
    }
    engine::Input::SimulateTouchUp(Finger);
    Frame();
    return true;
}

// "PATH X Y", or two paths; names may hold spaces, so every split between the words is tried.
bool DragTarget(const std::vector<std::string>& args, std::string& from, Vector2& to, std::string& error) {
    size_t n = args.size();
    // The point form is tried first and needs three words, so that at least one is left for the
    // path. Two paths whose last two words both read as numbers are therefore taken as a path and
    // a point.
    if (n >= 3 && ParseFloat(args[n - 2], to.x) && ParseFloat(args[n - 1], to.y)) {
        from = RestOfLine(std::vector<std::string>(args.begin(), args.end() - 2));
        return true;
    }
    // For "S/Big Box S/Bin" the first split tries "S/Big" with "Box S/Bin", the second "S/Big Box"
    // with "S/Bin". The first split where both sides resolve is final: if its target has no screen
    // rectangle, that error is returned and no further split is tried.
    for (size_t split = 1; split < n; ++split) {
        std::string first =
            RestOfLine(std::vector<std::string>(args.begin(), args.begin() + static_cast<long>(split)));
        std::string second = RestOfLine(args, split);
        if (ResolvePath(first) && ResolvePath(second)) {
            from = first;
            return CentreOf(second, to, error);
        }
    }
    error = "drag needs a path and a screen point (PATH X Y) or two paths (PATH PATH2)";
    return false;
}

bool Drag(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    std::string from;
    Vector2 to, start;
    // Both ends are fixed before the finger goes down, so objects that move during the drag do not
    // bend its route.
    if (!DragTarget(args, from, to, error) || !NoFingerDown(error) || !CentreOf(from, start, error))
        return false;
    out << "drag from " << PointText(start) << " to " << PointText(to) << "\n";
    engine::Input::SimulateTouchDown(Finger, start);
    Frame();
    // Counting starts at 1 because the finger already rests on the start, and the last step lands
    // exactly on the target. From x 100 to 600 the moves go to 200, 300, 400, 500 and 600. The
    // cast keeps the fraction from being an integer division.
    for (int i = 1; i <= DragSteps; ++i) {
        engine::Input::SimulateTouchMove(Finger, start + (to - start) * (static_cast<float>(i) / DragSteps));
        Frame();
    }
    // Asked after the last move and before the lift, so it names what is under the finger with
    // everything where the drag has put it.
    out << Lands("release", to) << "\n";
    engine::Input::SimulateTouchUp(Finger);
    Frame();
    return true;
}

bool Load(const std::vector<std::string>& args, std::ostream&, std::string& error) {
    std::string name = RestOfLine(args);
    if (!engine::SceneManager::IsRegistered(name)) {
        error = "there is no scene named '" + name + "'";
        return false;
    }
    // LoadScene leaves the change pending; the frame after it lets the scene come up before the
    // next command looks for objects.
    engine::SceneManager::LoadScene(name);
    Frame();
    return true;
}

// Text is added even to an element with no place on the screen. Such a node gets neither
// "screenRect" nor "tap", so a missing "tap" differs from a false one.
void Decorate(engine::GameObject& go, Json& node) {
    if (auto* text = go.GetComponent<engine::Text>()) node["text"] = text->ShownText();
    auto rect = ScreenRectOf(go);
    if (!rect) return;
    auto tenth = [](float v) {
        float r = std::round(v * 10) / 10;
        // Negative zero equals zero, so this turns a rounded -0.04 into plain 0 and keeps "-0.0"
        // out of the tree.
        return r == 0 ? 0.0f : r;
    };
    node["screenRect"] = {
        {"x", tenth(rect->x)}, {"y", tenth(rect->y)}, {"w", tenth(rect->width)}, {"h", tenth(rect->height)}};
    node["tap"] = TapReaches(go, rect->center());
}

// ---- The test stage ----

engine::RectTransform* Element(const std::string& name, engine::Transform* parent, Vector2 position,
                               Vector2 size) {
    return engine::RectTransform::CreateElement(name, parent, position, size);
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text) {
    engine::RectTransform* rt = Element(name, parent, {}, {});
    // Anchors at opposite corners of the parent with a zero size stretch the label over the whole
    // parent, whatever its size.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    auto* label = rt->GetGameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

// Logs "NAME clicked (N)" on every click, so that a script can tell a missing click from an extra one.
engine::Button* CountingButton(engine::Transform* parent, const std::string& name, Vector2 position,
                               Vector2 size) {
    engine::RectTransform* rt = Element(name, parent, position, size);
    rt->GetGameObject()->AddComponent<engine::Image>();
    auto* button = rt->GetGameObject()->AddComponent<engine::Button>();
    // The count lives on the heap so that copies of the listener share it, and so that the lambda,
    // whose captures are const, can still raise it.
    auto clicks = std::make_shared<int>(0);
    button->OnClick().AddListener(engine::Delegate<void()>::Bound(button, [name, clicks] {
        engine::Debug::Log(engine::Debug::Format("{0} clicked ({1})", name, ++*clicks));
    }));
    return button;
}

// Two buttons side by side; an overlay covers the right one and hides itself when tapped; a hint
// text over the left one takes no taps.
void BuildUiTestScene(engine::Scene&) {
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(9.6f);
    camera->SetIsMain(true);

    auto* canvasObject = engine::GameObject::CreateUI("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(10);
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.5f);
    engine::Transform* root = canvasObject->GetTransform();

    Label(CountingButton(root, "ButtonA", {-270, 300}, {400, 200})->GetTransform(), "Label", "A");
    Label(CountingButton(root, "ButtonB", {270, 300}, {400, 200})->GetTransform(), "Label", "B");
    engine::Text* hint =
        Label(Element("Hint", root, {-270, 300}, {400, 60})->GetTransform(), "Text", "Tap A");
    // The hint is a child of the canvas, not of ButtonA, so if it took the tap the button would
    // neither hear it nor count as reached.
    hint->SetRaycastTarget(false);

    // Added after the buttons, so it lies over ButtonB. Measured about their centres, it spans x
    // 20 to 520 against ButtonB's 70 to 470, and stays clear of ButtonA, which ends at -70.
    engine::RectTransform* overlay = Element("Overlay", root, {270, 300}, {500, 300});
    overlay->GetGameObject()->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.5f});
    auto* catcher = overlay->GetGameObject()->AddComponent<engine::Button>();
    engine::Ref<engine::GameObject> overlayObject(overlay->GetGameObject());
    catcher->OnClick().AddListener(engine::Delegate<void()>::Bound(catcher, [overlayObject] {
        engine::Debug::Log("Overlay tapped");
        // Once hidden it no longer catches touches, so a second tap at the same point goes to
        // ButtonB and logs its first click.
        overlayObject->SetActive(false);
    }));
}

const DriverModule uiCommands([] {
    // `load` accepts only registered names, so the stage has to be registered here before a script
    // can ask for it.
    engine::SceneManager::RegisterScene("UiTestScene", BuildUiTestScene);
    RegisterDriverCommand("load", Load);
    RegisterDriverCommand("tap", Tap);
    RegisterDriverCommand("press", Press);
    RegisterDriverCommand("release", Release);
    RegisterDriverCommand("drag", Drag);
    RegisterDriverCommand("touch", Touch);
    RegisterTreeDecorator(Decorate);
});

} // namespace

} // namespace app
