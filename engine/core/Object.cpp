/*
 * Numbers each object and gives it a link that its destructor clears, which empties the handles
 * sharing it; Destroy passes the request to the virtual RequestDestroy.
 */
#include "engine/core/Object.h"

#include "engine/async/MainThread.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
int nextRuntimeId = -1;
int nextAssetId = 1;
} // namespace

Object::Object() : instanceId(nextRuntimeId--), link(std::make_shared<LifeLink>()) { link->object = this; }
Object::Object(bool storedAsset)
    : instanceId(storedAsset ? nextAssetId++ : nextRuntimeId--), link(std::make_shared<LifeLink>()) {
    link->object = this;
}

Object::~Object() { link->object = nullptr; }

// The base ignores the request and leaves destroyRequested unset.
void Object::RequestDestroy() {}

void Object::Destroy(Object* obj) {
    detail::RequireMainThread("Object::Destroy");
    if (!obj || obj->destroyRequested) return;
    obj->RequestDestroy();
}

} // namespace engine
