// The one way a service fails: an exception carrying the German message.
#include "services/base/errors.h"

namespace svc {

void fail(std::string_view message) { throw FatalError(message); }

}  // namespace svc
