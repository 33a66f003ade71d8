/*
 * Starts a program with pipes on its standard streams and later collects its exit. spawn_child()
 * makes the three pipes, describes the child's descriptors and signals to posix_spawn(), and
 * returns the pid with this process's pipe ends. The child's ends close here when the PipePairs go
 * out of scope, so end of file can reach the reader once the child is done. The pid then goes to
 * wait_child(), which reaps the child.
 */
#include "platform/child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/process.hpp"

namespace harbrix::platform {
namespace {

struct PipePair {
    Fd read;
    Fd write;
};

int make_pipe(PipePair& pair) {
    int fds[2];
    // Close-on-exec keeps these descriptors out of the child, which gets only the copies dup2
    // makes at 0, 1 and 2.
    if (::pipe2(fds, O_CLOEXEC) != 0) return errno;
    pair.read.reset(fds[0]);
    pair.write.reset(fds[1]);
    return 0;
}

// The pointers lead into `texts`, which must stay alive and unchanged while they are used; the
// closing null ends the list for exec.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    list.reserve(texts.size() + 1);
    for (auto& text : texts) list.push_back(text.data());
    list.push_back(nullptr);
    return list;
}

}  // namespace

std::variant<ChildProcess, int> spawn_child(const std::string& program, const std::vector<std::string>& args,
                                            const std::vector<std::string>& environment) {
    PipePair in, out, err;
    for (auto* pair : {&in, &out, &err}) {
        if (const int error = make_pipe(*pair)) return error;
    }
    posix_spawn_file_actions_t actions;
    if (const int error = posix_spawn_file_actions_init(&actions)) return error;
    int error = posix_spawn_file_actions_adddup2(&actions, in.read.get(), 0);
    if (error == 0) error = posix_spawn_file_actions_adddup2(&actions, out.write.get(), 1);
    if (error == 0) error = posix_spawn_file_actions_adddup2(&actions, err.write.get(), 2);
    if (error != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return error;
    }
    std::vector<std::string> argv_texts{program};
    argv_texts.insert(argv_texts.end(), args.begin(), args.end());
    auto env_texts = scrubbed_environment(environment);
    auto argv = pointers(argv_texts);
    auto envp = pointers(env_texts);
    // Whatever this process ignores or blocks (broken pipes, oversized files) the child handles
    // the usual way; it stays in our process group.
    posix_spawnattr_t attributes;
    if (const int attr_error = posix_spawnattr_init(&attributes)) {
        posix_spawn_file_actions_destroy(&actions);
        return attr_error;
    }
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    sigset_t no_mask;
    sigemptyset(&no_mask);
    // Without these flags posix_spawn() ignores the two signal sets, and ignored or blocked
    // signals would stay so across the exec.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &no_mask);
    pid_t pid = -1;
    error = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return error;
    return ChildProcess{pid, std::move(in.write), std::move(out.read), std::move(err.read)};
}

std::variant<int, int> wait_child(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return std::variant<int, int>{std::in_place_index<1>, errno};
    }
    if (WIFEXITED(status)) return std::variant<int, int>{std::in_place_index<0>, WEXITSTATUS(status)};
    // A child ended by SIGKILL (9) gives 137.
    return std::variant<int, int>{std::in_place_index<0>, 128 + WTERMSIG(status)};
}

}  // namespace harbrix::platform
