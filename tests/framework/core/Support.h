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

namespace twtest {

class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("tw-core-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(_path, ec);
    }
    std::string Str() const { return _path.string(); }
    std::string operator/(const std::string& rel) const { return (_path / rel).string(); }
    void Write(const std::string& rel, const std::string& content) const {
        auto file = _path / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    std::string Read(const std::string& rel) const {
        std::ifstream in(_path / rel, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path _path;
};

// Collects the error lines written while it lives.
class ErrorCapture {
public:
    ErrorCapture() {
        tw::EngineLog::SetMainThread();
        tw::EngineLog::SetEcho(false);
        _id = tw::EngineLog::Subscribe([this](const tw::LogMessage& m) {
            if (m.kind == tw::LogKind::Error) lines.push_back(m.text);
        });
    }
    ~ErrorCapture() {
        tw::EngineLog::Unsubscribe(_id);
        tw::EngineLog::SetEcho(true);
    }
    std::vector<std::string> lines;

private:
    int _id;
};

class AppFixture : public ::testing::Test {
protected:
    void TearDown() override { tw::Application::Reset(); }
};

}  // namespace twtest
