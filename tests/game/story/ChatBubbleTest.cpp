// The game scene's dialogue bubble as a player sees it: a line being typed sits where the whole line
// will, and a flipped bubble turns its picture, not its text, towards the speaker.
#include "StoryTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "game/animations/AnimationScale.h"
#include "game/animations/TextAnim.h"
#include "game/controllers/ChatController.h"

#include <gtest/gtest.h>

namespace {

using storytest::StoryTest;

struct Pixels {
    int x, y, width, height;
};

class ChatBubbleTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        chat = engine::FindObjectOfType<ChatController>();
        ASSERT_TRUE(chat && chat->TextAnim && chat->TextAnim->tmp_Text && chat->chatScale && chat->skipText);
        label = chat->TextAnim->tmp_Text.get();
    }
    // The label's rectangle on the screen, in whole pixels.
    Pixels LabelOnScreen() const {
        const auto corners = static_cast<const engine::RectTransform*>(label->GetTransform())->GetWorldCorners();
        const engine::Camera* camera = engine::Camera::Main();
        const engine::Vector3 a = camera->WorldToScreenPoint(corners[0]), b = camera->WorldToScreenPoint(corners[2]);
        return {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x), static_cast<int>(b.y - a.y)};
    }
    // The label's dark pixels: the letters on the white bubble.
    std::vector<bool> Letters(const Pixels& r) const {
        const engine::FrameImage frame = engine::FrameRenderer::RenderScreen();
        std::vector<bool> ink;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                const engine::Color32 c = frame.At(x, y);
                ink.push_back(c.r < 120 && c.g < 120 && c.b < 120);
            }
        return ink;
    }
    game::AnimationScale* Bubble() const { return chat->chatScale.get(); }
    // The bubble's picture and its x scale.
    float PictureScaleX() const {
        engine::Transform* face = Bubble()->GetTransform();
        for (int i = 0; i < face->ChildCount(); ++i)
            if (face->GetChild(i)->GetGameObject()->GetComponent<engine::Image>())
                return face->GetChild(i)->LocalScale().x;
        ADD_FAILURE() << "the bubble has no picture";
        return 0;
    }

    ChatController* chat = nullptr;
    engine::RichTextLabel* label = nullptr;
};

// The longest line of the story, typed in the bubble: at every moment the letters shown are letters
// of the whole line in their final places, wrapped as the whole line is.
TEST_F(ChatBubbleTest, AHalfTypedLineShowsWhereTheWholeLineWillShow) {
    storytest::User().CurrentChapter = 8;
    chat->ShowChat({0, 300, 0}, false, 1);
    const std::string line = "My sister's wedding is on Saturday, and nobody knows what to wear.";
    Frames(40);
    ASSERT_GT(label->ShownText().size(), 5u);
    ASSERT_LT(label->ShownText().size(), line.size() / 2) << "still typing";
    ASSERT_EQ(Bubble()->GetTransform()->LocalScale().x, 1) << "the bubble has popped in";
    const Pixels r = LabelOnScreen();
    const std::vector<bool> half = Letters(r);
    for (int i = 0; i < 600 && label->ShownText() != line; ++i)
        Frames(1);
    ASSERT_EQ(label->ShownText(), line);
    const std::vector<bool> whole = Letters(r);
    int shown = 0, misplaced = 0;
    for (size_t p = 0; p < half.size(); ++p) {
        shown += half[p];
        misplaced += half[p] && !whole[p];
    }
    EXPECT_GT(shown, 100);
    EXPECT_EQ(misplaced, 0) << "of " << shown << " dark pixels of the half-typed line";
}

TEST_F(ChatBubbleTest, AFlippedBubbleTurnsItsPictureAndLeavesItsTextReadable) {
    storytest::User().CurrentChapter = 1;
    chat->ShowChat({0, 300, 0}, true, 0);
    Frames(30);
    EXPECT_LT(PictureScaleX(), 0) << "the tail points the other way";
    EXPECT_GT(label->GetTransform()->LocalScale().x, 0);
    EXPECT_GT(Bubble()->GetTransform()->LocalScale().x, 0);
    chat->StopChat();
    Frames(30);
    chat->ShowChat({0, 300, 0}, false, 1);
    Frames(30);
    EXPECT_GT(PictureScaleX(), 0);
    ExpectNoErrors();
}

} // namespace
