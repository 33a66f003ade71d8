#include "support/full_file_system.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "support/save_targets.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace full_file_system {
namespace {

// Mounts the tmpfs on $1, with a copy of what $1 held, and fills it but for $3 bytes (all of
// it free when $3 is larger), writes the shell's process id to $2.pid (for
// fill_small_folder()), runs the rest of the arguments, and lists $1 into $2 before the
// namespace, and the tmpfs with it, goes; with $4, also copies what $1 then holds, the filler
// left out, to the folder $4. Status 97 when the tmpfs cannot be mounted.
constexpr const char* kScript =
    "seed=\"$2.seed\"; mkdir \"$seed\" && cp -a \"$1/.\" \"$seed/\" || exit 97\n"
    "mount -t tmpfs -o size=64k,mode=0755 harbrix-full \"$1\" || exit 97\n"
    "cp -a \"$seed/.\" \"$1/\" && rm -rf \"$seed\" || exit 97\n"
    "cat /dev/zero > \"$1/filler\" 2>/dev/null\n"
    "[ \"$3\" = 0 ] || truncate -s \"-$3\" \"$1/filler\" || exit 97\n"
    "echo $$ > \"$2.pid\" || exit 97\n"
    "folder=$1; listing=$2; after=$4; shift 4\n"
    "\"$@\"; status=$?\n"
    "ls -A \"$folder\" > \"$listing\"\n"
    "if [ -n \"$after\" ]; then mkdir \"$after\" && cp -a \"$folder/.\" \"$after/\" && rm -f \"$after/filler\"; fi\n"
    "exit $status\n";

// The tmpfs run of run_harbrix_with_full_folder(), with what the folder held at its end copied
// to `after` when that is not empty.
std::variant<FullFolderRun, std::string> run_on_small_tmpfs(
    const std::filesystem::path& folder, const std::vector<std::string>& args, const RunOptions& options,
    const std::vector<std::pair<std::string, std::string>>& harbrix_env, std::uintmax_t left_free,
    const std::filesystem::path& after) {
    const std::filesystem::path listing = folder.parent_path() / (folder.filename().string() + ".listing");
    std::vector<std::string> all{"--mount", "--propagation", "private", "/bin/sh", "-c", kScript, "sh",
                                 folder.string(), listing.string(), std::to_string(left_free), after.string(),
                                 "/usr/bin/env"};
    for (const auto& [name, value] : harbrix_env) all.push_back(name + "=" + value);
    all.push_back(harbrix_binary());
    all.insert(all.end(), args.begin(), args.end());
    FullFolderRun full{run_program("/usr/bin/unshare", all, options), {}};
    std::error_code ignored;
    std::filesystem::remove(listing.string() + ".pid", ignored);
    if (!std::filesystem::exists(listing)) {
        return "no private mount namespace with a tmpfs can be made here: " + full.run.err;
    }
    std::istringstream names(read_file(listing));
    for (std::string name; std::getline(names, name);) full.names.push_back(name);
    std::sort(full.names.begin(), full.names.end());
    std::filesystem::remove(listing);
    return full;
}

}  // namespace
}  // namespace full_file_system

std::variant<FullFolderRun, std::string> run_harbrix_with_full_folder(
    const std::filesystem::path& folder, const std::vector<std::string>& args, const RunOptions& options,
    const std::vector<std::pair<std::string, std::string>>& harbrix_env, std::uintmax_t left_free) {
    return full_file_system::run_on_small_tmpfs(folder, args, options, harbrix_env, left_free, {});
}

std::variant<SmallFolderRun, std::string> run_harbrix_in_small_folder(
    const std::filesystem::path& folder, const std::vector<std::string>& args, const RunOptions& options,
    const std::vector<std::pair<std::string, std::string>>& harbrix_env, std::uintmax_t left_free) {
    const std::filesystem::path after = folder.parent_path() / (folder.filename().string() + ".after");
    auto ran = full_file_system::run_on_small_tmpfs(folder, args, options, harbrix_env, left_free, after);
    if (auto* reason = std::get_if<std::string>(&ran)) return std::move(*reason);
    if (!std::filesystem::is_directory(after)) {
        return "what the small file system held could not be copied out: " + std::get<FullFolderRun>(ran).run.err;
    }
    return SmallFolderRun{std::move(std::get<FullFolderRun>(ran).run), after};
}

bool fill_small_folder(const std::filesystem::path& folder) {
    const std::string pid = read_file(folder.parent_path() / (folder.filename().string() + ".listing.pid"));
    const std::string number = pid.substr(0, pid.find('\n'));
    if (number.empty()) return false;
    // The run's own view of the folder: its tmpfs is mounted in the run's namespace alone.
    const std::string filler = "/proc/" + number + "/root" + (folder / kFullFolderFiller).string();
    const int fd = ::open(filler.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return false;
    const std::string zeros(4096, '\0');
    ssize_t written = 0;
    do {
        written = ::write(fd, zeros.data(), zeros.size());
    } while (written > 0 || (written < 0 && errno == EINTR));
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

std::optional<std::string> set_inode_flag(const std::filesystem::path& path, int flag, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return path.string() + " could not be opened: " + std::strerror(errno);
    int flags = 0;
    int done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags);
    if (done == 0) {
        flags = on ? (flags | flag) : (flags & ~flag);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    const int error = errno;
    ::close(fd);
    if (done == 0) return std::nullopt;
    return "this file system or user cannot mark " + path.string() + " so: " + std::strerror(error);
}

namespace full_file_system {
namespace {

// Marks the folder immutable (or takes the mark away), as `chattr +i` does; why not, when not.
std::optional<std::string> set_immutable(const std::filesystem::path& folder, bool on) {
    return set_inode_flag(folder, FS_IMMUTABLE_FL, on);
}

std::vector<std::string> sorted_names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace
}  // namespace full_file_system

const std::vector<std::pair<CredentialFolder, const char*>>& credential_folder_kinds() {
    static const std::vector<std::pair<CredentialFolder, const char*>> kinds = {
        {CredentialFolder::Full, "a full file system"},
        {CredentialFolder::FullWithNoRoomAhead, "a full file system that reserves no room ahead"},
        {CredentialFolder::OneBlockFree, "a file system with one block free"},
        {CredentialFolder::QuotaAtClose, "a share that tells a full quota only at the close"},
        {CredentialFolder::TakesNoNewFiles, "a folder that takes no new file"},
        {CredentialFolder::KeepsNoPrivateAccess, "a file system that keeps no private access"},
        {CredentialFolder::NotMakeable, "a folder that cannot be made"},
    };
    return kinds;
}

std::variant<CredentialFolderRun, std::string> run_harbrix_with_credential_folder(
    CredentialFolder kind, const std::filesystem::path& config, const std::vector<std::string>& args,
    RunOptions options) {
    using namespace full_file_system;
    if (!std::filesystem::exists(config)) {
        std::filesystem::create_directory(config);
        std::filesystem::permissions(config, std::filesystem::perms::owner_all);
    }
    options.config_home = config.string();
    switch (kind) {
        case CredentialFolder::Full:
        case CredentialFolder::FullWithNoRoomAhead:
        case CredentialFolder::OneBlockFree: {
            const auto env = kind == CredentialFolder::FullWithNoRoomAhead
                                 ? save_seams_environment({SaveSeam::NoFallocate})
                                 : decltype(options.env){};
            auto full = run_harbrix_with_full_folder(config, args, options, env,
                                                     kind == CredentialFolder::OneBlockFree ? 4096 : 0);
            if (auto* reason = std::get_if<std::string>(&full)) return std::move(*reason);
            auto& ran = std::get<FullFolderRun>(full);
            return CredentialFolderRun{std::move(ran.run), std::move(ran.names)};
        }
        case CredentialFolder::TakesNoNewFiles: {
            if (auto reason = set_immutable(config, true)) return std::move(*reason);
            RunResult run = run_harbrix(args, options);
            set_immutable(config, false);
            return CredentialFolderRun{std::move(run), sorted_names(config)};
        }
        case CredentialFolder::QuotaAtClose:
        case CredentialFolder::KeepsNoPrivateAccess: {
            const auto seams = save_seams_environment(kind == CredentialFolder::QuotaAtClose
                                                          ? std::vector{SaveSeam::NoFallocate, SaveSeam::QuotaAtClose}
                                                          : std::vector{SaveSeam::NoPrivateModes});
            options.env.insert(options.env.end(), seams.begin(), seams.end());
            RunResult run = run_harbrix(args, options);
            return CredentialFolderRun{std::move(run), sorted_names(config)};
        }
        case CredentialFolder::NotMakeable: {
            const auto file = config.parent_path() / (config.filename().string() + ".file");
            write_file(file, "");
            options.config_home = (file / "harbrix").string();
            RunResult run = run_harbrix(args, options);
            std::filesystem::remove(file);
            return CredentialFolderRun{std::move(run), {}};
        }
    }
    return std::string("no such kind of folder");
}

}  // namespace harbrix::testing
