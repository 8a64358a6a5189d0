// Scene and template files from outside through the scene-file builder, with every engine and
// framework component type registered: malformed JSON, deep nesting, wrong types, unknown keys,
// dangling references. Each must end in a ContentError, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/SceneFile.h"
#include "engine/platform/JsonParse.h"
#include "engine/platform/Log.h"
#include "engine/core/ModuleRegistry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::EngineLog::SetEcho(false);
    tw::ModuleRegistry::Instance().RegisterKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        tw::SceneFile::LoadScene(text, "fuzz.json");
    } catch (const tw::ContentError&) {
    }
    // The same text as a template, parsed once more only when it is JSON at all.
    tw::Json json;
    if (!tw::ParseJson(text, json, {tw::kMaxJsonDepth, tw::kMaxJsonObjectKeys})) return 0;
    try {
        tw::SceneFile::LoadObject(json, "fuzz.prefab");
    } catch (const tw::ContentError&) {
    }
    return 0;
}
