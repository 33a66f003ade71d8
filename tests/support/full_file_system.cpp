#include "support/full_file_system.hpp"

#include <algorithm>
#include <sstream>

#include "support/test_files.hpp"

namespace harbrix::testing {
namespace full_file_system {
namespace {

// Mounts the tmpfs on $1 and fills it, runs the rest of the arguments, and lists $1 into $2
// before the namespace, and the tmpfs with it, goes. Status 97 when the tmpfs cannot be mounted.
constexpr const char* kScript =
    "mount -t tmpfs -o size=64k,mode=0755 harbrix-full \"$1\" || exit 97\n"
    "cat /dev/zero > \"$1/filler\" 2>/dev/null\n"
    "folder=$1; listing=$2; shift 2\n"
    "\"$@\"; status=$?\n"
    "ls -A \"$folder\" > \"$listing\"\n"
    "exit $status\n";

}  // namespace
}  // namespace full_file_system

std::variant<FullFolderRun, std::string> run_harbrix_with_full_folder(
    const std::filesystem::path& folder, const std::vector<std::string>& args, const RunOptions& options,
    const std::vector<std::pair<std::string, std::string>>& harbrix_env) {
    using namespace full_file_system;
    const std::filesystem::path listing = folder.parent_path() / (folder.filename().string() + ".listing");
    std::vector<std::string> all{"--mount", "--propagation", "private", "/bin/sh", "-c", kScript, "sh",
                                 folder.string(), listing.string(), "/usr/bin/env"};
    for (const auto& [name, value] : harbrix_env) all.push_back(name + "=" + value);
    all.push_back(harbrix_binary());
    all.insert(all.end(), args.begin(), args.end());
    FullFolderRun full{run_program("/usr/bin/unshare", all, options), {}};
    if (!std::filesystem::exists(listing)) {
        return "no private mount namespace with a tmpfs can be made here: " + full.run.err;
    }
    std::istringstream names(read_file(listing));
    for (std::string name; std::getline(names, name);) full.names.push_back(name);
    std::sort(full.names.begin(), full.names.end());
    std::filesystem::remove(listing);
    return full;
}

}  // namespace harbrix::testing
