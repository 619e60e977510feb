/*
 * Checks file downloads, local file access and sprite conversion. The download tests start
 * transfers on a host component and play frames until the callback arrives, because the transfer
 * needs both engine frames and real time to advance. They cover success, failure, progress,
 * refused paths and a host destroyed midway. The file tests need no server: they work in the
 * fixture's data folder and check round trips, missing files and links that point out of the
 * folder.
 */
#include "support/EngineFixture.h"
#include "support/JpegWriter.h"
#include "support/LoopbackHttpServer.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/imaging/ImageConversion.h"
#include "engine/net/CurlHttp.h"
#include "engine/platform/Files.h"
#include "studio/common/FileLib.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

using namespace engine;
using Kelu::Common::FileLib;

namespace {

class Host : public Behaviour {};

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// One solid color, so a test can compare any pixel after a round trip.
std::vector<uint8_t> RedPng(int size) {
    Texture2D texture(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texture.SetPixel(x, y, {1, 0, 0, 1});
    return ImageConversion::EncodeToPNG(texture);
}

// Downloads through the real HTTP backend against a server of the test's own on the loopback address.
class FileLibDownloadTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server.Serve("/text", {"text/plain", Bytes("hello from the loopback"), 1, 0});
        server.Serve("/image.png", {"image/png", RedPng(8), 1, 0});
        server.Serve(
            "/image.jpg",
            {"image/jpeg", testsupport::WriteJpeg(4, 4, false, std::vector<uint8_t>(16, 200)), 1, 0});
        // Begins like a PNG signature but continues as text, so the transfer succeeds and it is
        // the decoding that fails.
        server.Serve("/damaged.png", {"image/png", Bytes("\x89PNG not really"), 1, 0});
        server.Serve("/slow", {"application/octet-stream", std::vector<uint8_t>(40000, 7), 8, 60});
        server.Start();
        HttpBackend::SetCurrent(&CurlHttp::Instance());
        host = GameObject::Create("Host")->AddComponent<Host>();
    }

    // Plays frames until `done`, allowing a busy machine ten seconds of real time.
    template <typename F> void FramesUntil(F done) {
        // A steady clock, so a change of the system time can neither shorten nor stretch the
        // limit.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            // Frames alone may pass faster than the transfer can move; the pause gives the server
            // real time to answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A fatal assertion leaves just this helper, so after a timeout the calling test still
        // runs on with its own checks.
        ASSERT_TRUE(done());
    }

    testsupport::LoopbackHttpServer server;
    Host* host = nullptr;
};

TEST_F(FileLibDownloadTest, TextArrivesAndOnlyASuccessCountsAsOne) {
    int calls = 0;
    std::optional<std::string> text;
    bool ok = false;
    FileLib::DownloadText(*host, server.Url("/text"), [&](bool success, std::optional<std::string> t) {
        ++calls;
        ok = success;
        text = std::move(t);
    });
    FramesUntil([&] { return calls > 0; });
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, "hello from the loopback");

    struct Case {
        std::string url;
        const char* error;
    };
    // Three kinds of failure: an error status from the server, a scheme the download does not
    // support, and a connection to port 1.
    for (const Case& c : {Case{server.Url("/missing"), "Error: HTTP/1.1 404"},
                          Case{"ftp://127.0.0.1/text", "Error: Unsupported protocol"},
                          Case{"http://127.0.0.1:1/text", "Error: "}}) {
        calls = 0;
        FileLib::DownloadText(*host, c.url, [&](bool success, std::optional<std::string> t) {
            ++calls;
            ok = success;
            text = std::move(t);
        });
        FramesUntil([&] { return calls > 0; });
        // Extra frames after the first callback, so that a second one would be counted.
        Frames(3);
        EXPECT_EQ(calls, 1) << c.url;
        EXPECT_FALSE(ok) << c.url;
        // `text` still held the earlier greeting, so finding it empty proves that the callback
        // passed no text.
        EXPECT_FALSE(text) << c.url;
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, c.error)) << c.url;
    }
}

TEST_F(FileLibDownloadTest, ImagesBecomeSpritesAndADamagedOneFails) {
    struct Case {
        const char* path;
        bool decodes;
        int width;
    };
    for (const Case& c :
         {Case{"/image.png", true, 8}, Case{"/image.jpg", true, 4}, Case{"/damaged.png", false, 0}}) {
        int calls = 0;
        bool ok = false;
        std::shared_ptr<Sprite> sprite;
        FileLib::DownloadTexture(*host, server.Url(c.path), [&](bool success, std::shared_ptr<Sprite> s) {
            ++calls;
            ok = success;
            sprite = std::move(s);
        });
        FramesUntil([&] { return calls > 0; });
        EXPECT_EQ(ok, c.decodes) << c.path;
        // The result flag and the sprite must agree: a body that arrives but cannot be decoded
        // counts as a failure and gives null.
        EXPECT_EQ(sprite != nullptr, c.decodes) << c.path;
        if (sprite) {
            EXPECT_EQ(sprite->GetTexture()->Width(), c.width);
            EXPECT_EQ(sprite->Pivot(), Vector2(0, 0));
        }
    }
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Error: "));
}

TEST_F(FileLibDownloadTest, ASlowBodyReportsRisingProgressEveryFrameAndIsSavedUnderTheDataFolder) {
    std::vector<float> progress;
    int calls = 0;
    std::optional<std::string> path;
    FileLib::DownloadAndSaveVideo(
        *host, server.Url("/slow"), "videos/clip.bin",
        [&](bool ok, std::optional<std::string> p) {
            ++calls;
            // The path is kept on success alone, so the assertion on it below also checks that the
            // download succeeded.
            if (ok) path = std::move(p);
        },
        [&](float p) { progress.push_back(p); });
    EXPECT_EQ(progress.size(), 1u); // the first report comes in the step that sends
    FramesUntil([&] { return calls > 0; });
    ASSERT_TRUE(path);
    // The short path is resolved against the data folder, and its "videos" subfolder did not have
    // to be created beforehand.
    EXPECT_EQ(*path, (dataDir / "videos/clip.bin").string());
    EXPECT_EQ(Files::ReadAllBytes(*path)->size(), 40000u);
    ASSERT_GT(progress.size(), 3u);
    // Equal neighbors pass this check, so a frame in which no new data arrived may repeat the last
    // value.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.back(), 0.0f);
    // The finished transfer must also be gone from the backend.
    EXPECT_EQ(CurlHttp::Instance().ActiveCount(), 0);
}

TEST_F(FileLibDownloadTest, AShortPathThatLeavesTheDataFolderIsRefused) {
    int calls = 0;
    // Starts as true, so that the false expected below has to come from the callback.
    bool ok = true;
    FileLib::DownloadAndSaveVideo(*host, server.Url("/text"), "../outside.bin", [&](bool success, auto) {
        ++calls;
        ok = success;
    });
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(std::filesystem::exists(dataDir.parent_path() / "outside.bin"));
    // The second path climbs out only once it is resolved: "a/.." cancels out and "../x" remains.
    // The third is absolute.
    for (const char* bad : {"../x", "a/../../x", "/etc/passwd"})
        EXPECT_THROW(FileLib::ConvertShortPathToFullPath(bad), ArgumentException) << bad;
}

TEST_F(FileLibDownloadTest, AFailedWriteReportsFailure) {
    // A folder already holds the target name, so the download itself can work but the file cannot
    // be written.
    std::filesystem::create_directories(dataDir / "taken");
    int calls = 0;
    bool ok = true;
    FileLib::DownloadAndSaveVideo(*host, server.Url("/text"), "taken", [&](bool success, auto) {
        ++calls;
        ok = success;
    });
    FramesUntil([&] { return calls > 0; });
    EXPECT_FALSE(ok);
}

TEST_F(FileLibDownloadTest, ADroppedHostEndsItsTransfer) {
    int calls = 0;
    FileLib::DownloadText(*host, server.Url("/slow"), [&](bool, auto) { ++calls; });
    // Two frames get the transfer going, so that the host is destroyed while it is under way.
    Frames(2);
    Object::Destroy(host->GetGameObject());
    Frames(3);
    EXPECT_EQ(calls, 0);
    // Destroying the host must end the transfer in the backend as well, not merely silence the
    // callback.
    EXPECT_EQ(CurlHttp::Instance().ActiveCount(), 0);
}

class FileLibFilesTest : public testsupport::EngineTest {};

TEST_F(FileLibFilesTest, FilesRoundTripAndAMissingOneIsNothing) {
    EXPECT_FALSE(FileLib::LoadFileOnDisk("none.bin"));
    EXPECT_TRUE(FileLib::SaveFileOnDisk("some.bin", Bytes("abc")));
    EXPECT_EQ(FileLib::LoadFileOnDisk("some.bin"), Bytes("abc"));

    auto missing = FileLib::LoadFileOnDiskAsync("none.bin");
    // A missing file is known at once, so the operation is finished before any frame is played.
    EXPECT_TRUE(missing.IsDone());
    EXPECT_FALSE(missing.Result());

    auto write = FileLib::SaveFileOnDiskAsync("later.bin", Bytes("xyz"));
    // One limit for both loops: the write and the read share the ten seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!write.IsDone() && std::chrono::steady_clock::now() < deadline)
        Frames(1);
    auto read = FileLib::LoadFileOnDiskAsync("later.bin");
    while (!read.IsDone() && std::chrono::steady_clock::now() < deadline)
        Frames(1);
    EXPECT_EQ(read.Result(), Bytes("xyz"));
}

TEST_F(FileLibFilesTest, ASymlinkInsideTheDataFolderLeadsNoReadOrWriteOutOfIt) {
    // A sibling whose path starts with the data folder's own text, so comparing plain string
    // prefixes would wrongly take it for a path inside.
    const auto outside = dataDir.string() + "-outside";
    std::filesystem::create_directories(outside);
    std::ofstream(outside + "/secret.bin") << "secret";
    std::filesystem::create_directory_symlink(outside, dataDir / "out");
    // This device never runs out of data, so a read that followed the link would not reach an end.
    std::filesystem::create_symlink("/dev/zero", dataDir / "zero.bin");

    EXPECT_FALSE(FileLib::LoadFileOnDisk("out/secret.bin"));
    EXPECT_FALSE(FileLib::LoadFileOnDisk("zero.bin"));
    // One error for each of the two reads above; the count is taken before the writes are tried.
    EXPECT_EQ(Debug::Count(LogLevel::Error, "the path leads out of its folder"), 2);
    EXPECT_FALSE(FileLib::SaveFileOnDisk("out/new.bin", Bytes("x")));
    EXPECT_FALSE(FileLib::SaveFileOnDisk("out/sub/new.bin", Bytes("x")));
    // The one entry is secret.bin. Neither new.bin nor the "sub" folder may appear, so the check
    // has to come before any folder is created.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside), {}), 1)
        << "nothing was made outside";
    // This folder lies beside the data folder, so the test removes it itself.
    std::filesystem::remove_all(outside);
}

TEST_F(FileLibFilesTest, SpritesGoToPngAndBack) {
    auto sprite = FileLib::ConvertBytesToSprite(RedPng(5));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetTexture()->GetFilterMode(), FilterMode::Trilinear);
    EXPECT_EQ(sprite->Pivot(), Vector2(0, 0));
    auto again = FileLib::ConvertBytesToSprite(FileLib::ConvertSpriteToBytes(*sprite));
    ASSERT_TRUE(again);
    // PNG is lossless, so the middle pixel of the 5 by 5 image must come back exactly equal.
    EXPECT_EQ(again->GetTexture()->GetPixel(2, 2), Color(1, 0, 0, 1));
    EXPECT_FALSE(FileLib::ConvertBytesToSprite(Bytes("nope")));
}

} // namespace
