#pragma once
// Collects the error lines written to the engine log while it lives, and keeps them off stderr.
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace twtest {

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
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;
    std::vector<std::string> lines;

private:
    int _id;
};

}  // namespace twtest
