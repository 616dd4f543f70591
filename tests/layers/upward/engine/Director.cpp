// A core file that reaches up into a module.
#include "engine/focus/FocusRing.h"
