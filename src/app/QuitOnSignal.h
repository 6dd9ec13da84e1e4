#pragma once
#include "engine/Platform.h"

// SIGTERM and SIGINT (a session that ends, Ctrl-C) close the game as its own quit does,
// so that what it has issued is finished before the process ends. A second signal ends it
// at once.

// First thing in main: from here on a signal is only noted, and a script read from
// standard input ends where it is.
void catchQuitSignals();

// The platform's next display tick after a signal asks it to quit.
void quitOnSignal(eng::Platform& platform);
