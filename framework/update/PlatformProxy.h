#pragma once
// Platform proxies: components kept as the place for per-platform glue. They do nothing yet;
// their first-frame and every-frame hooks are empty.
#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace AppScripts {

class PlatformProxy : public tw::Behaviour {
public:
    TW_TYPE_NAME("AppScripts.PlatformProxy")

protected:
    void OnStart() override;
    void OnUpdate() override;
};

class AndroidPlatformProxy : public tw::Behaviour {
public:
    TW_TYPE_NAME("AppScripts.AndroidPlatformProxy")

protected:
    void OnStart() override;
    void OnUpdate() override;
};

class IosPlatformProxy : public tw::Behaviour {
public:
    TW_TYPE_NAME("AppScripts.IosPlatformProxy")

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace AppScripts
