// The running step, as the programs tell it, passed on to the host.
#include "services/system/step.h"

#include "hosts/interface/host.h"
#include "services/system.h"

namespace svc {
namespace {

// Whether the host holds a step of the running program.
bool step_standing = false;

}  // namespace

void tell_step(const StepView& step) {
  // The host first: one that cannot be made (a script it cannot read) has
  // no step to forget at the end.
  host::current().tell_step(step);
  step_standing = !step.name.empty();
}

void forget_told_step() {
  if (!step_standing) return;
  step_standing = false;
  host::current().tell_step({});
}

}  // namespace svc
