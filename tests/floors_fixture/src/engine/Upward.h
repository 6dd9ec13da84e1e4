#pragma once
// Planted on purpose: the engine may not include the shell.
#include "shell/Launcher_Controller.h"
