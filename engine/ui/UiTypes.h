#pragma once
// Registers every UI component type with the reflection table, so scene and template files can
// name them ("type": "Button") and copies can be made. Safe to call any number of times.
namespace tw {
void RegisterUiTypes();
}
