// Runs a program in a mount namespace of its own, where /dev is a folder of the test's scratch,
// so that whatever the program does to /dev (a save that replaces /dev/stdout, a temporary left
// beside it) lands in that folder and never in the machine's own /dev, a devtmpfs every process
// shares:
//   private_dev_probe FOLDER PROGRAM ARGS...
// FOLDER gets the few nodes and links a run needs, the nodes made as the machine's are (null,
// zero, full, random, urandom, tty, those of them the machine has) and the links to this
// process's descriptors (fd, stdin, stdout, stderr); what is there already stays. No block
// device, nor anything else of the machine's /dev, is reachable there. PROGRAM then runs in
// this process's place, with its process id.
// Status 77, with the reason on standard error, where the namespace cannot be made (unshare(2)
// refused to a user who is not root); 125 when a later step fails.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace private_dev_probe {
namespace {

constexpr int kRefused = 77;
constexpr int kFailed = 125;

int failed(const char* step, const std::string& what) {
    std::fprintf(stderr, "private_dev_probe: %s %s: %s\n", step, what.c_str(), std::strerror(errno));
    return kFailed;
}

// Fills `folder` with what a run needs of /dev. 0, or the status to end with.
int fill(const std::string& folder) {
    for (const char* name : {"null", "zero", "full", "random", "urandom", "tty"}) {
        const std::string machine = std::string("/dev/") + name;
        const std::string copy = folder + "/" + name;
        struct stat info {};
        if (::stat(machine.c_str(), &info) != 0) {
            // A node the machine does not have (no /dev/tty in some containers) is not made.
            if (errno == ENOENT) continue;
            return failed("stat", machine);
        }
        if (!S_ISCHR(info.st_mode)) continue;
        if (::mknod(copy.c_str(), S_IFCHR | (info.st_mode & 07777), info.st_rdev) != 0 && errno != EEXIST) {
            return failed("mknod", copy);
        }
        // The umask may have taken rights away that the machine's node gives.
        if (::chmod(copy.c_str(), info.st_mode & 07777) != 0) return failed("chmod", copy);
    }
    const std::pair<const char*, const char*> links[] = {
        {"fd", "/proc/self/fd"},
        {"stdin", "/proc/self/fd/0"},
        {"stdout", "/proc/self/fd/1"},
        {"stderr", "/proc/self/fd/2"},
    };
    for (const auto& [name, target] : links) {
        const std::string copy = folder + "/" + name;
        if (::symlink(target, copy.c_str()) != 0 && errno != EEXIST) return failed("symlink", copy);
    }
    return 0;
}

}  // namespace
}  // namespace private_dev_probe

int main(int argc, char** argv) {
    using namespace private_dev_probe;
    if (argc < 3) {
        std::fprintf(stderr, "usage: private_dev_probe FOLDER PROGRAM ARGS...\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (::unshare(CLONE_NEWNS) != 0) {
        std::fprintf(stderr, "a mount namespace of its own cannot be made here: unshare: %s\n", std::strerror(errno));
        return kRefused;
    }
    // Nothing mounted from here on reaches the machine's mounts.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return failed("mount --make-rprivate", "/");
    if (const int status = fill(folder); status != 0) return status;
    if (::mount(folder.c_str(), "/dev", nullptr, MS_BIND, nullptr) != 0) return failed("mount --bind", folder);
    // The folder's own file system may forbid device nodes (a /tmp mounted nodev): this view of
    // it does not.
    if (::mount(nullptr, "/dev", nullptr, MS_REMOUNT | MS_BIND | MS_NOSUID | MS_NOEXEC, nullptr) != 0) {
        return failed("mount -o remount,bind", "/dev");
    }
    ::execv(argv[2], argv + 2);
    return failed("exec", argv[2]);
}
