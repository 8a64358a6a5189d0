/*
 * Defines the start and update hooks of three sibling components, each with an empty body.
 */
#include "framework/update/PlatformProxy.h"

namespace AppScripts {

void PlatformProxy::OnStart() {}
void PlatformProxy::OnUpdate() {}

void AndroidPlatformProxy::OnStart() {}
void AndroidPlatformProxy::OnUpdate() {}

void IosPlatformProxy::OnStart() {}
void IosPlatformProxy::OnUpdate() {}

}  // namespace AppScripts
