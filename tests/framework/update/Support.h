#pragma once
// Captures the error lines written while it lives.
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
    std::vector<std::string> lines;

private:
    int _id;
};

}  // namespace twtest
