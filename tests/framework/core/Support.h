#pragma once
// Shared pieces of the core tests: a temporary folder, captured error lines, and a fixture
// that puts the application facts back after each test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "tests/support/ErrorCapture.h"
#include "tests/support/TempDir.h"

namespace twtest {

class AppFixture : public ::testing::Test {
protected:
    void TearDown() override { tw::Application::Reset(); }
};

}  // namespace twtest
