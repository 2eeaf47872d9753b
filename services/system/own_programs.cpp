/*
 * Keeps the table of switchable programs for the whole process; the path lookup narrows by file
 * name first, then lets the file system decide whether the file is the running executable.
 */
#include "services/system/own_programs.h"

#include <system_error>
#include <vector>

#include "services/system/files_internal.h"

namespace svc {
namespace {

std::span<const Program>& stored_programs() {
  // Only a view: the array given must outlive every lookup and returned pointer.
  static std::span<const Program> programs;
  return programs;
}

}  // namespace

void set_own_programs(std::span<const Program> programs) { stored_programs() = programs; }

const Program* own_program_named(std::string_view file_name) {
  file_name = files::without_exe(file_name);
  for (const Program& program : stored_programs())
    if (files::same_dos_name(file_name, program.file_name)) return &program;
  return nullptr;
}

const Program* own_program_at(const std::filesystem::path& executable) {
  const Program* program = own_program_named(executable.filename().string());
  if (!program) return nullptr;
  std::error_code error;
  return std::filesystem::equivalent(executable, "/proc/self/exe", error) ? program : nullptr;
}

}  // namespace svc
