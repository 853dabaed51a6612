// Above the layers: may include any of them.
#include "ui/window.h"
#include "core/string.h"
