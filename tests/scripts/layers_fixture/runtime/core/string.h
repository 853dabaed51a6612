// Downward: core over platform and the SDK.
#pragma once

#include "platform/locks.h"
#include "quillon/abi.h"
#include "core/string.h"
