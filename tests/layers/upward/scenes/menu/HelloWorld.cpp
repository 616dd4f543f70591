// A screen that names another screen, the shell and an engine header behind the public ones,
// beside one include that is fine.
#include "shell/AppDelegate.h"
#include "app/GameLayer.h"
#include "engine/focus/FocusGroup.h"
#include "scenes/menu/Level_Screen.h"
