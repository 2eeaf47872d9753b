// The viewer runs straight through: start-up, layout, loading, browsing.
#include <memory>

#include "viewer/viewer.h"

namespace viewer {

void run_viewer() {
  // The two text tables are too big for the stack.
  auto v = std::make_unique<Viewer>();
  if (!start_up(*v)) return;
  draw_layout(*v);
  load_chapters(*v);
  load_help(*v);
  browse(*v);
}

}  // namespace viewer
