/*
 * Checks URL transfers and web requests end to end against a loopback HTTP server, a temporary
 * directory and a real zip archive. A test starts an operation, steps the runtime frame by frame
 * until the operation is done, then reads its text, status and error. Route decides what the
 * server answers by path, so a test picks a behaviour by picking a URL. The last test does without
 * a runtime and polls the request itself.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/http/UrlTransfer.h"
#include "engine/http/WebRequest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/engine/platform/TempDir.h"

using twtest::HttpReply;
using twtest::HttpRequestSeen;

namespace {

// Steps the runtime until op is done (at most ~10 s of real time); the frames it took.
int StepUntilDone(tw::Runtime& rt, const tw::AsyncOperation& op) {
    int frames = 0;
    // The check comes before the step, so an operation that is already done gives 0 and one that
    // finishes in the first step gives 1. Running out of time is not reported here; the caller's
    // own expectations have to catch it.
    for (auto start = std::chrono::steady_clock::now();
         !op.IsDone() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10); ++frames) {
        rt.Step(0.016f);
        if (!op.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return frames;
}

// A path not listed falls through to a 500, so a mistyped URL in a test shows up as an HTTP error.
// The /silent reply leaves a transfer unfinished, which the dispose and timeout tests depend on.
HttpReply Route(const HttpRequestSeen& r) {
    if (r.path == "/text") return {200, "OK", "hello"};
    if (r.path == "/big") return {200, "OK", std::string(256 * 1024, 'b'), 16 * 1024, 15};
    if (r.path == "/missing") return {404, "Not Found", "no such page"};
    if (r.path == "/empty") return {204, "No Content", ""};
    if (r.path == "/echo") return {200, "OK", r.method + " " + r.body};
    if (r.path == "/silent") return {200, "OK", "", 0, 0, true};
    return {500, "Internal Server Error", ""};
}

class TransferTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the runtime goes first, while the directory and
    // the server its transfers may use still exist.
    twtest::LoopbackServer _server{Route};
    twtest::TempDir _dir;
    tw::Runtime _rt;
};

TEST_F(TransferTest, LocalUrlsAreReadOverAFrame) {
    _dir.Write("pkg/assets/bundles/app.txt", R"({"Name":"hello"})");
    std::string zipPath = _dir / "pkg.zip";
    int err = 0;
    zip_t* z = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    std::string inZip = "in the zip";
    // The final 0 tells libzip not to take ownership of the buffer. It reads the bytes when the
    // archive is closed, so inZip has to stay alive and unchanged until zip_close returns.
    zip_file_add(z, "assets/bundles/app.txt", zip_source_buffer(z, inZip.data(), inZip.size(), 0), 0);
    ASSERT_EQ(zip_close(z), 0);

    struct Case {
        std::string url, text;
    };
    // The same entry is reached by file URL, by plain path, by a jar URL whose archive part is
    // really a directory, and by a jar URL into the zip. The zip's text differs, which proves that
    // it was the source.
    const std::vector<Case> cases = {
        {"file://" + (_dir / "pkg/assets/bundles/app.txt"), R"({"Name":"hello"})"},
        {_dir / "pkg/assets/bundles/app.txt", R"({"Name":"hello"})"},
        {"jar:file://" + (_dir / "pkg") + "!/assets/bundles/app.txt", R"({"Name":"hello"})"},
        {"jar:file://" + zipPath + "!/assets/bundles/app.txt", inZip},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto t = tw::UrlTransfer::Start(c.url);
        EXPECT_FALSE(t->IsDone()) << "done across frames, not in the call";
        EXPECT_EQ(StepUntilDone(_rt, *t), 1);
        EXPECT_EQ(t->Error(), "");
        EXPECT_EQ(t->Text(), c.text);
        EXPECT_EQ(t->Bytes().size(), c.text.size());
        EXPECT_EQ(t->Progress(), 1.0f);
    }

    auto missing = tw::UrlTransfer::Start("jar:file://" + (_dir / "pkg") + "!/assets/bundles/manifest.json");
    StepUntilDone(_rt, *missing);
    EXPECT_NE(missing->Error().find("manifest.json"), std::string::npos) << missing->Error();
    EXPECT_TRUE(missing->Text().empty());
}

TEST_F(TransferTest, HttpTransfersReportProgressAcrossFrames) {
    auto t = tw::UrlTransfer::Start(_server.Url("/big"));
    std::vector<float> seen;
    // The cap of 5000 rounds with a 2 ms sleep allows at least 10 s, so a stalled transfer fails
    // the assertion below instead of hanging the run.
    while (!t->IsDone() && seen.size() < 5000) {
        _rt.Step(0.016f);
        seen.push_back(t->Progress());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(t->IsDone());
    EXPECT_EQ(t->Error(), "");
    EXPECT_EQ(t->Text(), std::string(256 * 1024, 'b'));
    // Equal neighbours count as sorted, so frames without new data are fine; a drop in progress is
    // not.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 1; }))
        << "some frame saw the transfer part way";
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(TransferTest, ErrorsCarryAText) {
    auto missing = tw::UrlTransfer::Start(_server.Url("/missing"));
    StepUntilDone(_rt, *missing);
    EXPECT_EQ(missing->Error(), "HTTP 404 Not Found");
    EXPECT_EQ(missing->ResponseCode(), 404);
    EXPECT_EQ(missing->Text(), "no such page") << "the body is still there";

    // A port nothing listens on: the server's port after the server is gone.
    std::string closedUrl;
    {
        // The inner scope destroys this server before the transfer starts, and closedUrl keeps its
        // port number.
        twtest::LoopbackServer gone{Route};
        closedUrl = gone.Url("/text");
    }
    auto refused = tw::UrlTransfer::Start(closedUrl);
    StepUntilDone(_rt, *refused);
    EXPECT_NE(refused->Error(), "");
    EXPECT_NE(refused->Error().find(closedUrl), std::string::npos) << refused->Error();
    // No response arrived, so there is no status to report; compare the 404 above, which has a
    // status, an error and a body.
    EXPECT_EQ(refused->ResponseCode(), 0);
}

TEST_F(TransferTest, DisposeEndsATransferInFlight) {
    auto t = tw::UrlTransfer::Start(_server.Url("/silent"));
    for (int i = 0; i < 5; ++i) _rt.Step(0.016f);
    EXPECT_FALSE(t->IsDone());
    t->Dispose();
    EXPECT_TRUE(t->IsDone());
    EXPECT_EQ(t->Error(), "aborted");
    // One more frame after the abort checks that stepping still works once the transfer has been
    // disposed.
    _rt.Step(0.016f);
}

TEST_F(TransferTest, WebRequestsSendMethodsHeadersAndBodies) {
    auto post = tw::WebRequest::Post(_server.Url("/echo"), "{\"a\":1}", "application/json;charset=utf-8");
    post->Send();
    StepUntilDone(_rt, *post);
    EXPECT_EQ(post->ResponseCode(), 200);
    EXPECT_EQ(post->Text(), "POST {\"a\":1}");
    auto seen = _server.Last();
    EXPECT_EQ(seen.headers["content-type"], "application/json;charset=utf-8");
    // Absence is tested with count, because operator[] on the map would insert an empty entry.
    EXPECT_EQ(seen.headers.count("expect"), 0u);

    // The explicit length keeps the leading zero byte; without it the string would end there and
    // be empty. The expected reply is 9 bytes: 4 for "PUT " and these 5.
    auto put = tw::WebRequest::Put(_server.Url("/echo"), std::string("\0\x01raw", 5));
    put->Send();
    StepUntilDone(_rt, *put);
    EXPECT_EQ(put->Text(), std::string("PUT \0\x01raw", 9));
    EXPECT_EQ(_server.Last().headers.count("content-type"), 0u) << "no header set for PUT";

    auto form = tw::WebRequest::PostForm(_server.Url("/echo"), {{"name", "Tide well"}, {"note", "a&b=c"}});
    form->Send();
    StepUntilDone(_rt, *form);
    // A space is sent as %20, not as a plus sign, and the & and = inside a value are escaped so
    // that they can't be read as separators.
    EXPECT_EQ(form->Text(), "POST name=Tide%20well&note=a%26b%3Dc");
    EXPECT_EQ(_server.Last().headers["content-type"], "application/x-www-form-urlencoded");

    auto get = tw::WebRequest::Get(_server.Url("/text"));
    get->SetHeader("X-Trace", "7");
    get->Send();
    StepUntilDone(_rt, *get);
    EXPECT_EQ(get->Text(), "hello");
    EXPECT_EQ(get->ResponseHeaders().at("content-length"), "5");
    EXPECT_EQ(_server.Last().headers["x-trace"], "7");
}

TEST_F(TransferTest, WebRequestOutcomes) {
    auto noContent = tw::WebRequest::Get(_server.Url("/empty"));
    noContent->Send();
    StepUntilDone(_rt, *noContent);
    EXPECT_EQ(noContent->ResponseCode(), 204);
    EXPECT_EQ(noContent->Error(), "") << "a 2xx status is no error";

    auto notFound = tw::WebRequest::Get(_server.Url("/missing"));
    notFound->Send();
    StepUntilDone(_rt, *notFound);
    EXPECT_TRUE(notFound->IsHttpError());
    EXPECT_FALSE(notFound->IsNetworkError());

    auto slow = tw::WebRequest::Get(_server.Url("/silent"));
    slow->SetTimeout(0.2);
    auto start = std::chrono::steady_clock::now();
    slow->Send();
    StepUntilDone(_rt, *slow);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(slow->IsNetworkError());
    // Leaving out the first letter lets both "Timeout" and "timeout" match.
    EXPECT_NE(slow->Error().find("imeout"), std::string::npos) << slow->Error();
    EXPECT_GE(took, 0.19);
    // The bound is below the 10 s at which StepUntilDone gives up, so a request that ignored its
    // 0.2 s limit can't pass. The lower bound of 0.19 leaves a little room for timer rounding.
    EXPECT_LT(took, 5.0);

    auto scheme = tw::WebRequest::Get("ftp://127.0.0.1/file");
    scheme->Send();
    StepUntilDone(_rt, *scheme);
    EXPECT_TRUE(scheme->IsNetworkError()) << "only local files and http(s)";
}

TEST(TransferWithoutRuntimeTest, TheCallerPolls) {
    twtest::LoopbackServer server{Route};
    auto req = tw::WebRequest::Get(server.Url("/text"));
    req->Send();
    // Without a runtime nothing else advances the request, so Poll has to be called until it
    // returns true. At 1 ms or more a round, the loop waits at least 5 s before giving up.
    for (int i = 0; i < 5000 && !req->Poll(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(req->IsDone());
    EXPECT_EQ(req->Text(), "hello");
}

}  // namespace
