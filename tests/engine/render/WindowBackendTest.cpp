// The window's backend chosen at start: the null one of headless runs, the SDL one, and the
// fallback from SDL to null when no display can open; each choice logged once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/render/Window.h"

namespace {

// SDL refuses a video driver it doesn't know, as on a machine with no display.
class WindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "tw-no-such-driver", 1);
        _listener = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) { lines.push_back(m.text); });
    }
    void TearDown() override {
        tw::EngineLog::Unsubscribe(_listener);
        unsetenv("SDL_VIDEODRIVER");
    }

    std::vector<std::string> lines;

private:
    int _listener = 0;
};

TEST_F(WindowBackendTest, EachRequestGetsItsBackendOrTheReason) {
    struct Case {
        tw::WindowBackend asked;
        const char* backend;  // null: no window
        const char* logged;   // the start of the one line logged; null: none
    } cases[] = {
        {tw::WindowBackend::Null, "null", "Window: null"},
        {tw::WindowBackend::Auto, "null", "Window: null (sdl: SDL video: "},
        {tw::WindowBackend::Sdl, nullptr, nullptr},
        // Drawn by the software renderer: no video driver needed.
        {tw::WindowBackend::Offscreen, "offscreen", "Window: offscreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tw::WindowBackendName(c.asked));
        lines.clear();
        auto window = tw::OpenWindow(c.asked, "test");
        if (c.backend) {
            ASSERT_TRUE(window) << window.Message();
            EXPECT_STREQ((*window)->BackendName(), c.backend);
        } else {
            EXPECT_EQ(window.Code(), tw::RenderCode::NoDisplay);
            EXPECT_NE(window.Message().find("SDL video"), std::string::npos) << window.Message();
        }
        if (c.logged) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].rfind(c.logged, 0), 0u) << lines[0];
        } else {
            EXPECT_TRUE(lines.empty()) << lines.front();
        }
    }
}

TEST_F(WindowBackendTest, TheNullWindowDrawsFramesAndKeepsNoPixels) {
    tw::Runtime rt;
    auto window = tw::OpenWindow(tw::WindowBackend::Null, "test").Take();
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(window->PollEvents(rt));
        window->Draw(rt);
    }
    EXPECT_EQ(window->FramesDrawn(), 3);
    auto saved = window->SaveScreenshot("never.bmp");
    EXPECT_EQ(saved.Code(), tw::RenderCode::NoPixels);
    EXPECT_NE(saved.Message().find("null window"), std::string::npos) << saved.Message();
}

}  // namespace
