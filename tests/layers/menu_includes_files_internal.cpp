// Must not compile: a file of the menu that reaches past system.h into the
// file service's inner header.
#include "services/system/files_internal.h"
