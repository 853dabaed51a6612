#include "platform/locks.h"
#include <unistd.h>
