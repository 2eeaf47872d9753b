// The executable of the menu, the viewer and the game; which one
// starts depends on the name it is started under.
#include "launcher/own_programs.h"
#include "services/runtime/run_main.h"

int main(int argc, char** argv) { return svc::run_programs(launcher::own_programs(), argc, argv); }
