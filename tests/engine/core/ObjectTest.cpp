/*
 * Checks what every engine object reports about itself: its id, its hide flags and its type name.
 * The sign of an id tells objects made at run time from stored assets, and ids are not reused even
 * across an engine reset.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct Plain : Behaviour {};
// The argument is unused in the body; it is there only to appear in the type name.
template <typename T> struct Boxed : Behaviour {};
namespace inner {
struct Nested : Behaviour {};
} // namespace inner
} // namespace

class ObjectTest : public testsupport::EngineTest {};

TEST_F(ObjectTest, RunTimeObjectsHaveNegativeIdsAndStoredAssetsPositiveOnes) {
    auto* first = GameObject::Create("First");
    auto* second = GameObject::Create("Second");
    auto* component = second->AddComponent<Plain>();
    Resources::RegisterTemplate("Stored", [](GameObject&) {});
    auto stored = Resources::LoadObject("Stored");
    Resources::Register("Settings", [] { return std::make_shared<DataAsset>(); });
    auto settings = Resources::LoadObject("Settings");

    // The casts give the list one element type, which a braced list of different pointer types
    // could not deduce.
    for (const Object* made : {static_cast<const Object*>(first), static_cast<const Object*>(second),
                               static_cast<const Object*>(component)})
        EXPECT_LT(made->GetInstanceID(), 0) << made->Name();
    EXPECT_GT(stored->GetInstanceID(), 0);
    EXPECT_GT(settings->GetInstanceID(), 0);
    EXPECT_NE(first->GetInstanceID(), second->GetInstanceID());

    // Saved as a plain number, because the reset destroys the object.
    const int before = first->GetInstanceID();
    Engine::Reset();
    EXPECT_NE(GameObject::Create("After reset")->GetInstanceID(), before) << "ids are never given twice";
}

TEST_F(ObjectTest, HideInHierarchyIsAFlagOfItsOwn) {
    auto* go = GameObject::Create("Hidden");
    EXPECT_EQ(go->GetHideFlags(), HideFlags::None);
    go->SetHideFlags(HideFlags::HideInHierarchy);
    EXPECT_EQ(go->GetHideFlags(), HideFlags::HideInHierarchy);
    // Being hidden does not switch the object off.
    EXPECT_TRUE(go->ActiveInHierarchy());
}

TEST_F(ObjectTest, TypeNamesDropTheirNamespacesButKeepTemplateArguments) {
    auto* go = GameObject::Create("Named");
    EXPECT_EQ(go->AddComponent<Plain>()->TypeName(), "Plain");
    EXPECT_EQ(go->AddComponent<inner::Nested>()->TypeName(), "Nested");
    // Only the outer name loses its namespaces; the argument keeps its own.
    EXPECT_EQ(go->AddComponent<Boxed<inner::Nested>>()->TypeName(),
              "Boxed<(anonymous namespace)::inner::Nested>");
    EXPECT_EQ(go->GetTransform()->TypeName(), "Transform");
}
