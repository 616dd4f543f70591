// A screen that names another screen and the shell, beside one include that is fine.
#include "app/AppDelegate.h"
#include "app/GameLayer.h"
#include "scenes/menu/Level_Screen.h"
