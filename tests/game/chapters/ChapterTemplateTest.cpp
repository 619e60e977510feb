// Every chapter template holds what its scripts read, and its tables hold every line they speak.
#include "ChapterTemplateSupport.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/controllers/MainCharacterController.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/GameContent.h"
#include "game/chapters/chapter0/AnimCut.h"
#include "game/chapters/chapter0/CreateChar.h"
#include "game/chapters/chapter0/SelectChar.h"
#include "game/chapters/chapter0/StartChapterState0.h"
#include "game/chapters/chapter0/StoryState0.h"
#include "game/chapters/chapter1/StartChapter1.h"
#include "game/chapters/chapter1/Story1.h"
#include "game/chapters/chapter2/ItemMiniGame2.h"
#include "game/chapters/chapter2/MiniGame2.h"
#include "game/chapters/chapter2/StartChapter2.h"
#include "game/chapters/chapter2/Story2.h"
#include "game/core/so/AudioSO.h"
#include "game/core/so/LocaleSO.h"
#include "game/core/wrappers/AssetProvider.h"
#include "game/so/ChaptersSO.h"
#include "game/so/ParticleSO.h"
#include "game/story/ChapterBase.h"
#include "game/story/FinishChapterStateController.h"
#include "game/story/NewChapterStateController.h"
#include "engine/widgets/CircularList.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace {

using Kelu::Common::AssetManagement::AssetProvider;
using namespace game;

using chaptertest::Await;

// Makes chapters 0 to 2 from the catalogue's templates and reads their fields directly, so a piece
// left unset in a template shows up here and not in the middle of a scene. The fixture registers
// the game's content and hangs each instance under a switched-off holder, so the checks see the
// objects as the template set them. One test walks the root pieces and the lines in the string and
// voice tables, one looks at the fields of each chapter's own scripts, and the last loads the
// sound and particle lists that are not tied to a chapter.
class ChapterTemplateTest : public chaptertest::TemplateTest {};

// The lines each chapter's scripts speak, start scene and story scene.
const std::vector<int> Lines[] = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6, 7, 8}};

TEST_F(ChapterTemplateTest, EveryChapterHasItsStatesSwitchedOffAndItsLinesInBothTables) {
    // Make looks chapters up with at(), which throws past the end, so a short catalogue has to
    // stop the test here.
    ASSERT_GE(ChaptersSO::Instance().GetNumberOfChapter(), 3);
    // The bound matches the three rows of Lines; going further needs a new row first, or
    // Lines[chapter] reads past the array.
    for (int chapter = 0; chapter < 3; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        // An ASSERT inside a helper returns only from that helper; the wrapper ends this test too.
        // Chapter 0 passes false, which skips the intro page check.
        ASSERT_NO_FATAL_FAILURE(chaptertest::ExpectRootPieces(Make(chapter), chapter > 0));
        ASSERT_NO_FATAL_FAILURE(chaptertest::ExpectLinesInBothTables(chapter, Lines[chapter]));
    }
}

TEST_F(ChapterTemplateTest, EveryFieldTheScriptsReadIsSet) {
    {
        ChapterBase* root = Make(0);
        // The cast gives null when the template carries another script type, so the assert below
        // checks the type as well as the presence.
        auto* start = dynamic_cast<StartChapterState0*>(root->startChapterStateController.get());
        ASSERT_NE(start, nullptr);
        ASSERT_TRUE(start->selectChar && start->createChar);
        // ActiveSelf reads the object's own switch, so the switched-off holder above it can't make
        // this pass.
        EXPECT_FALSE(start->selectChar->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(start->createChar->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(start->selectChar->circularScrollingList && start->selectChar->select);
        std::vector<int> ids;
        for (auto* box : start->selectChar->circularScrollingList->Boxes()) ids.push_back(box->ContentId());
        // Comparing the whole vector fixes count and order: {0, 2, 1} or a repeated id fails as
        // surely as a missing box.
        EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));
        auto* create = start->createChar.get();
        EXPECT_EQ(create->paperChar.size(), 3u);
        EXPECT_TRUE(create->paperSp && create->animCut);
        auto* cut = create->animCut.get();
        EXPECT_TRUE(cut->cut0 && cut->cut1 && cut->contCharacter && cut->cut && cut->cutRotate && cut->character &&
                    cut->_particleSystem);
        EXPECT_FALSE(cut->transformsMove.empty());
        EXPECT_FALSE(cut->cut0->GetGameObject()->ActiveSelf());
        auto* story = dynamic_cast<StoryState0*>(root->storyStateController.get());
        ASSERT_NE(story, nullptr);
        // Three entries make positions 0 to 2 valid; a template may hold more.
        EXPECT_GE(story->chatPos.size(), 3u);
        EXPECT_TRUE(story->mainCharacterController && story->manager && story->boy1 && story->boy2 && story->boy3);
    }
    {
        ChapterBase* root = Make(1);
        auto* start = dynamic_cast<StartChapter1*>(root->startChapterStateController.get());
        auto* story = dynamic_cast<Story1*>(root->storyStateController.get());
        ASSERT_TRUE(start && story);
        EXPECT_TRUE(start->characterController);
        EXPECT_GE(start->chatPos.size(), 2u);
        EXPECT_TRUE(story->mainCharacterController && story->manager);
        EXPECT_GE(story->chatPos.size(), 2u);
    }
    {
        ChapterBase* root = Make(2);
        auto* start = dynamic_cast<StartChapter2*>(root->startChapterStateController.get());
        auto* story = dynamic_cast<Story2*>(root->storyStateController.get());
        ASSERT_TRUE(start && story);
        EXPECT_TRUE(start->mainCharacterController && start->step1 && start->step2);
        EXPECT_FALSE(start->step2->ActiveSelf());
        ASSERT_NE(start->step2->GetComponent<MiniGame2>(), nullptr);
        // step2 was just found switched off, so the search has to include inactive objects to find
        // the props.
        auto props = start->step2->GetComponentsInChildren<ItemMiniGame2>(true);
        EXPECT_EQ(props.size(), 6u);
        for (auto* prop : props) {
            EXPECT_TRUE(prop->parent);
            EXPECT_TRUE(prop->horizontal && prop->vertical);
        }
        EXPECT_TRUE(story->ken && story->sofia && story->valiKen && story->valiSofia && story->glasses);
        EXPECT_GE(story->chatPos.size(), 2u);
    }
}

TEST_F(ChapterTemplateTest, TheSharedListsHoldEverySoundAndParticleTheScriptsUse) {
    auto others = Await(AssetProvider::LoadAudioByChapterAsync("Others"));
    ASSERT_TRUE(others);
    // These ids belong to the table loaded under the key "Others", not to a chapter's voice table.
    for (int sound : {2, 8, 11}) EXPECT_TRUE(others->GetAudioClipById(sound)) << "sound " << sound;
    auto particles = engine::Resources::Load<ParticleSO>(ParticleSO::AssetName);
    ASSERT_TRUE(particles);
    // More than 2 means index 2 exists: a list of three passes, a list of two fails.
    EXPECT_GT(particles->particleObjs.size(), 2u);
}

} // namespace
