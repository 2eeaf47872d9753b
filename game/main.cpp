/*
 * Hands run_game to svc::run_main, whose result becomes the process's exit code.
 */
#include "game/tombel.h"
#include "services/system.h"

int main(int argc, char** argv) { return svc::run_main({"TOMBEL"}, argc, argv, tombel::run_game); }
