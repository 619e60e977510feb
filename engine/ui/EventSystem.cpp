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
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <typeinfo>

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

// One root canvas's tree as the hit test last walked it: its active elements in drawing order
// (depth first in sibling order), each with its world map, its rectangle, whether the groups above
// block taps, the sorting slot it draws in, its graphics, and the bounds in the root's plane of it
// and of everything under it, so that a tap skips a subtree whose bounds do not hold it. It stays
// valid while the root's tree carries no change mark (see Transform::NoteChanged) and the map and
// rectangle above the root are the same; whatever a tap reads live (graphics enabled, raycast
// targets, alpha thresholds, sorting values, the camera) is not kept.
struct CachedElement {
    detail::WorldMatrix world;
    engine::Rect rect;
    float minX, minY, maxX, maxY;
    uint32_t end;
    uint32_t firstGraphic;
    uint16_t graphicCount;
    uint16_t slot;
    bool isRect;
    bool mask;
    bool blocks;
};

struct CachedGraphic {
    Graphic* graphic;
    int drawIndex;
};

struct CanvasCache {
    Ref<Canvas> root;
    bool built = false;
    detail::WorldMatrix above;
    engine::Rect aboveRect;
    std::vector<CachedElement> elements;
    std::vector<CachedGraphic> graphics;
    // The canvases that sort what is under them: the root first, then each nested canvas that
    // overrides sorting, in walk order.
    std::vector<Canvas*> sorting;
    std::vector<int> drawCounters;
};

bool SameMatrix(const detail::WorldMatrix& a, const detail::WorldMatrix& b) {
    return a.origin == b.origin && a.ax == b.ax && a.ay == b.ay && a.az == b.az;
}

constexpr float Unbounded = std::numeric_limits<float>::infinity();

// What a component is to the hit test. Its dynamic type says, so dynamic_cast is asked once a type.
enum class UiRole : uint8_t { None, Graphic, Canvas, Group, Mask };

UiRole RoleOf(Component& c) {
    static std::vector<std::pair<const std::type_info*, UiRole>> known;
    const std::type_info* type = &typeid(c);
    for (const auto& [t, role] : known)
        if (t == type) return role;
    UiRole role = dynamic_cast<Graphic*>(&c)       ? UiRole::Graphic
                  : dynamic_cast<Canvas*>(&c)      ? UiRole::Canvas
                  : dynamic_cast<CanvasGroup*>(&c) ? UiRole::Group
                  : dynamic_cast<RectMask2D*>(&c)  ? UiRole::Mask
                                                   : UiRole::None;
    known.emplace_back(type, role);
    return role;
}

class CacheBuilder {
public:
    explicit CacheBuilder(CanvasCache& cache_) : cache(cache_) {}

    void Build(Canvas* root, Transform* above, engine::Rect aboveRect) {
        cache.elements.clear();
        cache.graphics.clear();
        cache.sorting.assign(1, root);
        cache.drawCounters.assign(1, 0);
        currentRoot = root;
        GameObject* go = root->GetGameObject();
        // The root's plane is where bounds are kept: the root maps to it as it is.
        Visit(go, detail::WorldMatrix::Of(above), aboveRect, {}, true, 0, true);
        cache.built = true;
        go->GetTransform()->ClearChangedInTree();
    }

private:
    // Walks the tree in drawing order, carrying the world map, the parent's rectangle, the map into
    // the root's plane, whether the canvas groups above block taps and the sorting slot, and records
    // each active element.
    void Visit(GameObject* go, const detail::WorldMatrix& parent, engine::Rect parentRect,
               const detail::WorldMatrix& parentInRoot, bool blocks, uint16_t slot, bool isRoot) {
        if (!go->ActiveInHierarchy()) return;
        Transform* t = go->GetTransform();
        detail::WorldMatrix m = parent.Child(*t);
        detail::WorldMatrix inRoot = isRoot ? detail::WorldMatrix{} : parentInRoot.Child(*t);
        auto* rt = t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
        engine::Rect rect = rt ? rt->RectIn(parentRect) : engine::Rect{};
        const auto& components = go->Components();
        // The transform comes first and is none of these. Groups and masks apply to the graphics
        // on their own object whatever the order of the components.
        size_t firstGraphic = cache.graphics.size();
        bool mask = false;
        for (size_t i = 1; i < components.size(); ++i) {
            Component* c = components[i].get();
            switch (RoleOf(*c)) {
            case UiRole::None:
                break;
            case UiRole::Graphic:
                cache.graphics.push_back({static_cast<Graphic*>(c), 0});
                break;
            case UiRole::Canvas: {
                auto* canvas = static_cast<Canvas*>(c);
                if (canvas == currentRoot) break;
                if (!canvas->Enabled()) {
                    cache.graphics.resize(firstGraphic);
                    return;
                }
                if (canvas->OverrideSorting()) {
                    cache.sorting.push_back(canvas);
                    cache.drawCounters.push_back(0);
                    slot = static_cast<uint16_t>(cache.sorting.size() - 1);
                }
                break;
            }
            case UiRole::Group: {
                auto* group = static_cast<CanvasGroup*>(c);
                if (group->Enabled())
                    blocks = group->IgnoreParentGroups() ? group->BlocksRaycasts()
                                                         : blocks && group->BlocksRaycasts();
                break;
            }
            case UiRole::Mask:
                mask = mask || static_cast<RectMask2D*>(c)->Enabled();
                break;
            }
        }
        for (size_t i = firstGraphic; i < cache.graphics.size(); ++i)
            cache.graphics[i].drawIndex = cache.drawCounters[slot]++;

        size_t index = cache.elements.size();
        CachedElement e{};
        e.world = m;
        e.rect = rect;
        e.firstGraphic = static_cast<uint32_t>(firstGraphic);
        e.graphicCount = static_cast<uint16_t>(cache.graphics.size() - firstGraphic);
        e.slot = slot;
        e.isRect = rt != nullptr;
        e.mask = mask;
        e.blocks = blocks;
        OwnBounds(e, inRoot);
        cache.elements.push_back(e);

        const auto& children = go->Children();
        for (size_t i = 0; i < children.size(); ++i)
            Visit(children[i].get(), m, rect, inRoot, blocks, slot, false);

        CachedElement& done = cache.elements[index];
        done.end = static_cast<uint32_t>(cache.elements.size());
        for (size_t j = index + 1; j < done.end; j = cache.elements[j].end) {
            const CachedElement& child = cache.elements[j];
            done.minX = std::min(done.minX, child.minX);
            done.minY = std::min(done.minY, child.minY);
            done.maxX = std::max(done.maxX, child.maxX);
            done.maxY = std::max(done.maxY, child.maxY);
        }
    }

    // The rectangle's corners in the root's plane, a little wider so that rounding between this
    // map and the world map never leaves out a point the exact test takes.
    static void OwnBounds(CachedElement& e, const detail::WorldMatrix& inRoot) {
        e.minX = e.minY = Unbounded;
        e.maxX = e.maxY = -Unbounded;
        if (!e.isRect) return;
        float size = 0;
        for (Vector2 corner : {e.rect.min(), Vector2{e.rect.xMax(), e.rect.yMin()},
                               Vector2{e.rect.xMin(), e.rect.yMax()}, e.rect.max()}) {
            Vector3 p = inRoot.Apply({corner.x, corner.y, 0});
            e.minX = std::min(e.minX, p.x);
            e.minY = std::min(e.minY, p.y);
            e.maxX = std::max(e.maxX, p.x);
            e.maxY = std::max(e.maxY, p.y);
            size = std::max({size, std::abs(p.x), std::abs(p.y)});
        }
        float margin = 1e-3f + 1e-5f * size;
        e.minX -= margin;
        e.minY -= margin;
        e.maxX += margin;
        e.maxY += margin;
        if (!(e.minX <= e.maxX && e.minY <= e.maxY)) { // a NaN somewhere: never skip it
            e.minX = e.minY = -Unbounded;
            e.maxX = e.maxY = Unbounded;
        }
    }

    CanvasCache& cache;
    Canvas* currentRoot = nullptr;
};

class UiRaycast {
public:
    explicit UiRaycast(Vector2 screen_) : screen(screen_) {}

    void AddRoot(Canvas* root, CanvasCache& cache) {
        Camera* camera = root->RenderCamera();
        rootCamera = camera;
        ray = camera ? camera->ScreenPointToRay(screen) : Ray{{screen.x, screen.y, -10000}, {0, 0, 1}};
        Transform* above = root->GetTransform()->Parent();
        engine::Rect aboveRect =
            above && above->IsRect() ? static_cast<RectTransform*>(above)->Rect() : engine::Rect{};
        detail::WorldMatrix aboveWorld = detail::WorldMatrix::Of(above);
        if (!cache.built || root->GetTransform()->ChangedSinceCleared() ||
            !SameMatrix(aboveWorld, cache.above) || !(aboveRect == cache.aboveRect)) {
            cache.above = aboveWorld;
            cache.aboveRect = aboveRect;
            CacheBuilder(cache).Build(root, above, aboveRect);
        }
        int base = static_cast<int>(contexts.size());
        for (Canvas* sorting : cache.sorting)
            NewContext(root, *sorting);
        Test(cache, base);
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
    void NewContext(Canvas* root, const Canvas& sorting) {
        SortContext c;
        c.overlay = rootCamera == nullptr;
        c.cameraDepth = rootCamera ? rootCamera->Depth() : 0;
        c.layer = sorting.SortingLayerValue();
        c.order = sorting.SortingOrder();
        c.planeDistance = root->PlaneDistance();
        c.sequence = static_cast<int>(contexts.size());
        c.camera = rootCamera;
        contexts.push_back(c);
    }

    bool LocalHit(const detail::WorldMatrix& m, Vector2& local, float& distance) const {
        if (!m.PlaneHit(ray, local, distance)) return false;
        return rootCamera == nullptr || distance >= 0;
    }

    // Where the ray crosses the root's plane, when it runs straight along the root's z axis (as
    // it does for overlay and camera canvases): then every point of an element under the ray
    // lies over the same point of that plane, and bounds there can rule elements out.
    bool PointInRootPlane(const detail::WorldMatrix& root, Vector2& point) const {
        Vector3 yz = Vector3::Cross(root.ay, root.az);
        float det = Vector3::Dot(root.ax, yz);
        if (!(std::abs(det) > 0)) return false;
        float lx = Vector3::Dot(ray.direction, yz) / det;
        float ly = Vector3::Dot(root.ax, Vector3::Cross(ray.direction, root.az)) / det;
        float lz = Vector3::Dot(root.ax, Vector3::Cross(root.ay, ray.direction)) / det;
        if (!(std::abs(lx) + std::abs(ly) <= 1e-5f * std::abs(lz))) return false;
        float distance = 0;
        return root.PlaneHit(ray, point, distance);
    }

    void Test(const CanvasCache& cache, int base) {
        const auto& elements = cache.elements;
        if (elements.empty()) return;
        Vector2 p;
        bool skip = PointInRootPlane(elements.front().world, p);
        for (size_t i = 0; i < elements.size();) {
            const CachedElement& e = elements[i];
            if (skip && !(e.minX <= p.x && p.x <= e.maxX && e.minY <= p.y && p.y <= e.maxY)) {
                i = e.end;
                continue;
            }
            if (e.mask) {
                Vector2 local;
                float distance = 0;
                if (!e.isRect || !LocalHit(e.world, local, distance) || !e.rect.Contains(local)) {
                    i = e.end;
                    continue;
                }
            }
            if (e.blocks && e.isRect)
                for (uint32_t g = e.firstGraphic; g < e.firstGraphic + e.graphicCount; ++g) {
                    const CachedGraphic& cg = cache.graphics[g];
                    if (cg.graphic->Enabled() && cg.graphic->RaycastTarget())
                        TestGraphic(*cg.graphic, e.rect, e.world, base + e.slot, cg.drawIndex);
                }
            ++i;
        }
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
    std::vector<SortContext> contexts;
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
    std::vector<CanvasCache> canvasCaches;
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
    for (GameObject* t = from; t && t != common; t = t->Parent())
        chain.emplace_back(t);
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
    ExecuteEvents::Execute<IPointerUpHandler>(pressed.get(), d, &IPointerUpHandler::OnPointerUp,
                                              "OnPointerUp");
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

// The lists of the canvases that are roots now. The list of one that is not (gone, switched off, or
// under another canvas now) is dropped: the root it sits under clears the marks of its tree.
void KeepCachesOf(const std::vector<Canvas*>& roots) {
    std::erase_if(State().canvasCaches, [&roots](const CanvasCache& c) {
        return std::find(roots.begin(), roots.end(), c.root.get()) == roots.end();
    });
}

CanvasCache& CacheOf(Canvas* root) {
    auto& caches = State().canvasCaches;
    for (CanvasCache& c : caches)
        if (c.root == root) return c;
    caches.emplace_back().root = root;
    return caches.back();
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
    std::vector<Canvas*> roots = Canvas::RootCanvases();
    KeepCachesOf(roots);
    for (Canvas* root : roots)
        ui.AddRoot(root, CacheOf(root));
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
