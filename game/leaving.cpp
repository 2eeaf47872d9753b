// Back to the menu program. COMMON.TMP was written only where a round was
// won; every other way back leaves it as it was read.
#include "game/game.h"
#include "services/system.h"

namespace tombel {

Step leave_to_menu(Game& g) { svc::run_program(g.state.install_path + "LUMARO.EXE"); }

}  // namespace tombel
