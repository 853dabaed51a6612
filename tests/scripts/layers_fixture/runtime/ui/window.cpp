#include "core/string.h"
#include "platform/locks.h"
#include "ui/window.h"
