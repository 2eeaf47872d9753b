// The running step, as the programs tell it, passed on to the host.
#include "hosts/interface/host.h"
#include "services/system.h"

namespace svc {

void tell_step(const StepView& step) { host::current().tell_step(step); }

}  // namespace svc
