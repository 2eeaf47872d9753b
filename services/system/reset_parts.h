// The pieces of the reset between two programs (services/runtime) whose
// state only their own service can reach. Not for the programs or hosts.
#pragma once

namespace svc::reset_detail {

void reset_random();
void reset_speaker_settings();
void forget_swept_folders();

}  // namespace svc::reset_detail
