#include "launcher/own_programs.h"

#include <array>

#include "game/tombel.h"
#include "menu/menu.h"
#include "viewer/viewer.h"

namespace launcher {
namespace {

// The menu comes first: it is what a start under any other name runs.
constexpr std::array<svc::Program, 3> programs = {{
    {"lumaro", "LUMARO", menu::run_menu},
    {"pelix", "PELIX", viewer::run_viewer},
    {"tombel", "TOMBEL", tombel::run_game},
}};

}  // namespace

std::span<const svc::Program> own_programs() { return programs; }

}  // namespace launcher
