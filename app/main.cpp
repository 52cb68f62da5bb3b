// pintalo: the app in a window, or headless under a driver script (see --help).

#include "app/driver/Program.h"
#include "app/driver/ShellApp.h"

int main(int argc, char** argv) { return pintalo::runProgram(argc, argv, pintalo::shellAppFactory()); }
