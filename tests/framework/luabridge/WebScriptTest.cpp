// The web request manager from scripts: reached through CS2Lua, a text and a decoded bundle
// handed to script functions, a failure that calls nothing, the raw (success, response) form.
#include <gtest/gtest.h>

#include "LuaBridgeFixture.h"
#include "tests/support/LoopbackServer.h"

namespace twtest {
namespace {

class WebScriptTest : public LuaBridgeTest {
protected:
    void SetUp() override { Boot(); }
    // The reply depends only on the path. "/form" sends the request body back, so a test can see
    // exactly what was posted, and unknown paths give a 404.
    LoopbackServer server{[](const HttpRequestSeen& r) -> HttpReply {
        if (r.path == "/hello") return {200, "OK", "hello from the server"};
        if (r.path == "/form") return {200, "OK", r.body};
        return {404, "Not Found", ""};
    }};
};

TEST_F(WebScriptTest, ScriptsGetTextAndSeeFailuresAsFalse) {
    // The server's address is known only at run time, so it is pasted into the script. Both names
    // are globals, which later chunks use again.
    Run("web = M_Logic.CS2Lua.GetWebManager() base = '" + server.Url("") + "'");
    Run(R"(
        assert(web:IsA(M_Logic.WebMgr) and web:IsA(M_Core.CoreWebMgr))
        assert(web.timeOut == 40)
        web:GetWebString(base .. '/hello', function(text) got = text end)
        assert(web.isStart)
    )");
    // The answer arrives while the loop is stepped, not inside GetWebString.
    ASSERT_TRUE(StepUntil([&] { return Eval<bool>("got ~= nil"); }));
    EXPECT_EQ(Eval<std::string>("got"), "hello from the server");

    RunLogging(R"(
        web:GetWebString(base .. '/nothing', function() called = true end)
    )");
    // A failed request calls no function, so the end of the request has to be seen through
    // isStart.
    ASSERT_TRUE(StepUntil([&] { return !Eval<bool>("web.isStart"); }));
    EXPECT_FALSE(Eval<bool>("called == true"));
    EXPECT_EQ(log.Count("WebRequest 出错 : HTTP 404 Not Found"), 1u);

    Run(R"(
        web:SendWebPost(base .. '/form', {b = '2', a = 'x y'}, function(ok, response)
            posted = {ok = ok, text = response.text, kept = response}
        end)
    )");
    ASSERT_TRUE(StepUntil([&] { return Eval<bool>("posted ~= nil"); }));
    EXPECT_TRUE(Eval<bool>("posted.ok"));
    // The fields arrive with a before b, though the script lists b first, and the blank is sent as
    // %20.
    EXPECT_EQ(Eval<std::string>("posted.text"), "a=x%20y&b=2");
    // The response is readable only during the callback: the text copied there survives, while the
    // kept object is disposed and empty afterwards.
    EXPECT_TRUE(Eval<bool>("posted.kept.isDisposed and posted.kept.text == ''"));
}

}  // namespace
}  // namespace twtest
