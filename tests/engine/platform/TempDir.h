#pragma once
// The platform tests use the shared temporary folder.
#include "tests/support/TempDir.h"
