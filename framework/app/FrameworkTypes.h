#pragma once
// Registers every framework component type with the reflection table, so scene and template
// files can author them. Idempotent.
void RegisterFrameworkTypes();
