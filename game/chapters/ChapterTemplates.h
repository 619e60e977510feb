#pragma once
// The chapter templates of the chapter catalogue, "Chapter 0" onwards, built in code the way an
// editor would have laid them out.
namespace engine {
class GameObject;
}

namespace game {

// Registers every chapter template in the resource folder.
void RegisterChapterContent();

namespace chapters {
void BuildChapter0(engine::GameObject& root);
void BuildChapter1(engine::GameObject& root);
void BuildChapter2(engine::GameObject& root);
void BuildChapter3(engine::GameObject& root);
void BuildChapter4(engine::GameObject& root);
void BuildChapter5(engine::GameObject& root);
void BuildChapter6(engine::GameObject& root);
void BuildChapter7(engine::GameObject& root);
void BuildChapter8(engine::GameObject& root);
void BuildChapter9(engine::GameObject& root);
} // namespace chapters

} // namespace game
