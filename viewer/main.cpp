/*
 * Passes the viewer's run function to the shared services' run_main, whose result becomes the exit
 * status.
 */
#include "services/system.h"
#include "viewer/viewer.h"

int main(int argc, char** argv) { return svc::run_main({"PELIX"}, argc, argv, viewer::run_viewer); }
