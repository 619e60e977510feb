/*
 * Exercises loading sprites by name from a Sprites folder that the fixture builds under the test's
 * own data directory. A test writes pictures, and where it needs them import settings, into that
 * folder, then loads by bare name and checks the sprite's geometry, its pixels and the errors
 * logged. The content path is global state, so it is redirected before a load and put back
 * afterwards.
 */
#include "engine/core/Log.h"
#include "engine/imaging/ImageConversion.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/render/SpriteLibrary.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

class SpriteLibraryTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = dataDir / "content" / "Sprites";
        std::filesystem::create_directories(folder);
        // The library is never handed a folder, so the content path must point here before a test
        // calls Load.
        Application::SetContentPath((dataDir / "content").string());
    }
    void TearDown() override {
        // The path is static and outlives the fixture; left as it was, later tests in the same
        // process would look for content in this test's directory.
        Application::SetContentPath(DRESSUP_CONTENT_DIR);
        EngineTest::TearDown();
    }
    // A failed ASSERT_TRUE leaves just this helper, not the test that called it, and needs the
    // helper to return void.
    void Png(const std::string& name, int w, int h) {
        Texture2D t(w, h);
        t.SetPixels32(std::vector<Color32>(static_cast<size_t>(w * h), Color32{255, 0, 0, 255}));
        ASSERT_TRUE(Files::WriteAllBytesAtomic((folder / (name + ".png")).string(), ImageConversion::EncodeToPNG(t)));
    }
    void Settings(const std::string& json) {
        ASSERT_TRUE(Files::WriteAllTextAtomic((folder / "sprites.json").string(), json));
    }
    std::filesystem::path folder;
};

TEST_F(SpriteLibraryTest, ArtLoadsByNameWithItsImportSettingsOrTheDefaults) {
    Png("ui-button", 40, 20);
    Png("coin", 8, 8);
    // The numbers all differ from the defaults checked on coin below, and the four border values
    // differ from one another, so a swapped or ignored setting shows.
    Settings(R"({"ui-button": {"pixelsPerUnit": 20, "pivot": [0, 1], "border": [5, 6, 7, 8]}})");
    auto button = SpriteLibrary::Load("ui-button");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->Name(), "ui-button");
    EXPECT_EQ(button->TextureRect(), (Rect{0, 0, 40, 20}));
    EXPECT_EQ(button->PixelsPerUnit(), 20);
    EXPECT_EQ(button->Pivot(), (Vector2{0, 1}));
    EXPECT_EQ(button->Border(), (Vector4{5, 6, 7, 8}));
    EXPECT_EQ(button->GetTexture()->GetPixel(3, 3), Color::red());
    EXPECT_EQ(SpriteLibrary::Load("ui-button"), button) << "shared while held";
    auto coin = SpriteLibrary::Load("coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->PixelsPerUnit(), 100);
    EXPECT_EQ(coin->Pivot(), (Vector2{0.5f, 0.5f}));
}

TEST_F(SpriteLibraryTest, MissingBrokenOrEscapingNamesGiveNone) {
    Png("inside", 2, 2);
    std::filesystem::create_directories(dataDir / "content");
    // Resolves to content/outside.png, a real picture one level above Sprites, so its refusal
    // below comes from the name and not from an absent file.
    Png("../outside", 2, 2);
    ASSERT_TRUE(Files::WriteAllTextAtomic((folder / "broken.png").string(), "not a picture"));
    for (const char* name : {"missing", "../outside", "/etc/passwd", ".hidden", "", "a/b"})
        EXPECT_FALSE(SpriteLibrary::Load(name)) << name;
    EXPECT_FALSE(SpriteLibrary::Load("broken"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "broken.png does not load"));
    EXPECT_TRUE(SpriteLibrary::Load("inside"));
}

// Art is decoded when first read, so a file whose header is sound but whose pixels are not loads with
// its size, and its first read says which art is damaged.
TEST_F(SpriteLibraryTest, ArtDamagedPastItsHeaderLoadsAndReadsTransparentBlack) {
    Png("whole", 40, 20);
    auto bytes = Files::ReadAllBytes((folder / "whole.png").string());
    ASSERT_TRUE(bytes);
    // A PNG ends in a 12-byte IEND chunk, so losing 20 bytes also cuts 8 from the chunk before it.
    // The IHDR chunk with the 40 by 20 size sits at the front and stays whole.
    bytes->resize(bytes->size() - 20);
    ASSERT_TRUE(Files::WriteAllBytesAtomic((folder / "cut.png").string(), *bytes));
    auto cut = SpriteLibrary::Load("cut");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->TextureRect(), (Rect{0, 0, 40, 20}));
    // Has to come before GetPixel, because that first read is what logs the damage.
    EXPECT_FALSE(Debug::Contains(LogLevel::Error, "cut"));
    EXPECT_EQ(cut->GetTexture()->GetPixel(3, 3), Color::clear());
    EXPECT_EQ(Debug::Count(LogLevel::Error, "The texture \"cut\" does not decode: the PNG image is damaged"),
              1);
}

} // namespace
