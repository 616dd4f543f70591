// A node that fetches its engine and a service instead of asking its host.
#include "engine/Engine.h"
#include "engine/Scheduler.h"
