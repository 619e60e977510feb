#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

class ArtCoverageTest : public testsupport::EngineTest {};

// The placeholder art is generated from the catalogues and committed: a catalogue entry whose art
// was never generated would show as a coloured square, and one whose file is damaged as nothing.
TEST_F(ArtCoverageTest, EverySpriteTheCataloguesNameHasItsPicture) {
    int checked = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(DRESSUP_CONTENT_DIR) / "Items")) {
        std::ifstream in(file.path());
        const auto doc = nlohmann::json::parse(in);
        for (const auto& item : doc["data"]["items"])
            for (const char* field : {"Front", "Behaid", "ButtonSp"})
                if (item.contains(field) && item[field].is_string()) {
                    const std::string name = item[field];
                    const auto sprite = engine::SpriteLibrary::Load(name);
                    EXPECT_TRUE(sprite) << name << " in " << file.path().filename();
                    // Art decodes when first read: read it, so that a damaged body is found here.
                    if (sprite) (void)sprite->GetTexture()->TexelAt(0, 0);
                    ++checked;
                }
    }
    EXPECT_GT(checked, 100);
    EXPECT_FALSE(engine::Debug::Contains(engine::LogLevel::Error, "does not decode"));
}

} // namespace
