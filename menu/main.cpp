/*
 * Runs menu::run_menu through svc::run_main under the name LUMARO.
 */
#include "menu/menu.h"
#include "services/system.h"

int main(int argc, char** argv) { return svc::run_main({"LUMARO"}, argc, argv, menu::run_menu); }
