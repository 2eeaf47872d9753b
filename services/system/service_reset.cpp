// The reset of the services' program state between two programs.
#include "services/system/service_reset.h"

#include "services/screen/display.h"
#include "services/system.h"

namespace svc {

void reset_services() {
  reset_detail::drop_open_files();
  reset_detail::forget_swept_folders();
  set_skip_on_error(false);
  reset_detail::reset_random();
  reset_detail::reset_speaker_settings();
  set_printout_folder("");
  reset_display();
}

}  // namespace svc
