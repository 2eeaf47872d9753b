// The reset of the services' program state between two programs.
#include "services/runtime/service_reset.h"

#include "hosts/interface/program_state.h"
#include "services/screen/display.h"
#include "services/system.h"
#include "services/system/reset_parts.h"

namespace svc {

void reset_services() {
  drop_open_files();
  reset_detail::forget_swept_folders();
  set_skip_on_error(false);
  reset_detail::reset_random();
  reset_detail::reset_speaker_settings();
  set_printout_folder("");
  reset_display();
}

}  // namespace svc
