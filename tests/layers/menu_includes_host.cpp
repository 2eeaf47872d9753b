// Must not compile: a file of the menu that reaches the host interface
// itself instead of the system services.
#include "hosts/interface/host.h"
