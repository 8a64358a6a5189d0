#pragma once
// The update tests use the shared error capture.
#include "tests/support/ErrorCapture.h"
