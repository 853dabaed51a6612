#pragma once

#include "quillon/abi.h"
