/*
 * Finds the live chapter by scanning the root's children instead of storing a pointer, so
 * replacing a chapter leaves no field to update.
 */
#include "game/story/ChapterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/so/ChaptersSO.h"

void ChapterController::CreateChapter(int chapterNumber) {
    DestroyChapter();
    ChaptersSO::Instance().InstantiateChapter(GetTransform(), chapterNumber);
}

void ChapterController::DestroyChapter() {
    if (engine::GameObject* chapter = CurrentChapter()) engine::Object::Destroy(chapter);
}

engine::GameObject* ChapterController::CurrentChapter() const {
    engine::Transform* root = GetTransform();
    for (int i = 0; i < root->ChildCount(); ++i) {
        engine::GameObject* child = root->GetChild(i)->GetGameObject();
        // A destroyed chapter can still sit ahead of its replacement until the engine frees it.
        if (!child->IsDestroyRequested()) return child;
    }
    return nullptr;
}
