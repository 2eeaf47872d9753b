#include "handover/handover.h"

#include "services/system.h"

namespace handover {

void parse_command_tail(State&) {}
bool test_hand_over_file(const State&) { return false; }
void read_hand_over_state(State&) {}
void write_hand_over_state(const State&) {}

}  // namespace handover
