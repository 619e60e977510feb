#pragma once
// The parts every chapter template is made of: the root with its state machine, the chapter's own
// character rig, labelled placeholder figures, the intro page, the finish page with its diary and
// the chat box. Each chapter's builder adds its own scenes on top.
#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class ChapterBase;
class MainCharacterController;

namespace chapters {

// A stand-in figure or prop: a flat sprite of its own colour, `size` world units a side, sorted at
// `order`. Its name says what it shows.
engine::GameObject* Figure(const std::string& name, engine::Transform* parent, engine::Vector3 localPos,
                           float size, int order = 5);

// The dress-up character: every slot renderer in drawing order and the three characters' default
// looks. Switched off until a script or the dress-up shows it.
MainCharacterController* BuildCharacter(engine::Transform* parent);

// The chapter root with its character, chat box, dress-up state and finish page (chapter `number`'s
// diary). Start and story scripts and the intro page are the chapter's own.
ChapterBase* BuildChapterRoot(engine::GameObject& root, int number);

// Switched off, as every state object of a template starts.
engine::GameObject* StateObject(const std::string& name, engine::Transform* parent);

// The title page of a chapter opened from the lobby.
void BuildIntroPage(ChapterBase& chapter, int number);

} // namespace chapters
} // namespace game

namespace engine {
class RectTransform;
struct Vector2;
} // namespace engine

namespace game::chapters {

// An interface element with an image, `size` canvas units, at `position` from its parent's centre.
engine::RectTransform* Element(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                               engine::Vector2 size);
// A root overlay canvas of 1080 x 1920 units for a panel of a scene, sorted above the lobby.
engine::GameObject* PanelCanvas(const std::string& name, engine::Transform* parent);

} // namespace game::chapters
