// The web request managers against a loopback server: one request at a time, the success rule,
// the error line, the time-out, the decoded kinds and the disposal after the callback.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/update/WebMgr.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/Images.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Png.h"
#include "tools/pack/lib/BundleWriter.h"

using twtest::HttpReply;
using twtest::HttpRequestSeen;

namespace {

// A 2x1 PNG.
std::string PngBytes() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    // The colour does not matter; the texture test checks the size only.
    SDL_FillRect(s, nullptr, 0xFF00FFFFu);
    return twtest::EncodePng(s);
}

// A 16-bit mono WAV of n silent samples.
std::string WavBytes(uint32_t n) {
    // Writes the low byte first, as WAV files store their numbers: 8000 becomes 40 1F 00 00.
    auto put = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::string s = "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of headers plus two per
    // sample, so 800 samples give 36 + 1600 = 1636.
    put(s, 36 + n * 2, 4);
    s += "WAVEfmt ";
    put(s, 16, 4);
    put(s, 1, 2);
    put(s, 1, 2);
    put(s, 8000, 4);
    // Bytes per second: 8000 samples of 2 bytes each. A change of rate or sample width must change
    // this too.
    put(s, 16000, 4);
    put(s, 2, 2);
    put(s, 16, 2);
    s += "data";
    put(s, n * 2, 4);
    return s + std::string(n * 2, '\0');
}

// Packs one text asset. The entry "hello" names the file "hello.txt", and the writer gets that
// file's content from its second argument.
std::string BundleBytes() {
    tw::BundleIndex index;
    index.name = "notes";
    index.entries.push_back({"hello", tw::AssetKind::Text, "hello.txt", nullptr});
    std::string out, error;
    EXPECT_TRUE(tw::pack::WriteBundle(index, {{"hello.txt", "hi there"}}, out, error)) << error;
    return out;
}

// Matches the whole path with its query, so "/text?again" would end at the final 404. It keeps no
// state, so the order of requests does not matter.
HttpReply Route(const HttpRequestSeen& r) {
    if (r.path == "/text") return {200, "OK", "hello"};
    // Sends the request back as method, 0 or 1, content type and body, so a test can check what
    // was sent from the reply's text. A plain GET gives "GET|0||".
    if (r.path == "/echo") {
        auto type = r.headers.find("content-type");
        bool has = type != r.headers.end();
        return {200, "OK", r.method + (has ? "|1|" + type->second : std::string("|0|")) + "|" + r.body};
    }
    if (r.path == "/created") return {201, "Created", "made"};
    if (r.path == "/empty") return {204, "No Content", ""};
    if (r.path == "/missing") return {404, "Not Found", "no such page"};
    if (r.path == "/broken") return {500, "Internal Server Error", "oops"};
    if (r.path == "/silent") return {200, "OK", "", 0, 0, true};
    // Large and slow enough for the progress test to see part of the body.
    if (r.path == "/slow") return {200, "OK", std::string(64 * 1024, 's'), 4 * 1024, 20};
    if (r.path == "/image.png") return {200, "OK", PngBytes()};
    // A small image whose header claims 23200 x 23200 pixels. At 4 bytes a pixel that would be
    // 2152960000 bytes, more than a signed 32-bit number holds.
    if (r.path == "/huge.png") return {200, "OK", twtest::DeclaringSize(PngBytes(), 23200, 23200)};
    if (r.path == "/clip.wav") return {200, "OK", WavBytes(800)};
    if (r.path == "/notes.bundle") return {200, "OK", BundleBytes()};
    return {404, "Not Found", ""};
}

struct Result {
    int calls = 0;
    bool success = false;
    std::string text;
    // These two start with values the tests do not expect, so a callback that never ran cannot
    // pass for one that saw an idle manager.
    bool startedInside = true;
    float progressInside = -1;
};

// Members are destroyed in reverse order: the runtime goes first, then the server, then the error
// capture. web belongs to the scene in rt.
class WebMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        web = rt.ActiveScene().CreateObject("WebMgr")->AddComponent<M_Logic::WebMgr>();
        rt.Step(0.016f);
    }

    // A callback that records what it saw into r.
    M_Core::CoreWebMgr::WebCallback Record(Result& r) {
        // r is held by reference and must outlive the request. The text is copied here because the
        // response is emptied after the callback.
        return [this, &r](bool ok, const std::shared_ptr<tw::DownloadHandler>& h) {
            ++r.calls;
            r.success = ok;
            r.text = h->Text();
            r.startedInside = web->isStart();
            r.progressInside = web->GetDownloadProgress();
        };
    }

    // Steps until done() (at most ~10 s of real time).
    void StepUntil(const std::function<bool()>& done) {
        // On a time-out this just returns; the caller's checks then show what did not happen.
        for (auto start = std::chrono::steady_clock::now();
             !done() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);) {
            rt.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    twtest::ErrorCapture errors;
    twtest::LoopbackServer server{Route};
    tw::Runtime rt;
    M_Logic::WebMgr* web = nullptr;
};

TEST_F(WebMgrTest, TheStatusDecidesAndOnlyErrorsAreLogged) {
    struct Case {
        std::string path;
        bool success;
        std::string logged;  // empty: nothing logged
    };
    // 200 is the success status here. 201 and 204 fail without a log line, while 404 and 500 fail
    // with one.
    const std::vector<Case> cases = {
        {"/text", true, ""},
        {"/created", false, ""},
        {"/empty", false, ""},
        {"/missing", false, "WebRequest 出错 : HTTP 404 Not Found"},
        {"/broken", false, "WebRequest 出错 : HTTP 500 Internal Server Error"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The capture belongs to the fixture, so lines of the previous case must go.
        errors.lines.clear();
        Result r;
        web->SendWebGet(server.Url(c.path), Record(r));
        // Busy from the moment of the call, before a frame has run.
        EXPECT_TRUE(web->isStart());
        StepUntil([&] { return r.calls > 0; });
        EXPECT_EQ(r.calls, 1);
        EXPECT_EQ(r.success, c.success);
        EXPECT_FALSE(r.startedInside) << "idle again before the callback runs";
        EXPECT_EQ(r.progressInside, 0.0f);
        if (c.logged.empty()) {
            EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
        } else {
            ASSERT_EQ(errors.lines.size(), 1u);
            EXPECT_EQ(errors.lines[0], c.logged);
        }
    }
}

TEST_F(WebMgrTest, OneRequestAtATime) {
    Result first, second, empty;
    web->SendWebGet(server.Url("/text"), Record(first));
    // Sent while the first is in flight, so it is dropped and not queued.
    web->SendWebGet(server.Url("/text?again"), Record(second));
    web->SendWebGet("", Record(empty));
    StepUntil([&] { return first.calls > 0; });
    // Extra frames after the first answer, in which a queued request would show itself.
    for (int i = 0; i < 5; ++i) rt.Step(0.016f);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.text, "hello");
    EXPECT_EQ(second.calls, 0) << "the second call is never sent and never answered";
    EXPECT_EQ(empty.calls, 0);
    EXPECT_EQ(server.Paths(), std::vector<std::string>{"/text"});

    // A callback may send the next request itself.
    Result chained;
    // This works because the manager is idle again before it calls back.
    web->SendWebGet(server.Url("/text"), [&](bool, const std::shared_ptr<tw::DownloadHandler>&) {
        web->SendWebGet(server.Url("/echo"), Record(chained));
    });
    StepUntil([&] { return chained.calls > 0; });
    EXPECT_TRUE(chained.success);
    EXPECT_EQ(chained.text, "GET|0||");
}

TEST_F(WebMgrTest, ACallbackThatThrowsStillEndsItsRequest) {
    web->SendWebGet(server.Url("/text"), [](bool, const std::shared_ptr<tw::DownloadHandler>&) {
        throw std::runtime_error("the script's callback failed");
    });
    // No Result here, so the end of the request is seen by isStart.
    StepUntil([&] { return !web->isStart(); });
    rt.Step(0.016f);
    Result next;
    web->SendWebGet(server.Url("/text"), Record(next));
    StepUntil([&] { return next.calls > 0; });
    EXPECT_TRUE(next.success) << "the manager takes the next request";
}

TEST_F(WebMgrTest, ASilentServerFailsAfterTheTimeOut) {
    EXPECT_EQ(web->timeOut(), 40.0f);
    // Shortens the default of 40 seconds, which is longer than StepUntil waits.
    web->setTimeOut(0.3f);
    Result r;
    auto start = std::chrono::steady_clock::now();
    web->SendWebGet(server.Url("/silent"), Record(r));
    StepUntil([&] { return r.calls > 0; });
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(r.success);
    // Measured in real time, with a little room below 0.3 for the timers' rounding.
    EXPECT_GE(seconds, 0.25);
    ASSERT_EQ(errors.lines.size(), 1u);
    // rfind with position 0 finds the text at the very start or not at all.
    EXPECT_EQ(errors.lines[0].rfind("WebRequest 出错 : ", 0), 0u) << errors.lines[0];
    // Matches both Timeout and timeout.
    EXPECT_NE(errors.lines[0].find("imeout"), std::string::npos) << errors.lines[0];
}

TEST_F(WebMgrTest, ProgressIsReportedOnlyWhileInFlight) {
    Result r;
    bool partSeen = false;
    web->SendWebGet(server.Url("/slow"), Record(r));
    EXPECT_EQ(web->GetDownloadProgress(), 0.0f);
    StepUntil([&] {
        // Read before every frame, since a value between 0 and 1 exists only while the body
        // arrives.
        float p = web->GetDownloadProgress();
        partSeen = partSeen || (p > 0.0f && p < 1.0f);
        return r.calls > 0;
    });
    EXPECT_TRUE(r.success);
    EXPECT_TRUE(partSeen) << "a part of the body was reported while it arrived";
    EXPECT_EQ(web->GetDownloadProgress(), 0.0f);
}

TEST_F(WebMgrTest, PostsAndPutsSendTheirBodiesAndHeaders) {
    struct Case {
        std::string name;
        std::function<void(M_Core::CoreWebMgr::WebCallback)> send;
        std::string seen;  // method|has content type|content type|body
    };
    std::string url = server.Url("/echo");
    // The flag 0 or 1 separates a missing content type from an empty one: the puts send none. The
    // body with a zero byte is built with + '\0', because a literal would end there. In the form,
    // the map sorts age before name, and & and the space become %26 and %20.
    const std::vector<Case> cases = {
        {"text post", [&](auto cb) { web->SendWebPost(url, std::string("{\"a\":\"é\"}"), cb); },
         "POST|1|application/json;charset=utf-8|{\"a\":\"é\"}"},
        {"bytes post", [&](auto cb) { web->SendWebPost(url, std::vector<uint8_t>{'x', 0, 'y'}, cb); },
         std::string("POST|1|application/json;charset=utf-8|x") + '\0' + "y"},
        {"form post",
         [&](auto cb) {
             web->SendWebPost(url, std::map<std::string, std::string>{{"name", "a b"}, {"age", "3&4"}}, cb);
         },
         "POST|1|application/x-www-form-urlencoded|age=3%264&name=a%20b"},
        {"bytes put", [&](auto cb) { web->SendWebPut(url, std::vector<uint8_t>{'p', 'u'}, cb); }, "PUT|0||pu"},
        {"text put", [&](auto cb) { web->SendWebPut(url, std::string("text"), cb); }, "PUT|0||text"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Result r;
        c.send(Record(r));
        StepUntil([&] { return r.calls > 0; });
        EXPECT_TRUE(r.success);
        EXPECT_EQ(r.text, c.seen);
    }
}

TEST_F(WebMgrTest, GettersCallTheirActionOnlyOnSuccess) {
    int calls = 0;
    std::string text;
    web->GetWebString(server.Url("/text"), [&](const std::string& t) {
        ++calls;
        text = t;
    });
    // A getter calls nothing on failure, so the wait is for the manager to be idle.
    StepUntil([&] { return !web->isStart(); });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(text, "hello");

    // /missing is a 404 with a body, /empty a 204, and /nowhere falls through to the last line of
    // Route.
    for (std::string path : {"/missing", "/empty", "/nowhere"}) {
        web->GetWebString(server.Url(path), [&](const std::string&) { ++calls; });
        StepUntil([&] { return !web->isStart(); });
    }
    web->GetWebBytes(server.Url("/broken"), [&](const std::vector<uint8_t>&) { ++calls; });
    StepUntil([&] { return !web->isStart(); });
    EXPECT_EQ(calls, 1) << "no action runs for a failed request";

    std::vector<uint8_t> bytes;
    web->GetWebBytes(server.Url("/text"), [&](const std::vector<uint8_t>& b) { bytes = b; });
    StepUntil([&] { return !web->isStart(); });
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
}

TEST_F(WebMgrTest, DecodedKindsOutliveTheirResponse) {
    std::shared_ptr<tw::Texture> texture;
    // The texture is taken out of the callback, after which the response is disposed; it must stay
    // usable on its own.
    web->GetWebTexture(server.Url("/image.png"), [&](const std::shared_ptr<tw::Texture>& t) { texture = t; });
    StepUntil([&] { return !web->isStart(); });
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 1);

    std::shared_ptr<tw::AudioClip> clip;
    web->GetWebAudioClip(server.Url("/clip.wav"), static_cast<int32_t>(tw::AudioType::Wav),
                         [&](const std::shared_ptr<tw::AudioClip>& c) { clip = c; });
    StepUntil([&] { return !web->isStart(); });
    ASSERT_TRUE(clip);
    // 800 samples at 8000 per second are 0.1 seconds.
    EXPECT_FLOAT_EQ(clip->Length(), 0.1f);

    std::shared_ptr<tw::AssetBundle> bundle;
    web->GetWebAssetBundle(server.Url("/notes.bundle"), [&](const std::shared_ptr<tw::AssetBundle>& b) { bundle = b; });
    StepUntil([&] { return !web->isStart(); });
    ASSERT_TRUE(bundle);
    auto* hello = bundle->LoadAsset<tw::TextAsset>("hello");
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->Text(), "hi there");
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();

    // Kept past the callback, the response itself reads as empty.
    std::shared_ptr<tw::DownloadHandler> kept;
    web->SendWebGet(server.Url("/text"), [&](bool, const std::shared_ptr<tw::DownloadHandler>& h) {
        EXPECT_EQ(h->Text(), "hello");
        kept = h;
    });
    StepUntil([&] { return !web->isStart(); });
    ASSERT_TRUE(kept);
    // The shared pointer keeps the handler object, but not its content.
    EXPECT_TRUE(kept->IsDisposed());
    EXPECT_EQ(kept->Text(), "");
}

TEST_F(WebMgrTest, AResponseThatDoesNotDecodeIsAFailure) {
    struct Case {
        std::string name;
        std::function<void(M_Core::CoreWebMgr::WebCallback)> send;
        std::string reason;
    };
    // Every path here is served with 200, so the failure comes from the decoding and not from the
    // status. The expected fragments name the kind or the reason; 23200 exceeds the limit of
    // 16384.
    const std::vector<Case> cases = {
        {"text as image", [&](auto cb) { web->SendWebGetTexture(server.Url("/text"), cb); }, "image of"},
        {"image declaring 23200 x 23200", [&](auto cb) { web->SendWebGetTexture(server.Url("/huge.png"), cb); },
         "beyond the limit of 16384 pixels a side"},
        {"image as clip", [&](auto cb) { web->SendWebGetAudioClip(server.Url("/image.png"), 0, cb); },
         "audio clip of"},
        {"WAV as MP3",
         [&](auto cb) { web->SendWebGetAudioClip(server.Url("/clip.wav"), static_cast<int32_t>(tw::AudioType::Mp3), cb); },
         "is WAV, not the MP3 asked for"},
        {"text as bundle", [&](auto cb) { web->SendWebGetAssetBundle(server.Url("/text"), cb); }, "bundle of"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.lines.clear();
        Result r;
        c.send(Record(r));
        StepUntil([&] { return r.calls > 0; });
        EXPECT_FALSE(r.success);
        ASSERT_FALSE(errors.lines.empty());
        EXPECT_NE(errors.lines.back().find(c.reason), std::string::npos) << errors.lines.back();
        EXPECT_EQ(errors.lines.back().rfind("WebRequest 出错 : ", 0), 0u);
    }
}

TEST(DownloadHandler, ABundleChecksumOtherThanNoneIsVerified) {
    twtest::ErrorCapture errors;
    // Declared before the server, whose handler refers to it.
    std::string bytes = BundleBytes();
    twtest::LoopbackServer server([&](const HttpRequestSeen&) { return HttpReply{200, "OK", bytes}; });
    uint32_t crc = tw::DownloadHandler::Crc32({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    // kNoChecksum and 0 are accepted, the real checksum matches, and crc ^ 1 differs from it in
    // the lowest bit and must be refused.
    for (uint32_t checksum : {tw::DownloadHandler::kNoChecksum, 0u, crc, crc ^ 1u}) {
        SCOPED_TRACE(checksum);
        // No manager and no frames here: the test polls the request itself and hands it to the
        // handler when it is finished.
        auto request = tw::WebRequest::Get(server.Url("/b"));
        request->Send();
        while (!request->Poll()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        auto handler =
            tw::DownloadHandler::Make(request, tw::DownloadKind::AssetBundle, tw::AudioType::Unknown, checksum);
        bool wanted = checksum != (crc ^ 1u);
        EXPECT_EQ(handler->Decode(), wanted) << handler->Error();
        // A refused bundle yields no object either, not just an error.
        EXPECT_EQ(static_cast<bool>(handler->GetAssetBundle()), wanted);
        if (!wanted) {
            EXPECT_NE(handler->Error().find("damaged"), std::string::npos) << handler->Error();
        }
    }
}

}  // namespace
