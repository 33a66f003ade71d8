// Runs a program, or the shell's `>`, as another user, so that a test run by root can show what
// an ordinary user meets (rights that refuse, files of someone else):
//   as_user_probe UID GID PROGRAM ARGS...      drops to UID and GID and runs PROGRAM in its place
//   as_user_probe UID GID --redirect PATH MODE  as `printf … > PATH`: opens PATH for writing,
//                                              created (MODE, octal, less the umask) when missing
//                                              and truncated when present, and writes standard
//                                              input into it; 0 when every byte went in, else
//                                              status 1 with the system's error number on
//                                              standard error
// With UID and GID those of the caller, nothing is dropped.

#include <fcntl.h>
#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace as_user_probe {
namespace {

int redirect(const char* path, const char* mode) {
    std::string bytes;
    char buffer[65536];
    for (ssize_t got; (got = ::read(STDIN_FILENO, buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) continue;
            return 3;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC,
                          static_cast<mode_t>(std::strtoul(mode, nullptr, 8)));
    if (fd < 0) {
        std::fprintf(stderr, "%d\n", errno);
        return 1;
    }
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            std::fprintf(stderr, "%d\n", errno);
            return 1;
        }
        done += static_cast<std::size_t>(written);
    }
    if (::close(fd) != 0) {
        std::fprintf(stderr, "%d\n", errno);
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace as_user_probe

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: as_user_probe UID GID PROGRAM ARGS... | UID GID --redirect PATH MODE\n");
        return 2;
    }
    const auto uid = static_cast<uid_t>(std::strtoul(argv[1], nullptr, 10));
    const auto gid = static_cast<gid_t>(std::strtoul(argv[2], nullptr, 10));
    // The program is opened before the user is dropped and run from that opening: the user
    // needs the right to run the file, not to reach it through the folders of a build tree
    // that may be private to the caller (a checkout under a `mktemp -d` folder, say).
    const bool running = std::string(argv[3]) != "--redirect";
    const int program = running ? ::open(argv[3], O_RDONLY | O_CLOEXEC) : -1;
    if (running && program < 0) {
        std::perror("as_user_probe: could not open the program");
        return 5;
    }
    if (uid != ::geteuid() || gid != ::getegid()) {
        // The groups first, then the group, then the user: once the user is dropped, nothing
        // else may be.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
            std::perror("as_user_probe: could not drop to the user");
            return 4;
        }
    }
    if (std::string(argv[3]) == "--redirect") {
        if (argc != 6) return 2;
        return as_user_probe::redirect(argv[4], argv[5]);
    }
    ::fexecve(program, argv + 3, environ);
    std::perror("as_user_probe: could not run the program");
    return 5;
}
