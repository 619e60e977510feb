#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldMatrix.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {

// ---- Hit testing ----

// Where a group of elements draws relative to the others: overlay canvases over camera canvases,
// then by camera depth, sorting layer, order in the layer, nearness to the camera, and last the
// canvas met later.
struct SortContext {
    bool overlay = true;
    float cameraDepth = 0;
    int layer = 0;
    int order = 0;
    float planeDistance = 0;
    int sequence = 0;
    Ref<Camera> camera;
};

bool Above(const SortContext& a, const SortContext& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (!a.overlay && a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    if (!a.overlay && a.planeDistance != b.planeDistance) return a.planeDistance < b.planeDistance;
    return a.sequence > b.sequence;
}

struct Candidate {
    int context;
    int drawIndex;
    RaycastResult result;
};

class UiRaycast {
public:
    explicit UiRaycast(Vector2 screen_) : screen(screen_) {}

    void AddRoot(Canvas* root) {
        Camera* camera = root->RenderCamera();
        rootCamera = camera;
        ray = camera ? camera->ScreenPointToRay(screen) : Ray{{screen.x, screen.y, -10000}, {0, 0, 1}};
        int context = NewContext(root, *root);
        currentRoot = root;
        Transform* above = root->GetTransform()->Parent();
        engine::Rect aboveRect = above && dynamic_cast<RectTransform*>(above)
                                     ? static_cast<RectTransform*>(above)->Rect()
                                     : engine::Rect{};
        Visit(root->GetGameObject(), detail::WorldMatrix::Of(above), aboveRect, true, context);
    }

    std::vector<RaycastResult> Results() {
        std::stable_sort(candidates.begin(), candidates.end(),
                         [this](const Candidate& a, const Candidate& b) {
                             if (a.context != b.context)
                                 return Above(contexts[static_cast<size_t>(a.context)],
                                              contexts[static_cast<size_t>(b.context)]);
                             return a.drawIndex > b.drawIndex;
                         });
        std::vector<RaycastResult> out;
        out.reserve(candidates.size());
        for (auto& c : candidates)
            out.push_back(std::move(c.result));
        return out;
    }

private:
    int NewContext(Canvas* root, const Canvas& sorting) {
        SortContext c;
        c.overlay = rootCamera == nullptr;
        c.cameraDepth = rootCamera ? rootCamera->Depth() : 0;
        c.layer = sorting.SortingLayerValue();
        c.order = sorting.SortingOrder();
        c.planeDistance = root->PlaneDistance();
        c.sequence = static_cast<int>(contexts.size());
        c.camera = rootCamera;
        contexts.push_back(c);
        drawCounters.push_back(0);
        return static_cast<int>(contexts.size()) - 1;
    }

    bool LocalHit(const detail::WorldMatrix& m, Vector2& local, float& distance) const {
        if (!m.PlaneHit(ray, local, distance)) return false;
        return rootCamera == nullptr || distance >= 0;
    }

    // Walks the tree in drawing order, carrying the world map, the parent's rectangle, whether the
    // canvas groups above block taps, and the sorting context.
    void Visit(GameObject* go, const detail::WorldMatrix& parent, engine::Rect parentRect, bool blocks,
               int context) {
        if (!go->ActiveInHierarchy()) return;
        detail::WorldMatrix m = parent.Child(*go->GetTransform());
        auto* rt = dynamic_cast<RectTransform*>(go->GetTransform());
        engine::Rect rect = rt ? rt->RectIn(parentRect) : engine::Rect{};
        const auto& components = go->Components();
        // The transform comes first and is none of these. Groups and masks apply to the graphics
        // on their own object whatever the order of the components.
        constexpr size_t Kept = 4;
        Graphic* graphics[Kept];
        size_t graphicCount = 0;
        for (size_t i = 1; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (auto* graphic = dynamic_cast<Graphic*>(c)) {
                if (graphicCount < Kept) graphics[graphicCount] = graphic;
                ++graphicCount;
            } else if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas != currentRoot) {
                if (!canvas->Enabled()) return;
                if (canvas->OverrideSorting()) context = NewContext(currentRoot, *canvas);
            } else if (auto* group = dynamic_cast<CanvasGroup*>(c); group && group->Enabled()) {
                blocks =
                    group->IgnoreParentGroups() ? group->BlocksRaycasts() : blocks && group->BlocksRaycasts();
            } else if (auto* mask = dynamic_cast<RectMask2D*>(c); mask && mask->Enabled()) {
                Vector2 local;
                float distance = 0;
                if (!rt || !LocalHit(m, local, distance) || !rect.Contains(local)) return;
            }
        }
        auto test = [&](Graphic* graphic) {
            if (!graphic->Enabled()) return;
            int drawIndex = drawCounters[static_cast<size_t>(context)]++;
            if (blocks && graphic->RaycastTarget() && rt) TestGraphic(*graphic, rect, m, context, drawIndex);
        };
        if (graphicCount <= Kept) {
            for (size_t i = 0; i < graphicCount; ++i)
                test(graphics[i]);
        } else {
            for (size_t i = 1; i < components.size(); ++i)
                if (auto* graphic = dynamic_cast<Graphic*>(components[i].get())) test(graphic);
        }
        const auto& children = go->Children();
        for (size_t i = 0; i < children.size(); ++i)
            Visit(children[i].get(), m, rect, blocks, context);
    }

    void TestGraphic(Graphic& graphic, engine::Rect rect, const detail::WorldMatrix& m, int context,
                     int drawIndex) {
        Vector2 local;
        float distance = 0;
        if (!LocalHit(m, local, distance)) return;
        if (!rect.Contains(local) || !graphic.IsRaycastLocationValid(local)) return;
        RaycastResult r;
        r.gameObject = graphic.GetGameObject();
        r.eventCamera = rootCamera;
        r.worldPosition = ray.GetPoint(distance);
        r.screenPosition = screen;
        r.distance = distance;
        r.isUi = true;
        candidates.push_back({context, drawIndex, std::move(r)});
    }

    Vector2 screen;
    Ray ray;
    Camera* rootCamera = nullptr;
    Canvas* currentRoot = nullptr;
    std::vector<SortContext> contexts;
    std::vector<int> drawCounters;
    std::vector<Candidate> candidates;
};

// Sprites in front draw over those behind: by the renderer's layer and order, then nearness.
void AppendWorldHits(Vector2 screen, std::vector<RaycastResult>& out) {
    Camera* camera = Camera::Main();
    if (!camera) return;
    struct WorldHit {
        RaycastHit2D hit;
        int layer;
        int order;
    };
    std::vector<WorldHit> hits;
    for (const RaycastHit2D& h : Physics2D::GetRayIntersectionAll(camera->ScreenPointToRay(screen))) {
        auto* renderer = h.collider->GetComponent<Renderer>();
        hits.push_back(
            {h, renderer ? renderer->SortingLayerValue() : 0, renderer ? renderer->SortingOrder() : 0});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const WorldHit& a, const WorldHit& b) {
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.order != b.order) return a.order > b.order;
        return a.hit.distance < b.hit.distance;
    });
    for (const WorldHit& w : hits) {
        RaycastResult r;
        r.gameObject = w.hit.collider->GetGameObject();
        r.eventCamera = camera;
        r.worldPosition = w.hit.point;
        r.screenPosition = screen;
        r.distance = w.hit.distance;
        out.push_back(std::move(r));
    }
}

// ---- Dispatch ----

struct DispatchState {
    std::map<int, PointerEventData> pointers;
    int dragThreshold = EventSystem::DefaultPixelDragThreshold;
};

DispatchState& State() {
    static DispatchState state;
    return state;
}

GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->Parent())
        for (GameObject* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

void ExitAll(PointerEventData& d) {
    auto hovered = std::move(d.hovered);
    d.hovered.clear();
    for (auto& h : hovered)
        ExecuteEvents::Execute<IPointerExitHandler>(h.get(), d, &IPointerExitHandler::OnPointerExit,
                                                    "OnPointerExit");
}

// The chain of objects from `from` up to (not including) `common`, as handles: a handler may
// destroy or move any of them, so nothing raw is kept across one.
std::vector<Ref<GameObject>> ChainBelow(GameObject* from, GameObject* common) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* t = from; t && t != common; t = t->Parent()) chain.emplace_back(t);
    return chain;
}

void EnterAndExit(PointerEventData& d, Ref<GameObject> target) {
    if (!target || !d.pointerEnter) {
        ExitAll(d);
        if (!target) {
            d.pointerEnter = {};
            return;
        }
    }
    if (d.pointerEnter == target) return;
    GameObject* common = CommonRoot(d.pointerEnter.get(), target.get());
    auto exited = ChainBelow(d.pointerEnter.get(), common);
    auto entered = ChainBelow(target.get(), common);
    for (auto& t : exited) {
        if (!t) continue;
        ExecuteEvents::Execute<IPointerExitHandler>(t.get(), d, &IPointerExitHandler::OnPointerExit,
                                                    "OnPointerExit");
        std::erase_if(d.hovered, [&t](const Ref<GameObject>& h) { return !h || h == t; });
    }
    d.pointerEnter = target;
    for (auto& t : entered) {
        if (!t) continue;
        ExecuteEvents::Execute<IPointerEnterHandler>(t.get(), d, &IPointerEnterHandler::OnPointerEnter,
                                                     "OnPointerEnter");
        d.hovered.push_back(t);
    }
}

void Press(PointerEventData& d, Ref<GameObject> over) {
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.clickCount = 1;
    EnterAndExit(d, over);
    Ref<GameObject> pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over.get(), d, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over.get());
}

void Release(PointerEventData& d, Ref<GameObject> over, bool canceled) {
    Ref<GameObject> pressed = d.pointerPress;
    ExecuteEvents::Execute<IPointerUpHandler>(pressed.get(), d, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
    Ref<GameObject> clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
    if (!canceled && pressed && pressed == clickTarget && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed.get(), d, &IPointerClickHandler::OnPointerClick,
                                                     "OnPointerClick");
    else if (!canceled && d.pointerDrag && d.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over.get(), d, &IDropHandler::OnDrop, "OnDrop");
    d.eligibleForClick = false;
    d.pointerPress = {};
    d.rawPointerPress = {};
    if (d.pointerDrag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.get(), d, &IEndDragHandler::OnEndDrag,
                                                "OnEndDrag");
    d.dragging = false;
    d.pointerDrag = {};
    EnterAndExit(d, nullptr);
}

// Moving past the threshold turns the press into a drag for good: the click is off even when
// nothing takes the drag, and a press handler that is not the drag handler gets its release now.
void Drag(PointerEventData& d) {
    if (!d.IsPointerMoving()) return;
    int threshold = State().dragThreshold;
    bool farEnough = !d.useDragThreshold || (d.position - d.pressPosition).sqrMagnitude() >=
                                                static_cast<float>(threshold * threshold);
    if (d.eligibleForClick && farEnough) {
        d.eligibleForClick = false;
        if (Ref<GameObject> drag = d.pointerDrag) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag.get(), d, &IBeginDragHandler::OnBeginDrag,
                                                      "OnBeginDrag");
            d.dragging = true;
        }
    }
    if (!d.dragging || !d.pointerDrag) return;
    if (d.pointerPress && d.pointerPress != d.pointerDrag) {
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp,
                                                  "OnPointerUp");
        d.pointerPress = {};
        d.rawPointerPress = {};
    }
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.get(), d, &IDragHandler::OnDrag, "OnDrag");
}

void ProcessTouches() {
    auto& pointers = State().pointers;
    std::vector<Touch> touches = Input::Touches();
    for (const Touch& touch : touches) {
        bool pressed = touch.phase == TouchPhase::Began;
        bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        if (pressed) pointers[touch.fingerId] = PointerEventData{};
        PointerEventData& d = pointers[touch.fingerId];
        d.pointerId = touch.fingerId;
        d.position = touch.position;
        d.delta = touch.deltaPosition;
        auto hits = EventSystem::RaycastAll(d.position);
        d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        Ref<GameObject> over = d.pointerCurrentRaycast.gameObject;
        if (pressed) Press(d, over);
        if (released) {
            Release(d, over, touch.phase == TouchPhase::Canceled);
            pointers.erase(touch.fingerId);
        } else {
            EnterAndExit(d, over);
            Drag(d);
        }
    }
    std::erase_if(pointers, [&](const auto& entry) {
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& t) { return t.fingerId == entry.first; });
    });
}

// The wheel scrolls what is under the mouse, whether or not a button is held.
void ProcessScrollWheel() {
    Vector2 turn = Input::MouseScrollDelta();
    if (turn == Vector2::zero()) return;
    PointerEventData d;
    d.position = Vector2(Input::MousePosition());
    d.scrollDelta = turn;
    auto hits = EventSystem::RaycastAll(d.position);
    if (hits.empty()) return;
    d.pointerCurrentRaycast = hits.front();
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hits.front().gameObject.get(), d,
                                                    &IScrollHandler::OnScroll, "OnScroll");
}

void UpdateRootCanvases() {
    for (Canvas* c : Canvas::RootCanvases())
        c->UpdateRootTransform();
}

} // namespace

IEventSystemHandler::IEventSystemHandler() {
    EventSystem::Install();
}

void EventSystem::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Input::Install();
    Engine::SetFrameHook(FrameHook::PointerEvents, [] {
        UpdateRootCanvases();
        ProcessTouches();
        ProcessScrollWheel();
    });
    Engine::SetFrameHook(FrameHook::Layout, [] {
        UpdateRootCanvases();
        LayoutRebuilder::RebuildAll();
    });
    Engine::AddResetHook("pointer events", [] { State() = DispatchState{}; });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    UiRaycast ui(screenPosition);
    for (Canvas* root : Canvas::RootCanvases())
        ui.AddRoot(root);
    std::vector<RaycastResult> out = ui.Results();
    AppendWorldHits(screenPosition, out);
    return out;
}

GameObject* EventSystem::ObjectAt(Vector2 screenPosition) {
    auto hits = RaycastAll(screenPosition);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    const PointerEventData* d = PointerData(pointerId);
    return d && d->pointerEnter.alive();
}

const PointerEventData* EventSystem::PointerData(int pointerId) {
    auto& pointers = State().pointers;
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : &it->second;
}

int EventSystem::PixelDragThreshold() {
    return State().dragThreshold;
}
void EventSystem::SetPixelDragThreshold(int pixels) {
    State().dragThreshold = pixels < 0 ? 0 : pixels;
}

} // namespace engine
