/*
 * Checks that an input field keeps its text, label, placeholder and events in step, and that its
 * character limit falls between characters.
 */
#include "UiFixture.h"

#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class InputFieldTest : public uitest::UiTest {};

TEST_F(InputFieldTest, TypedTextShowsInTheLabelAndTheHintOnlyWhileEmpty) {
    RectTransform* box = Element("Field", OverlayCanvas()->GetRectTransform(), {}, {300, 60});
    auto* label = Element("Text", box)->GetGameObject()->AddComponent<Text>();
    auto* hint = Element("Placeholder", box)->GetGameObject()->AddComponent<Text>();
    auto* field = box->GetGameObject()->AddComponent<InputField>();
    field->SetTextComponent(label);
    field->SetPlaceholder(hint);
    EXPECT_TRUE(hint->GetGameObject()->ActiveSelf());

    std::vector<std::string> changed, ended;
    field->OnValueChanged().AddListener([&](std::string t) { changed.push_back(t); });
    field->OnEndEdit().AddListener([&](std::string t) { ended.push_back(t); });
    field->SetText("12");
    // Setting the same text again raises no change event, so one entry is expected.
    field->SetText("12");
    field->EndEdit();
    EXPECT_EQ(label->GetText(), "12");
    EXPECT_FALSE(hint->GetGameObject()->ActiveSelf());
    EXPECT_EQ(changed, std::vector<std::string>{"12"});
    EXPECT_EQ(ended, std::vector<std::string>{"12"});

    // The hint comes back although the change listener hears nothing: a silent change still
    // updates what is shown.
    field->SetTextWithoutNotify("");
    EXPECT_TRUE(hint->GetGameObject()->ActiveSelf());
    EXPECT_EQ(changed.size(), 1u);
}

TEST_F(InputFieldTest, TheCharacterLimitNeverCutsACharacterInTwo) {
    auto* field =
        Element("Field", OverlayCanvas()->GetRectTransform())->GetGameObject()->AddComponent<InputField>();
    // The limit counts as UTF-16 does: a two-byte é is one unit and the four-byte emoji two. In
    // the last case a and the emoji use 1 + 2 = 3, so z is dropped.
    field->SetCharacterLimit(3);
    field->SetText("abcdef");
    EXPECT_EQ(field->GetText(), "abc");
    field->SetText("\xC3\xA9t\xC3\xA9s"); // é t é s: two-byte letters count once
    EXPECT_EQ(field->GetText(), "\xC3\xA9t\xC3\xA9");
    field->SetText("a\xF0\x9F\x98\x80z"); // an emoji takes two of the three
    EXPECT_EQ(field->GetText(), "a\xF0\x9F\x98\x80");
}

} // namespace
