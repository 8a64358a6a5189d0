// The package's own records from outside, through their readers: package.json (the player's
// package settings), app.txt (the application data) and manifest.json (the bundle manifest).
// Wrong types and shapes are reported, never thrown.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/Log.h"
#include "framework/update/AppSolidData.h"
#include "framework/net/PackageServer.h"
#include "framework/update/records/AssetManifest.h"
#include "player/Package.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tw::EngineLog::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    tw::player::PackageInfo info;
    std::string error;
    tw::player::ReadPackageJson(text, "package.json", info, error);
    M_Core::AppSolidData::Read(text);
    M_Core::AssetManifest::Read(text);
    M_Core::PackageServer::FromPackageJson(text, error);
    return 0;
}
