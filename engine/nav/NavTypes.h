#pragma once
// The navigation module's component types, for scene and template files.
namespace tw {
void RegisterNavTypes();
}
