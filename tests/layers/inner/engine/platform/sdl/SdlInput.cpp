// A backend that calls the dispatcher instead of the input receiver it is handed.
#include "engine/EventDispatcher.h"
