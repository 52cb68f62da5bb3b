#pragma once
// SIGTERM and SIGINT (the session ending, Ctrl+C in a terminal) ask the app to stop instead
// of killing it at once, so that it can keep the child's work and close its stores first.
// The loops ask stopRequested() between steps and leave the way a closed window does.

namespace pintalo::stopsignals {

// Installs the handlers once; later calls do nothing.
void install();
// Whether a stop has been asked for since the start, and by which signal (0: none).
bool stopRequested();
int signalNumber();
// For tests: as if the signal had come.
void requestForTest(int signal);

}  // namespace pintalo::stopsignals
