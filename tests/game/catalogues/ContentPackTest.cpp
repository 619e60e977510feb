/*
 * Loads the content folder with the game's own calls and judges the result by the log: a sound
 * pack leaves no warning or error, a damaged one names the file and the place in it. LoadThePack
 * triggers the loads and Problems turns the log into text to search. The damage test works on a
 * copy in the test's data folder, spoils one file per case and resets the engine between cases, as
 * what was loaded before would otherwise hide the next fault.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "game/CatalogueContent.h"
#include "game/chapters/ChapterTemplates.h"
#include "game/audio/AudioSoManager.h"
#include "game/core/data/PlayerStateContent.h"
#include "game/core/so/AudioSO.h"
#include "game/core/so/LocaleSO.h"
#include "game/core/wrappers/AssetProvider.h"
#include "game/locale/LocaleSoManager.h"
#include "game/so/ChaptersSO.h"
#include "game/so/ParticleSO.h"
#include "studio/audio/AudioPlayer.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

using namespace engine;
using Kelu::Common::AssetManagement::AssetProvider;

namespace {

// A task that is already done costs no frame, and one that never ends gives up after ten.
template <typename T> T Await(Task<T> task) {
    for (int i = 0; i < 10 && !task.IsDone(); ++i)
        Engine::Step();
    return task.Result();
}

// One line for each warning or error, so an empty string means that nothing complained and a
// failed check prints the complaints themselves.
std::string Problems() {
    std::string out;
    for (const auto& e : Debug::Entries())
        if (e.level != LogLevel::Info) out += std::string(LevelName(e.level)) + ": " + e.text + "\n";
    return out;
}

// What the game loads of the pack, by name and by key.
void LoadThePack() {
    // The instances are fetched only for their effect: first use makes them load their settings
    // and catalogues.
    Kelu::Audio::AudioPlayer::Instance();
    AudioSoManager::Instance();
    LocaleSoManager::Instance();
    ChaptersSO::Instance();
    Resources::Load<ParticleSO>(ParticleSO::AssetName);
    // Chapter tables load on request and not with the managers, so they are awaited here; their
    // complaints are then in the log before Problems reads it.
    Await(AssetProvider::LoadAudioByChapterAsync("Others"));
    Await(AssetProvider::LoadAudioByChapterAsync("0"));
    Await(AssetProvider::LoadLocaleByChapterAsync("0"));
}

class ContentPackTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The chapter templates are registered ahead of the catalogue that refers to them by name.
        game::RegisterChapterContent();
        game::RegisterPlayerStateContent();
        game::RegisterCatalogueContent();
    }
};

} // namespace

TEST_F(ContentPackTest, LoadsThroughTheGamesOwnCodeWithoutAComplaint) {
    LoadThePack();
    EXPECT_EQ(Problems(), "");

    auto others = Await(AssetProvider::LoadAudioByChapterAsync("Others"));
    // Stops the test on a missing table, since the lines below dereference it.
    ASSERT_TRUE(others);
    ASSERT_EQ(others->clipList.size(), 1u);
    // One language column with 13 clips, so the valid ids are 0 to 12.
    ASSERT_EQ(others->clipList[0].AudioClips.size(), 13u);
    EXPECT_FLOAT_EQ(others->GetAudioClipById(0, false)->Length(), 4.0f);
    // Samples are present only if the sound file itself was read, not just its name in the table.
    EXPECT_FALSE(others->GetAudioClipById(8, false)->Pcm().empty());
    auto voices = Await(AssetProvider::LoadAudioByChapterAsync("0"));
    auto lines = Await(AssetProvider::LoadLocaleByChapterAsync("0"));
    ASSERT_TRUE(voices && lines);
    // Voice and text are looked up by the same chapter key, and equal counts leave no line without
    // its partner.
    EXPECT_EQ(voices->clipList[0].AudioClips.size(), 10u);
    EXPECT_EQ(lines->stringList[0].strings.size(), 10u);

    auto particles = Resources::Load<ParticleSO>(ParticleSO::AssetName);
    ASSERT_EQ(particles->particleObjs.size(), 5u);
    // Index 4 is the last of the five effects; it has to play once and end, so it must not loop.
    auto* tap = particles->particleObjs[4]->Instantiate();
    EXPECT_FALSE(tap->GetComponent<ParticleSystem>()->Loop());
    EXPECT_GE(ChaptersSO::Instance().GetNumberOfChapter(), 3);
}

TEST_F(ContentPackTest, MalformedFileFailsNamingTheFileAndThePlace) {
    namespace fs = std::filesystem;
    // Damage goes into a copy, so the real content is left untouched.
    const fs::path copy = dataDir / "content";
    fs::copy(Application::ContentPath(), copy, fs::copy_options::recursive);
    Application::SetContentPath(copy.string());
    // Parses one file of the copy, applies the change and writes it back, so the result is still
    // well-formed JSON and only its content is wrong.
    auto edit = [&](const std::string& file, const std::function<void(nlohmann::json&)>& change) {
        std::ifstream in(copy / file);
        nlohmann::json json = nlohmann::json::parse(in);
        change(json);
        std::ofstream(copy / file) << json.dump(4);
    };
    // The log must contain both the file and the place; they are searched for separately, so their
    // order and the words between them are free.
    struct Case {
        std::function<void()> damage;
        std::string file;
        std::string place;
    };
    const Case cases[] = {
        {[&] {
             // A number where a clip path belongs: the type is wrong, and the message has to give
             // the index.
             edit("Audios/Audio Others.json", [](auto& j) { j["data"]["clipList"][0]["AudioClips"][3] = 5; });
         },
         "Audios/Audio Others.json", "clipList[0].AudioClips[3]: should be a string"},
        {[&] {
             // Here the type is right but the file does not exist, so the fault shows only when
             // the clip is opened.
             edit("Audios/Audio 0.json",
                  [](auto& j) { j["data"]["clipList"][0]["AudioClips"][1] = "Audios/none.wav"; });
         },
         "Audios/Audio 0.json", "clipList[0].AudioClips[1]: the clip \"Audios/none.wav\" cannot be read"},
        // Clip paths come from the content and stay in its folder.
        {[&] {
             edit("Audios/Audio 0.json",
                  [](auto& j) { j["data"]["clipList"][0]["AudioClips"][2] = "../../Audio Others.json"; });
         },
         "Audios/Audio 0.json",
         "AudioClips[2]: the clip \"../../Audio Others.json\" cannot be read: the path leads out"},
        {[&] {
             // Joining an absolute path to a folder with std::filesystem drops the folder, so
             // joining alone would not keep the clip inside.
             edit("Audios/Audio 0.json",
                  [](auto& j) { j["data"]["clipList"][0]["AudioClips"][3] = "/dev/zero"; });
         },
         "Audios/Audio 0.json", "AudioClips[3]: the clip \"/dev/zero\" cannot be read: the path leads out"},
        {[&] {
             // The written path stays inside the folder and only the link leads out, so links must
             // be followed before the place is judged.
             fs::create_symlink("/dev/zero", copy / "Audios/zero.wav");
             edit("Audios/Audio 0.json",
                  [](auto& j) { j["data"]["clipList"][0]["AudioClips"][4] = "Audios/zero.wav"; });
         },
         "Audios/Audio 0.json",
         "AudioClips[4]: the clip \"Audios/zero.wav\" cannot be read: the path leads out"},
        {[&] {
             // The brackets balance, so nothing but the depth of 100000 is wrong, and it must be
             // refused at 64 levels before the nesting can exhaust the stack.
             std::ofstream(copy / "Resources/Audio setting.json")
                 << "{\"type\": \"AudioSetting\", \"data\": " << std::string(100000, '[')
                 << std::string(100000, ']') << "}";
         },
         "Resources/Audio setting.json", "not valid JSON: nested deeper than 64 levels"},
        {[&] {
             // Index 9 is the last of the ten strings, so the check has to reach the end of the
             // list.
             edit("Locales/Locale0.json", [](auto& j) { j["data"]["stringList"][0]["strings"][9] = false; });
         },
         "Locales/Locale0.json", "stringList[0].strings[9]: should be a string"},
        {[&] {
             edit("Resources/Particle SO.json",
                  [](auto& j) { j["data"]["particleObjs"][2].erase("looping"); });
         },
         "Resources/Particle SO.json", "particleObjs[2]: the member \"looping\" is missing"},
        {[&] {
             // A string as expected, but not a known parameter: values are checked as well as
             // types.
             edit("Resources/Audio mixer.json",
                  [](auto& j) { j["data"]["groups"][1]["volume"] = "MasterVol"; });
         },
         "Resources/Audio mixer.json",
         "groups[1].volume: \"MasterVol\" is not one of the mixer's parameters"},
        {[&] {
             // The text breaks off after the brace in column 10 of its second line, so the parser
             // reports column 11.
             std::ofstream(copy / "Resources/Audio setting.json")
                 << "{\"type\": \"AudioSetting\",\n \"data\": {";
         },
         "Resources/Audio setting.json", "line 2, column 11"},
        {[&] { edit("Resources/Chapters SO.json", [](auto& j) { j["type"] = "ChapterSO"; }); },
         "Resources/Chapters SO.json", "type: should be \"ChaptersSO\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case starts from a fresh copy, taken from the source folder because the content
        // path now points at the damaged one. Removing the old copy deletes the link made above,
        // not its target.
        fs::remove_all(copy);
        fs::copy(DRESSUP_CONTENT_DIR, copy, fs::copy_options::recursive);
        c.damage();
        // A missing catalogue can end the loading halfway; the complaint is logged by then, so the
        // checks below still hold.
        try {
            LoadThePack();
        } catch (const NullReferenceException&) {
            // A catalogue that cannot be read is missing for the game too.
        }
        std::string log = Problems();
        EXPECT_NE(log.find(c.file), std::string::npos) << log;
        EXPECT_NE(log.find(c.place), std::string::npos) << log;
        // The reset makes the next case load everything anew. The echo setting and both paths are
        // then set again, so that it reads the copy too.
        Engine::Reset();
        Debug::SetEchoToStderr(false);
        Application::SetPersistentDataPath(dataDir.string());
        Application::SetContentPath(copy.string());
    }
}
