/*
 * Runs WebRequest against ScriptedHttp, which answers with bodies and failures set up beforehand,
 * so outcomes do not hang on a network. A test scripts an answer for a URL, sends a request, lets
 * frames pass until the scripted delay is over and checks result, error, body and progress. URLs
 * with a scheme other than http or https end before they reach the backend, which RequestedUrls
 * shows. Texture requests add a decoding step that can turn a successful download into an error.
 */
#include "engine/net/WebRequest.h"
#include "engine/async/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/imaging/ImageConversion.h"
#include "engine/net/ScriptedHttp.h"
#include "support/EngineFixture.h"
#include <ostream>

#include <string>
#include <vector>

using namespace engine;

namespace {

// An empty component whose one use is to run a routine.
struct Host : Behaviour {};

// The way the game downloads: report progress every frame until the request is done.
Routine Download(std::shared_ptr<WebRequest> request, std::vector<float>& progress, bool& finished) {
    // The routine holds its own share of the request, but progress and finished are references, so
    // the caller's variables must outlive it.
    request->SendWebRequest();
    while (!request->IsDone()) {
        progress.push_back(request->DownloadProgress());
        co_await WaitForNextFrame{};
    }
    finished = true;
}

} // namespace

class WebRequestTest : public testsupport::EngineTest {
protected:
    // A reference to the shared instance, so answers scripted here are the ones requests receive.
    // The checks on RequestedUrls count on that list being empty when a test starts.
    ScriptedHttp& http = ScriptedHttp::Instance();
};

TEST_F(WebRequestTest, AScriptedDownloadRisesFrameByFrameAndEndsWithItsBody) {
    // A delay of four frames makes each one worth a quarter. The list ends at 0.75, because the
    // loop is left once the request is done and a progress of 1 is not recorded.
    http.RespondText("https://example.test/news.txt", "héllo", 4);
    auto request = WebRequest::Get("https://example.test/news.txt");
    std::vector<float> progress;
    bool finished = false;
    GameObject::Create("Host")->AddComponent<Host>()->StartRoutine(Download(request, progress, finished));

    Frames(3);
    EXPECT_FALSE(request->IsDone());
    Frames(1);
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(finished);
    EXPECT_EQ(progress, (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Text(), "héllo");
    EXPECT_EQ(request->Data().size(), 6u); // UTF-8 bytes, as received
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 1);
}

struct OutcomeCase {
    // Becomes part of the test's name, so GoogleTest needs it to be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::string url;
    WebRequestResult result;
    std::string error;
    // False for URLs refused by their scheme. An unscripted https address still reaches the
    // backend and is recorded there before it fails.
    bool reachesBackend;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class WebRequestOutcomes : public WebRequestTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(WebRequestOutcomes, EndWithTheirResultAndErrorText) {
    const auto& c = GetParam();
    // Both answers are scripted in every case, though a case asks for one URL at most of the two;
    // any other address counts as unreachable.
    http.Respond("http://example.test/missing",
                 {WebRequestResult::ProtocolError, 404, "HTTP/1.1 404 Not Found", {'n', 'o'}, 1});
    http.Fail("http://example.test/broken.png", WebRequestResult::DataProcessingError, "Failed to decode", 2);
    auto request = WebRequest::Get(c.url);
    request->SendWebRequest();
    // Two frames cover the longest delay scripted above, that of the broken image.
    Frames(2);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), c.result);
    EXPECT_EQ(request->Error(), c.error);
    EXPECT_EQ(http.RequestedUrls().size(), c.reachesBackend ? 1u : 0u);
}

// The upper-case scheme must pass as https: it ends as unreachable and not as an unsupported
// protocol. A URL without a scheme is refused like a local file.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebRequestOutcomes,
    ::testing::Values(OutcomeCase{"Unscripted", "https://nowhere.test/", WebRequestResult::ConnectionError,
                                  ScriptedHttp::UnreachableError, true},
                      OutcomeCase{"NotFound", "http://example.test/missing", WebRequestResult::ProtocolError,
                                  "HTTP/1.1 404 Not Found", true},
                      OutcomeCase{"Undecodable", "http://example.test/broken.png",
                                  WebRequestResult::DataProcessingError, "Failed to decode", true},
                      OutcomeCase{"UpperCaseScheme", "HTTPS://nowhere.test/",
                                  WebRequestResult::ConnectionError, ScriptedHttp::UnreachableError, true},
                      OutcomeCase{"LocalFile", "file:///etc/passwd", WebRequestResult::ConnectionError,
                                  "Unsupported protocol", false},
                      OutcomeCase{"NoScheme", "example.test/a.txt", WebRequestResult::ConnectionError,
                                  "Unsupported protocol", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebRequestTest, AProtocolErrorKeepsTheBodyTheServerSent) {
    http.Respond("http://example.test/missing",
                 {WebRequestResult::ProtocolError, 404, "HTTP/1.1 404 Not Found", {'n', 'o'}, 1});
    auto request = WebRequest::Get("http://example.test/missing");
    request->SendWebRequest();
    Frames(1);
    EXPECT_EQ(request->ResponseCode(), 404);
    EXPECT_EQ(request->Text(), "no");
}

TEST_F(WebRequestTest, ASchemeThatIsNotHttpEndsInTheSendCall) {
    auto request = WebRequest::Get("ftp://example.test/file");
    bool done = false;
    // Registered before sending, because a refused scheme completes the request inside
    // SendWebRequest. No frame runs in this test, so done can come from nowhere else.
    request->WhenDone([&] { done = true; });
    request->SendWebRequest();
    EXPECT_TRUE(done);
    EXPECT_TRUE(http.RequestedUrls().empty());
}

TEST_F(WebRequestTest, SendingTwiceSendsOnceAndADroppedRequestIsForgotten) {
    http.RespondText("https://example.test/a", "a", 3);
    auto request = WebRequest::Get("https://example.test/a");
    request->SendWebRequest();
    request->SendWebRequest();
    // The second send must neither throw nor reach the backend, so the URL is listed once.
    EXPECT_EQ(http.RequestedUrls(), std::vector<std::string>{"https://example.test/a"});
    // Gives up the test's handle while the answer is still three frames away; the five frames
    // after it run past the moment it falls due.
    request.reset();
    Frames(5);
}

TEST_F(WebRequestTest, ATextureRequestDecodesItsBodyOrEndsInADataProcessingError) {
    // A 2 x 1 image with just its right pixel set to red, so the decoded copy can be compared with
    // it texel by texel.
    auto source = std::make_shared<Texture2D>(2, 1);
    source->SetPixel(1, 0, Color::red());
    const std::vector<uint8_t> png = ImageConversion::EncodeToPNG(*source);
    http.Respond("https://example.test/icon.png", {WebRequestResult::Success, 200, "", png, 2});
    http.RespondText("https://example.test/page.html", "<html>", 1);
    http.Fail("https://example.test/gone.png", WebRequestResult::ProtocolError, "HTTP/1.1 404 Not Found");

    // Three ways to end: the icon downloads and decodes, the page downloads but its text is no
    // image, and the last fails in the backend and keeps that error instead of a decoding one.
    auto icon = WebRequest::GetTexture("https://example.test/icon.png");
    auto page = WebRequest::GetTexture("https://example.test/page.html");
    auto gone = WebRequest::GetTexture("https://example.test/gone.png");
    for (auto& request : {icon, page, gone})
        request->SendWebRequest();
    Frames(2);

    EXPECT_EQ(icon->Result(), WebRequestResult::Success);
    ASSERT_TRUE(icon->Texture());
    EXPECT_EQ(icon->Texture()->GetPixels32(), source->GetPixels32());
    EXPECT_EQ(page->Result(), WebRequestResult::DataProcessingError);
    EXPECT_NE(page->Error().find("not a readable PNG image"), std::string::npos) << page->Error();
    EXPECT_FALSE(page->Texture());
    EXPECT_EQ(page->Text(), "<html>") << "the body stays as it came";
    EXPECT_EQ(gone->Result(), WebRequestResult::ProtocolError);
    EXPECT_FALSE(gone->Texture());
    EXPECT_FALSE(WebRequest::Get("https://example.test/icon.png")->Texture());
}
