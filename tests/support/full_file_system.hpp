#pragma once
// A run of harbrix whose folder is a full file system: a small tmpfs, filled to its last byte,
// mounted on a folder of the test's in a private mount namespace of the run's own (as
// `unshare --mount` gives), so that neither the mount nor a fault reaches the machine. The
// tmpfs and what it holds go with the namespace when the run ends.

#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {

struct FullFolderRun {
    RunResult run;
    // What the full folder held once the run ended (the filler that fills it included), sorted.
    std::vector<std::string> names;
};

// The name of the file that fills the folder.
inline constexpr const char* kFullFolderFiller = "filler";

// Runs harbrix with `args` (as run_program runs it, with `options`, and with `harbrix_env` for
// harbrix alone, such as save_seam_environment()) while `folder`, an empty folder, is a full
// file system; or why the machine cannot give one (no right to make a mount namespace or to
// mount there), for the test to skip with.
std::variant<FullFolderRun, std::string> run_harbrix_with_full_folder(
    const std::filesystem::path& folder, const std::vector<std::string>& args, const RunOptions& options = {},
    const std::vector<std::pair<std::string, std::string>>& harbrix_env = {});

}  // namespace harbrix::testing
