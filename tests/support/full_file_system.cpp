/*
 * Runs harbrix against folders that cannot take a file, or barely can, and reports the run
 * together with what the folder held afterwards. A full folder is made by a shell script inside a
 * mount namespace that lasts for one run, while SmallFileSystem keeps a namespace open through a
 * waiting process, so that the test can fill the disk from outside in the middle of a run.
 * run_with_little_room() builds on the latter, and run_harbrix_with_credential_folder() picks
 * between the one-run script, an inode flag, save seams and an impossible path. Where the machine
 * refuses a mount or a flag, the reason comes back as a string instead of a result.
 */
#include "support/full_file_system.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "support/save_targets.hpp"
#include "support/test_files.hpp"
#include "support/tmux_pane.hpp"

namespace harbrix::testing {
namespace full_file_system {
namespace {

// Mounts the tmpfs on $1, with a copy of what $1 held, and fills it but for $3 bytes, runs the
// rest of the arguments, and lists $1 into $2 before the namespace, and the tmpfs with it, goes.
// Status 97 when the tmpfs cannot be mounted.
constexpr const char* kScript =
    "seed=\"$2.seed\"; mkdir \"$seed\" && cp -a \"$1/.\" \"$seed/\" || exit 97\n"
    "mount -t tmpfs -o size=64k,mode=0755 harbrix-full \"$1\" || exit 97\n"
    "cp -a \"$seed/.\" \"$1/\" && rm -rf \"$seed\" || exit 97\n"
    "cat /dev/zero > \"$1/filler\" 2>/dev/null\n"
    "[ \"$3\" = 0 ] || truncate -s \"-$3\" \"$1/filler\" || exit 97\n"
    "folder=$1; listing=$2; shift 3\n"
    "\"$@\"; status=$?\n"
    "ls -A \"$folder\" > \"$listing\"\n"
    "exit $status\n";

}  // namespace
}  // namespace full_file_system

std::variant<FullFolderRun, std::string> run_harbrix_with_full_folder(
    const std::filesystem::path& folder, const std::vector<std::string>& args, const RunOptions& options,
    const std::vector<std::pair<std::string, std::string>>& harbrix_env, std::uintmax_t left_free) {
    using namespace full_file_system;
    // The listing lies beside the folder, not in it, because whatever is written to the tmpfs
    // disappears with the namespace.
    const std::filesystem::path listing = folder.parent_path() / (folder.filename().string() + ".listing");
    // After "sh", which becomes $0, the script sees the folder as $1, the listing as $2 and the
    // free bytes as $3. Its "shift 3" leaves env, the variables, harbrix and its arguments as the
    // command to run, so the variables reach harbrix but not the shell or its mount and copy
    // steps.
    std::vector<std::string> all{"--mount", "--propagation", "private", "/bin/sh", "-c", kScript, "sh",
                                 folder.string(), listing.string(), std::to_string(left_free), "/usr/bin/env"};
    for (const auto& [name, value] : harbrix_env) all.push_back(name + "=" + value);
    all.push_back(harbrix_binary());
    all.insert(all.end(), args.begin(), args.end());
    FullFolderRun full{run_program("/usr/bin/unshare", all, options), {}};
    // The script writes the listing only after harbrix has ended, and each "exit 97" comes before
    // that. A missing listing therefore means that the setup failed, whereas a failing harbrix
    // still leaves one, whatever its status.
    if (!std::filesystem::exists(listing)) {
        return "no private mount namespace with a tmpfs can be made here: " + full.run.err;
    }
    std::istringstream names(read_file(listing));
    for (std::string name; std::getline(names, name);) full.names.push_back(name);
    // The order that ls gives depends on the locale, so the names are sorted again by their bytes.
    std::sort(full.names.begin(), full.names.end());
    std::filesystem::remove(listing);
    return full;
}

namespace full_file_system {
namespace {

// Mounts a tmpfs of $2 bytes on $1, with a copy of what $1 held, writes this process's id to
// $3 and becomes a process that waits to be ended, with the namespace: by the test, or by its
// end (a parent-death signal, which each exec keeps); for ten minutes at the most besides.
constexpr const char* kSmallScript =
    "seed=\"$3.seed\"; mkdir \"$seed\" && cp -a \"$1/.\" \"$seed/\" || exit 97\n"
    "mount -t tmpfs -o size=\"$2\",mode=0755 harbrix-small \"$1\" || exit 97\n"
    "cp -a \"$seed/.\" \"$1/\" && rm -rf \"$seed\" || exit 97\n"
    "echo $$ > \"$3.new\" && mv \"$3.new\" \"$3\" || exit 97\n"
    "exec sleep 600\n";

}  // namespace
}  // namespace full_file_system

// Starts the holder process on another thread, since run_program() returns only when that process
// ends, and then waits until the mount is ready or the holder has given up. Afterwards either pid_
// or refused_ is set, and the other members may be used only when refused() is empty.
SmallFileSystem::SmallFileSystem(std::filesystem::path folder, std::uintmax_t size) : folder_(std::move(folder)) {
    using namespace full_file_system;
    const auto pid_file = scratch_.path() / "pid";
    // Ended with the test, as its servers are, should the test be killed before its end.
    std::vector<std::string> command =
        dying_with_the_test("/usr/bin/unshare", {"--mount", "--propagation", "private", "/bin/sh", "-c", kSmallScript,
                                                 "sh", folder_.string(), std::to_string(size), pid_file.string()});
    holder_ = std::async(std::launch::async, [command = std::move(command)] {
        // The limit is longer than the script's ten-minute sleep, so an idle holder ends by itself
        // before it is timed out.
        return run_program(command.front(), {command.begin() + 1, command.end()}, {.timeout = std::chrono::minutes(11)});
    });
    const auto ended = [&] { return holder_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
    // The holder says it is ready by its pid file, or ends, having failed; its own timeout ends a hang.
    wait_until([&] { return std::filesystem::exists(pid_file) || ended(); }, std::chrono::minutes(11));
    // The script writes the id under another name and renames it, so once this file exists it is
    // complete.
    if (!std::filesystem::exists(pid_file)) {
        // get() leaves holder_ without a state and pid_ is still -1, so the destructor has nothing
        // to kill or wait for.
        refused_ = "no private mount namespace with a tmpfs can be made here: " + holder_.get().err;
        return;
    }
    // The shell wrote its own id and then became sleep through exec, which keeps the id, so this
    // is the process that holds the namespace.
    pid_ = process_id(pid_file);
}

SmallFileSystem::~SmallFileSystem() {
    // The test on pid_ matters: kill() with -1 would signal every process this user may signal.
    // The kill has to come before the wait, which would otherwise last until the sleep ran out.
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    if (holder_.valid()) holder_.wait();
}

RunOptions SmallFileSystem::inside(RunOptions options,
                                   const std::vector<std::pair<std::string, std::string>>& harbrix_env) const {
    // This replaces any launcher the caller had set. The variables follow env, after nsenter has
    // entered the namespace, so they are given to harbrix alone.
    options.launcher = {"/usr/bin/nsenter", "--mount=/proc/" + std::to_string(pid_) + "/ns/mnt", "--", "/usr/bin/env"};
    for (const auto& [name, value] : harbrix_env) options.launcher.push_back(name + "=" + value);
    return options;
}

std::filesystem::path SmallFileSystem::path_of(const std::string& name) const {
    // /proc/<pid>/root shows the file tree as the holder sees it, tmpfs included. The leading
    // slash of folder_ must go, since appending an absolute path would discard the prefix: with
    // pid 4211, /tmp/a and "filler" give /proc/4211/root/tmp/a/filler.
    return std::filesystem::path("/proc/" + std::to_string(pid_) + "/root") / folder_.relative_path() / name;
}

std::optional<std::string> SmallFileSystem::fill(const std::string& name, std::uintmax_t left_free) const {
    const auto path = path_of(name);
    // O_EXCL makes a second fill under the same name fail instead of overwriting the first filler.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return path.string() + " could not be made: " + std::strerror(errno);
    const std::string zeros(65536, '\0');
    off_t size = 0;
    int error = 0;
    for (;;) {
        // A write may take only part of the block when room runs out. The loop counts that part
        // and tries again until nothing more goes in.
        const ssize_t written = ::write(fd, zeros.data(), zeros.size());
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            break;
        }
        size += written;
    }
    // Cutting the filler's end frees the room asked for: with 983040 bytes written and 4096 to
    // leave free, it is cut to 978944. If more is asked for than was written, the length is
    // negative, ftruncate() refuses it and the caller gets a message.
    const bool cut = error == ENOSPC && ::ftruncate(fd, size - static_cast<off_t>(left_free)) == 0;
    ::close(fd);
    if (error != ENOSPC) return path.string() + " could not be filled: " + std::strerror(error);
    if (!cut) return path.string() + " could not be cut: " + std::strerror(errno);
    return std::nullopt;
}

std::vector<std::string> SmallFileSystem::names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_of(""))) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<LittleRoom>& little_room_rows() {
    static const std::vector<LittleRoom> rows = [] {
        std::vector<LittleRoom> made;
        // 8 KiB free, and a disk filled during the request on the machine's file system and on
        // one that reserves no room ahead, are the save table's own ways
        // (commands/save_ways_test.cpp), which every kind of save runs through.
        for (const std::uintmax_t free : {4096u, 32768u, 61440u}) {
            made.push_back({"a few KiB free", {}, free});
            made.push_back({"a few KiB free where no room is reserved ahead", {SaveSeam::NoFallocate}, free});
        }
        // 512 KiB is half of the file system that run_with_little_room() makes, so the quota is
        // what stops the save, not the disk.
        made.push_back({"a share with 16 KiB of quota, told only at the close",
                        {SaveSeam::NoFallocate, SaveSeam::SmallQuotaAtClose}, 512 * 1024});
        for (const auto& system : file_systems_without_room_ahead()) {
            // The whole list is compared, so a system that has NoFallocate along with another seam
            // still gets its row.
            if (system.seams == std::vector{SaveSeam::NoFallocate}) continue;
            // The 0 is not used for these rows: run_with_little_room() fills the disk completely
            // once the request has come.
            made.push_back({system.name, system.seams, 0, true});
        }
        return made;
    }();
    return rows;
}

std::variant<LittleRoomRun, std::string> run_with_little_room(const LittleRoom& row, const std::filesystem::path& folder,
                                                              FakeApi& api, const std::string& held_path,
                                                              const std::string& saved,
                                                              const std::function<RunResult(RunOptions)>& run) {
    // Room for what the folder holds and for a credential as large as the store takes, twice.
    const SmallFileSystem small(folder, 1024 * 1024);
    if (small.refused()) return *small.refused();
    const RunOptions options = small.inside({}, save_seams_environment(row.seams));
    LittleRoomRun ran;
    if (!row.filled_during_request) {
        if (auto problem = small.fill(kFullFolderFiller, row.left_free)) return *problem;
        // The disk is already as the row wants it, so the answers are let go before the run
        // starts. It is run on this thread, and a held answer would block it.
        api.release_held();
        ran.run = run(options);
    } else {
        // The run needs a thread of its own because it blocks on the held answer while this thread
        // fills the disk.
        auto running = std::async(std::launch::async, [&] { return run(options); });
        const auto asked = [&] {
            const auto sent = api.requests();
            return std::any_of(sent.begin(), sent.end(), [&](const auto& request) { return request.path == held_path; });
        };
        // Waiting also ends when the run does, so a run that fails before its request does not
        // hold the test up.
        wait_until([&] { return asked() || running.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        // The order is what makes the case: the request has arrived, the room goes, and only then
        // is the answer released. A failed fill is reported further down, because the answer must
        // still be released for running.get() to return.
        auto problem = small.fill(kFullFolderFiller);
        api.release_held();
        ran.run = running.get();
        // A run that ends without its request refused the save before it, which is what the
        // rows exist to catch: a failure, never a skip.
        if (!asked()) ADD_FAILURE() << "the run never asked for " << held_path << ": " << ran.run.err;
        if (problem) return *problem;
    }
    ran.names = small.names();
    struct stat info {};
    if (::stat(small.path_of(saved).c_str(), &info) == 0) {
        ran.saved = read_file(small.path_of(saved));
        // The mask drops the file type and keeps the permission, set-id and sticky bits, so
        // 0100600 becomes 0600.
        ran.mode = info.st_mode & 07777;
    }
    return ran;
}

std::optional<std::string> set_inode_flag(const std::filesystem::path& path, int flag, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return path.string() + " could not be opened: " + std::strerror(errno);
    int flags = 0;
    // The flags are read first and written back with one changed, so the others on the file stay
    // as they were. If the read fails, nothing is written and its error is the one reported.
    int done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags);
    if (done == 0) {
        flags = on ? (flags | flag) : (flags & ~flag);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    // errno is saved before close(), which may change it.
    const int error = errno;
    ::close(fd);
    if (done == 0) return std::nullopt;
    return "this file system or user cannot mark " + path.string() + " so: " + std::strerror(error);
}

InodeMark::InodeMark(std::filesystem::path path, int flag)
    : path_(std::move(path)), flag_(flag), refused_(set_inode_flag(path_, flag_, true)) {}

InodeMark::~InodeMark() {
    if (!refused_) set_inode_flag(path_, flag_, false);
}

namespace full_file_system {
namespace {

std::vector<std::string> sorted_names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code missing;
    // With the error code given, a folder that is missing or cannot be opened yields an empty list
    // instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace
}  // namespace full_file_system

// A new kind needs a row here to be covered by tests that walk this list, and a case in
// run_harbrix_with_credential_folder(), which otherwise answers that there is no such kind.
const std::vector<std::pair<CredentialFolder, const char*>>& credential_folder_kinds() {
    static const std::vector<std::pair<CredentialFolder, const char*>> kinds = {
        {CredentialFolder::Full, "a full file system"},
        {CredentialFolder::FullWithNoRoomAhead, "a full file system that reserves no room ahead"},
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
    // create_directory() makes one level only, so the parent of config must exist already.
    if (!std::filesystem::exists(config)) {
        std::filesystem::create_directory(config);
        std::filesystem::permissions(config, std::filesystem::perms::owner_all);
    }
    options.config_home = config.string();
    switch (kind) {
        case CredentialFolder::Full:
        case CredentialFolder::FullWithNoRoomAhead: {
            // For the full folders the seams are passed apart from options, so that they are set
            // for harbrix inside the script and not for the script itself.
            const auto env = kind == CredentialFolder::FullWithNoRoomAhead
                                 ? save_seams_environment({SaveSeam::NoFallocate})
                                 : decltype(options.env){};
            auto full = run_harbrix_with_full_folder(config, args, options, env);
            if (auto* reason = std::get_if<std::string>(&full)) return std::move(*reason);
            auto& ran = std::get<FullFolderRun>(full);
            return CredentialFolderRun{std::move(ran.run), std::move(ran.names)};
        }
        case CredentialFolder::TakesNoNewFiles: {
            RunResult run;
            {
                const InodeMark immutable(config, FS_IMMUTABLE_FL);
                if (immutable.refused()) return *immutable.refused();
                run = run_harbrix(args, options);
            }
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
            // For a config named "conf" the path becomes conf.file/harbrix. As conf.file is a
            // regular file, no folder can be made below it, and so there are no names to list.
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
