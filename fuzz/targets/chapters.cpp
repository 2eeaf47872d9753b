// Chapter and help loading: the input is the country's chapter files and the
// help file, loaded as the viewer loads them, with one chapter available (the
// viewer then adds its Enter line) and with two. A broken file may end in a
// fatal error; nothing else may happen.
#include <memory>

#include "fuzz/targets/fuzz_support.h"
#include "services/system.h"
#include "viewer/viewer.h"

namespace {

void load(viewer::Viewer& v, float available) {
  v.chapter_line_count = 0;
  v.help_line_count = 0;
  v.state.progress[1] = available;
  for (void (*step)(viewer::Viewer&) : {viewer::load_chapters, viewer::load_help}) {
    try {
      step(v);
    } catch (const svc::FatalError&) {
    }
    svc::close_all_files();
  }
  fuzz::require(v.chapter_line_count <= viewer::max_lines && v.help_line_count <= viewer::max_lines,
                "more lines than the tables hold");
  // The label row and the printout take each label; one too long fails.
  for (int i = 1; i <= v.chapter_line_count; ++i) {
    try {
      viewer::label_row_text(v.chapter_lines[static_cast<std::size_t>(i)].label);
    } catch (const svc::FatalError&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::unique_ptr<viewer::Viewer> v = [] {
    auto made = std::make_unique<viewer::Viewer>();
    made->state.install_path = fuzz::scratch_dos_folder();
    made->state.country_code = "EST";
    made->country_number = 1;
    return made;
  }();
  for (const char* name : {"EST1.TXT", "EST2.TXT", "Hilfe.hlf"})
    fuzz::write_file(fuzz::scratch_folder() / name, fuzz::bytes_of(data, size));
  load(*v, 1);
  load(*v, 2);
  return 0;
}
