#pragma once
// The parts every chapter template is made of: the root with its state machine, the chapter's own
// character rig, figures and props by art key, the intro page, the finish page with its diary and
// the chat box. Each chapter's builder adds its own scenes on top.
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/story/ChapterBase.h"

#include <string>

namespace engine {
class Transform;
} // namespace engine

namespace game {

class MainCharacterController;

namespace chapters {

// The art key of a name: lower case, spaces as dashes, apostrophes left out ("Ken's suitcase" gives
// "kens-suitcase").
std::string ArtKey(const std::string& name);
// A figure, prop or backdrop: the picture of art key `art` (the object's name in lower case with
// dashes when empty), stretched to `size` world units, sorted at `order`.
engine::GameObject* Figure(const std::string& name, engine::Transform* parent, engine::Vector3 localPos,
                           engine::Vector2 size, int order = 5, const std::string& art = "");
// A side character at half scale, as the dressed character stands in a story scene, so that what
// the scripts hang under them or move near them uses the same measures. Shown 2.6 x 6 units.
engine::Transform* Person(const std::string& name, engine::Transform* parent, engine::Vector3 localPos,
                          int order = 8);
// A prop whose scale a script sets or tweens: an object at scale 1 whose first child is its picture,
// `size` units big, so that scale 1 is its size on screen.
engine::Transform* ScaledProp(const std::string& name, engine::Transform* parent, engine::Vector3 localPos,
                              engine::Vector2 size, int order = 5, const std::string& art = "");
// A window of `size` world units centred at `localPos`: the dressed character, once her outfit is
// clipped to the scene's mask (MainCharacterController::OnMask(true)), shows only inside it.
engine::GameObject* MaskWindow(const std::string& name, engine::Transform* parent, engine::Vector3 localPos,
                               engine::Vector2 size);
// The whole view of the game's camera (10.8 x 19.2 units), behind everything.
engine::GameObject* Backdrop(const std::string& name, engine::Transform* parent);

// The dress-up character: the lobby character's rig (every slot renderer at the catalogues' sorting
// orders, 0 to 15, so a prop in front of her sorts above 15) and the three characters' default looks,
// without a background. Switched off until a script or the dress-up shows it.
MainCharacterController* BuildCharacter(engine::Transform* parent);

// The chapter root with its character, chat box, dress-up state and finish page (chapter `number`'s
// diary). Start and story scripts and the intro page are the chapter's own.
ChapterBase* BuildChapterRoot(engine::GameObject& root, int number);

// Switched off, as every state object of a template starts.
engine::GameObject* StateObject(const std::string& name, engine::Transform* parent);

// The title page of a chapter opened from the lobby.
void BuildIntroPage(ChapterBase& chapter, int number);

// A root canvas of 1080 x 1920 units for a panel of a scene, switched off: drawn through the main
// camera over the scene, under the main screen.
engine::GameObject* PanelCanvas(const std::string& name, engine::Transform* parent);

// How the templates of chapters 1 onwards open: the chapter root (BuildChapterRoot) and its intro page.
ChapterBase* BuildChapterRootWithIntro(engine::GameObject& root, int number);

// Where the chapter's character stands, at what scale, when its start scene opens.
void PlaceCharacter(ChapterBase& chapter, engine::Vector3 localPos, float scale);

// A chapter's start and story scenes: a state object, "Start scene" or "Story scene", holding the
// scene's script `Script`, which becomes the chapter's start or story state, with the backdrop of
// that name behind the scene when one is given. The builder adds the rest of the scene and sets the
// script's fields.
namespace detail {
template <typename Script>
Script* SceneScript(ChapterBase& chapter, const char* name, const std::string& backdrop) {
    auto* scene = StateObject(name, chapter.GetTransform());
    auto* script = scene->AddComponent<Script>();
    if (!backdrop.empty()) Backdrop(backdrop, scene->GetTransform());
    return script;
}
} // namespace detail

template <typename Script> Script* StartScene(ChapterBase& chapter, const std::string& backdrop = "") {
    Script* script = detail::SceneScript<Script>(chapter, "Start scene", backdrop);
    chapter.startChapterStateController = script;
    return script;
}

template <typename Script> Script* StoryScene(ChapterBase& chapter, const std::string& backdrop = "") {
    Script* script = detail::SceneScript<Script>(chapter, "Story scene", backdrop);
    chapter.storyStateController = script;
    return script;
}

} // namespace chapters
} // namespace game
