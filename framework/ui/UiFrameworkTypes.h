#pragma once
// Registers the UI framework's component types with the reflection table, so scene and
// template files can author them. Idempotent.
void RegisterUiFrameworkTypes();
