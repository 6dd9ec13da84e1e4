#include "app/QuitOnSignal.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t gReceived = 0;
int gNothing = -1;  // /dev/null, opened before any signal can come

void onSignal(int) {
    gReceived = 1;
    // A read of the script that is under way fails with EINTR; one that is about to start
    // finds the end of the input.
    if (gNothing >= 0) dup2(gNothing, STDIN_FILENO);
}

}  // namespace

void catchQuitSignals() {
    gNothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // No SA_RESTART, so that a blocked read returns.
    sa.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

void quitOnSignal(eng::Platform& platform) {
    platform.stage().onTick.add([&platform] {
        if (gReceived) platform.quit();
    });
}
