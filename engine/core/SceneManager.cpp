/*
 * Scene loads and unloads are queued as pending operations and carried out later by Tick, so no
 * scene vanishes under the code that asked for the change. Tick hands a due load to Build, which
 * tears down the old scenes for a single load, runs the registered builder and raises the loaded
 * event; unloads go straight to DestroySceneNow. These steps share one State, whose `all` list
 * owns the scenes until Reset, while the other scene pointers only refer into it. Builders are
 * kept apart from that state, so registrations outlast a Reset.
 */
#include "engine/core/SceneManager.h"

#include "engine/async/MainThread.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/OwnerLink.h"
#include "engine/core/Template.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

// One queued request. An unload goes by `target` and ignores mode and steps; a load goes by
// `name`, and its scene does not exist until Build makes it.
struct PendingOp {
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
    Scene* target = nullptr;
    int stepsTotal = 1;
    int stepsLeft = 1;
};

// An unloaded scene leaves `loaded` but stays in `all`, so a pointer to it can still be asked
// IsLoaded until Reset.
struct State {
    std::vector<std::unique_ptr<Scene>> all; // every scene made since the last reset
    std::vector<Scene*> loaded;              // in load order; a scene being built is here too
    Scene* active = nullptr;
    Scene* persistent = nullptr;
    // Set while a builder runs. It outranks `active` for new root objects, so an additive load
    // fills its own scene and not the current one.
    Scene* building = nullptr;
    std::vector<PendingOp> pending;
    std::map<std::string, int> loadSteps;
    Event<Scene*, LoadSceneMode> sceneLoaded;
    int nextHandle = 1;
    bool ticking = false;
};
// Never destroyed: a program that ends without Engine::Reset leaves its objects standing rather
// than have them torn down after the tables their hooks and destructors reach have died.
State& S() {
    static State* s = new State();
    return *s;
}
// Made on first use, so a scene can be registered from a static initialiser in another source file
// whatever the order of initialisation.
std::map<std::string, SceneManager::Builder>& Builders() {
    static std::map<std::string, SceneManager::Builder> b;
    return b;
}

Scene* NewScene() {
    auto scene = std::make_unique<Scene>();
    Scene* raw = scene.get();
    S().all.push_back(std::move(scene));
    return raw;
}

} // namespace

// Scene names this class as a friend, which gives the free functions here their way to its private
// members. It has to stay outside the unnamed namespace, or it would be a different class from the
// one befriended.
class SceneBuilderAccess {
public:
    static Scene* Make(const std::string& name, bool persistent) {
        Scene* s = NewScene();
        s->name = name;
        s->handle = S().nextHandle++;
        s->persistent = persistent;
        return s;
    }
    static void SetLoaded(Scene* s, bool loaded) { s->loaded = loaded; }
    static std::vector<std::unique_ptr<GameObject>>& Roots(Scene* s) { return s->roots; }
    static EngineKey Key() { return {}; }
};

void SceneManager::RegisterScene(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return Builders().count(name) > 0; }

namespace {

// The scene's own destroy pass, at the scene-change point: only its objects go (with their
// OnDisable and OnDestroy), whatever else waits in the frame's destroy queue. Roots that its hooks
// make in it go too.
void DestroySceneNow(Scene* scene) {
    auto& roots = SceneBuilderAccess::Roots(scene);
    // Each round works on a snapshot of the roots, and another follows if hooks have added more.
    // The limit of 100 ends the loop for a hook that makes a new root whenever one is destroyed;
    // the clear below drops what is left.
    for (int round = 0; round < 100 && !roots.empty(); ++round) {
        // Refs, not raw pointers: destroying one root may take another of the snapshot with it,
        // and that one then reads as null and is skipped.
        std::vector<Ref<GameObject>> refs;
        for (auto& r : roots) refs.emplace_back(r.get());
        for (auto& ref : refs)
            if (GameObject* go = ref.get()) {
                Object::Destroy(go);
                Lifecycle::DestroyAtSceneChange(*go, SceneBuilderAccess::Key());
            }
    }
    roots.clear();
    SceneBuilderAccess::SetLoaded(scene, false);
    auto& loaded = S().loaded;
    loaded.erase(std::remove(loaded.begin(), loaded.end(), scene), loaded.end());
    // The earliest loaded scene still standing takes over. With A, B and C loaded and A active,
    // unloading A makes B active.
    if (S().active == scene) S().active = loaded.empty() ? nullptr : loaded.front();
}

Scene* Build(const std::string& name, LoadSceneMode mode) {
    // Looked up before anything is destroyed, so an unknown name leaves the current scenes
    // standing.
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        Debug::LogError(Debug::Format("Scene '{0}' couldn't be loaded because it is not in the scene registry.", name));
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        // A copy, because DestroySceneNow erases from the live list. The persistent scene is never
        // in that list, which is how it survives a single load.
        auto old = S().loaded;
        for (Scene* s : old) DestroySceneNow(s);
    }
    Scene* scene = SceneBuilderAccess::Make(name, false);
    // Listed before its builder runs, so GetSceneByName already finds it, while IsLoaded stays
    // false until the builder is through.
    S().loaded.push_back(scene);
    {
        // Holds back the creation hooks of what the builder makes until this block closes, so they
        // don't run against a half-built scene.
        ConstructionScope scope;
        Scene* previous = S().building;
        S().building = scene;
        try {
            it->second(*scene);
        } catch (const std::exception& e) {
            // Objects made before the throw stay, and the scene still goes on to be marked loaded
            // and announced.
            Debug::LogError(Debug::Format("Exception while building scene '{0}': {1}", name, e.what()));
        }
        S().building = previous;
    }
    SceneBuilderAccess::SetLoaded(scene, true);
    if (mode == LoadSceneMode::Single || !S().active) S().active = scene;
    Engine::Guard("sceneLoaded", [&] { S().sceneLoaded.Invoke(scene, mode); });
    return scene;
}

} // namespace

// The operation is not handed out, so nobody can hold its activation back, and the next Tick to
// take it up builds the scene.
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    detail::RequireMainThread("SceneManager::LoadScene");
    if (!IsRegistered(name)) {
        Debug::LogError(Debug::Format("Scene '{0}' couldn't be loaded because it is not in the scene registry.", name));
        return;
    }
    PendingOp p;
    p.op = std::make_shared<AsyncOperation>();
    p.op->sceneName = name;
    p.name = name;
    p.mode = mode;
    p.stepsTotal = p.stepsLeft = 0; // no loading steps: made at the next scene-change point
    S().pending.push_back(std::move(p));
}

// The name is not checked here. An unknown one still gets an operation, and Build logs the error
// when its steps have run out.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    detail::RequireMainThread("SceneManager::LoadSceneAsync");
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    PendingOp p;
    p.op = op;
    p.name = name;
    p.mode = mode;
    auto steps = S().loadSteps.find(name);
    // At least one step, even if SetLoadSteps was given zero or a negative number.
    p.stepsTotal = p.stepsLeft = std::max(1, steps == S().loadSteps.end() ? 1 : steps->second);
    S().pending.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    detail::RequireMainThread("SceneManager::UnloadSceneAsync");
    Scene* target = nullptr;
    for (Scene* s : S().loaded)
        if (s->Name() == name && s->IsLoaded()) {
            // A scene already waiting to be unloaded is passed over. With two loaded scenes of one
            // name, two calls take one each and a third returns null.
            bool claimed = false;
            for (auto& p : S().pending)
                if (p.unload && p.target == s) claimed = true;
            if (!claimed) {
                target = s;
                break;
            }
        }
    if (!target) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    PendingOp p;
    p.op = op;
    p.name = name;
    p.unload = true;
    p.target = target;
    S().pending.push_back(std::move(p));
    return op;
}

void SceneManager::ApplyPendingChanges() {
    if (Engine::InFrame() || RunningFor::Current()) {
        Debug::LogError("Scene changes cannot be applied from inside a frame; they take effect at its scene-change point.");
        return;
    }
    Tick();
}

void SceneManager::Tick() {
    // A builder, hook or event handler that gets back here during a pass returns at once. The
    // guard object clears the flag even when an exception leaves the function.
    if (S().ticking) return;
    S().ticking = true;
    struct Done {
        ~Done() { S().ticking = false; }
    } done;
    // Taken out of the shared state first, since the code called below may queue requests. Those
    // land in the emptied list and not in the one being walked.
    auto pending = std::move(S().pending);
    S().pending.clear();
    std::vector<PendingOp> keep;
    for (auto& p : pending) {
        AsyncOperation& op = *p.op;
        if (p.unload) {
            // A single load earlier in the same pass may already have destroyed the target; the
            // unload then just completes.
            if (p.target->IsLoaded()) DestroySceneNow(p.target);
            // Progress and the done flag are set before Complete, so callbacks it runs see a
            // finished operation.
            op.progress = 1;
            op.done = true;
            op.completion.Complete();
            continue;
        }
        // With three steps, successive passes report 0.3, 0.6 and 0.9. With one step, the first
        // pass reaches 0.9 and, if activation is allowed, goes on to build at once.
        if (p.stepsLeft > 0) {
            --p.stepsLeft;
            // Exactly 0.9 at the last step: callers wait for progress >= 0.9.
            op.progress = p.stepsLeft == 0 ? 0.9f
                                           : 0.9f * static_cast<float>(p.stepsTotal - p.stepsLeft) /
                                                 static_cast<float>(p.stepsTotal);
        }
        if (p.stepsLeft == 0 && op.allowSceneActivation) {
            Build(p.name, p.mode);
            op.progress = 1;
            op.done = true;
            op.completion.Complete();
            continue;
        }
        // A load with steps left, or one held at 0.9, waits for the next pass.
        keep.push_back(std::move(p));
    }
    // Requests made during the pass go behind the older ones, which keeps the order of asking.
    for (auto& p : S().pending) keep.push_back(std::move(p));
    S().pending = std::move(keep);
}

Scene* SceneManager::GetActiveScene() { return S().active; }

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->IsLoaded() || scene->IsPersistent()) return false;
    S().active = scene;
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (Scene* s : S().loaded)
        if (s->Name() == name) return s;
    return nullptr;
}

bool SceneManager::IsLoaded(const std::string& name) {
    for (Scene* s : S().loaded)
        if (s->Name() == name && s->IsLoaded()) return true;
    return false;
}

int SceneManager::SceneCount() { return static_cast<int>(S().loaded.size()); }
Scene* SceneManager::GetSceneAt(int index) {
    if (index < 0 || index >= SceneCount()) throw ArgumentOutOfRangeException("scene index");
    return S().loaded[static_cast<size_t>(index)];
}

std::vector<Scene*> SceneManager::AllLoadedScenes(bool includePersistent) {
    std::vector<Scene*> out = S().loaded;
    if (includePersistent && S().persistent) out.push_back(S().persistent);
    return out;
}

// Made on first demand and kept out of `loaded`, so SceneCount, GetSceneByName and single loads
// pass over it.
Scene* SceneManager::PersistentScene() {
    if (!S().persistent) {
        S().persistent = SceneBuilderAccess::Make("DontDestroyOnLoad", true);
        SceneBuilderAccess::SetLoaded(S().persistent, true);
    }
    return S().persistent;
}

void SceneManager::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->Parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects.");
        return;
    }
    Scene* target = PersistentScene();
    if (obj->GetScene() == target) return;
    auto& from = SceneBuilderAccess::Roots(obj->GetScene());
    auto it = std::find_if(from.begin(), from.end(), [obj](const auto& p) { return p.get() == obj; });
    if (it == from.end()) return;
    // Ownership is lifted out before the erase; erasing the slot while it still held the object
    // would delete it.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    SceneBuilderAccess::Roots(target).push_back(std::move(owned));
    obj->SetSceneRecursive(target);
}

Event<Scene*, LoadSceneMode>& SceneManager::SceneLoaded() { return S().sceneLoaded; }

// Read when a load is queued, so loads already waiting keep their count.
void SceneManager::SetLoadSteps(const std::string& name, int steps) { S().loadSteps[name] = steps; }

Scene* SceneManager::SceneForNewObjects() {
    if (S().building) return S().building;
    if (S().active) return S().active;
    // With no scene at all, one is made and set active, so later objects join it instead of each
    // getting a scene.
    Scene* s = SceneBuilderAccess::Make("Untitled", false);
    SceneBuilderAccess::SetLoaded(s, true);
    S().loaded.push_back(s);
    S().active = s;
    return s;
}

void SceneManager::Reset() {
    State& s = S();
    // Objects first, while every scene still stands.
    for (auto& scene : s.all) SceneBuilderAccess::Roots(scene.get()).clear();
    // The scenes die here, so the raw pointers to them, including the targets in pending unloads,
    // have to be dropped along with them.
    s.all.clear();
    s.loaded.clear();
    s.active = s.persistent = s.building = nullptr;
    s.pending.clear();
    s.loadSteps.clear();
    s.sceneLoaded.Clear();
    s.nextHandle = 1;
}

} // namespace engine
