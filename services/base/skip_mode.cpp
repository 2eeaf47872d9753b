// The skip-on-error mode: a flag of the services that statement() consults.
// A program switches it on once (the viewer when it first prints) and never
// off again, but the setter takes both values so tests can restore it.
#include "services/base/errors.h"

namespace svc {
namespace {
bool skipping = false;
}

void set_skip_on_error(bool on) { skipping = on; }
bool skip_on_error() { return skipping; }

}  // namespace svc
