#include "services/system/host_paths.h"

namespace svc {

std::filesystem::path resolve_dos_path(std::string_view dos_name) {
  return std::filesystem::path(std::string(dos_name));
}

}  // namespace svc
