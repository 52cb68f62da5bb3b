/*
 * Turns SIGTERM and SIGINT into a stored number that callers poll; the handler only writes it.
 */
#include "platform/backend/StopSignals.h"

#include <csignal>

namespace pintalo::stopsignals {
namespace {

// A signal handler may write this type while the interrupted code reads it; a later signal
// overwrites the number.
volatile std::sig_atomic_t received = 0;

extern "C" void onStopSignal(int signal) { received = signal; }

}  // namespace

void install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool stopRequested() { return received != 0; }
int signalNumber() { return received; }
void requestForTest(int signal) { received = signal; }

}  // namespace pintalo::stopsignals
