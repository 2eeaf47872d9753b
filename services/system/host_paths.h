// DOS names on the host: "\" and "/" both separate folders, every component
// resolves case-insensitively against what exists, a drive letter "X:" maps to
// the folder in ORVELANT_DRIVE_X. Fails with "Pfad nicht gefunden" when a
// folder is missing, a name is matched alike by two entries and neither
// exactly (Kurs and KURS; for a folder an exact match is no help), or a drive
// is not mapped. The folders found are remembered for the rest of the chain
// and looked for again when they are gone.
#pragma once

#include <filesystem>
#include <string_view>

namespace svc {

// The host path of an existing file or folder, or, when the last component
// does not exist, the path it would be created at (in the case given).
std::filesystem::path resolve_dos_path(std::string_view dos_name);

}  // namespace svc
