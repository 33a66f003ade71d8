// A file system unlike the machine's, for a run of harbrix that a test preloads this library
// into (LD_PRELOAD, after the sanitizer's runtime where the binary has one; see
// save_seam_environment in support/save_targets.hpp). Each part is asked for by a variable:
//   SAVE_SEAM_NO_NAMELESS=1    an open with O_TMPFILE fails with EOPNOTSUPP, as a folder on vfat,
//                              exFAT and many network and FUSE file systems refuses it
//   SAVE_SEAM_NO_FD_LINKS=1    a descriptor cannot be linked: /proc/self/fd is not there (as
//                              without /proc) and a link from a descriptor alone (AT_EMPTY_PATH)
//                              is refused with ENOENT, as kernels before 6.10 refuse an
//                              unprivileged user
//   SAVE_SEAM_PUT_FROM=A and SAVE_SEAM_PUT_AT=B
//                              the first time a regular file in B's folder is flushed (fsync), A
//                              is first renamed to B: a file put in place while a save writes
//   SAVE_SEAM_FLUSH_LOG=L      each flush (fsync, fdatasync) adds a line to the file L: what the
//                              descriptor names (/proc/self/fd's words), so that a test sees
//                              which files and folders were flushed, in order
// Everything else goes to the C library as it is. (The functions the C library declares as
// throwing nothing are defined so here too.)

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace save_seam_preload {
namespace {

bool asked(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

bool refused_nameless(int flags) { return (flags & O_TMPFILE) == O_TMPFILE && asked("SAVE_SEAM_NO_NAMELESS"); }

bool hidden_link(const char* path) {
    return path != nullptr && std::strncmp(path, "/proc/self/fd", 13) == 0 && asked("SAVE_SEAM_NO_FD_LINKS");
}

// An open's mode is there only when the flags create a file.
mode_t mode_of(int flags, va_list arguments) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(arguments, int))
                                                                       : 0;
}

int refuse(int error) {
    errno = error;
    return -1;
}

// An open of `path` (in `folder`, for the *at calls): refused as asked, else the C library's.
template <typename... Folder>
int opened(const char* name, const char* path, int flags, mode_t mode, Folder... folder) {
    if (refused_nameless(flags)) return refuse(EOPNOTSUPP);
    if (hidden_link(path)) return refuse(ENOENT);
    return next<int (*)(Folder..., const char*, int, ...)>(name)(folder..., path, flags, mode);
}

// What /proc/self/fd says the descriptor names; empty when it cannot tell.
bool named_by(int fd, char (&named)[4096]) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = ::readlink(link, named, sizeof named - 1);
    if (length <= 0) return false;
    named[length] = '\0';
    return true;
}

void log_flush(int fd) {
    const char* log = std::getenv("SAVE_SEAM_FLUSH_LOG");
    char named[4096];
    if (log == nullptr || !named_by(fd, named)) return;
    const int out = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (out < 0) return;
    const std::size_t length = std::strlen(named);
    named[length] = '\n';
    const ssize_t written = ::write(out, named, length + 1);
    (void)written;
    ::close(out);
}

std::atomic<bool> put{false};

// Puts SAVE_SEAM_PUT_FROM at SAVE_SEAM_PUT_AT once, when `fd` is a regular file in the latter's
// folder (a file with no name there included, which /proc shows as "#<inode> (deleted)").
void put_in_place(int fd) {
    const char* from = std::getenv("SAVE_SEAM_PUT_FROM");
    const char* at = std::getenv("SAVE_SEAM_PUT_AT");
    if (from == nullptr || at == nullptr || put.load()) return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return;
    char named[4096];
    if (!named_by(fd, named)) return;
    const char* slash = std::strrchr(at, '/');
    if (slash == nullptr) return;
    const std::size_t folder = static_cast<std::size_t>(slash - at) + 1;
    if (std::strncmp(named, at, folder) != 0 || std::strchr(named + folder, '/') != nullptr) return;
    if (!put.exchange(true)) ::rename(from, at);
}

}  // namespace
}  // namespace save_seam_preload

using namespace save_seam_preload;

// The mode an open passes after its flags, there only when they create a file.
#define SAVE_SEAM_TAKE_MODE(flags)                 \
    va_list arguments;                             \
    va_start(arguments, flags);                    \
    const mode_t mode = mode_of(flags, arguments); \
    va_end(arguments)

extern "C" {

int open(const char* path, int flags, ...) {
    SAVE_SEAM_TAKE_MODE(flags);
    return opened<>("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    SAVE_SEAM_TAKE_MODE(flags);
    return opened<>("open64", path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    SAVE_SEAM_TAKE_MODE(flags);
    return opened<int>("openat", path, flags, mode, folder);
}

int openat64(int folder, const char* path, int flags, ...) {
    SAVE_SEAM_TAKE_MODE(flags);
    return opened<int>("openat64", path, flags, mode, folder);
}

int stat(const char* path, struct stat* info) noexcept {
    if (hidden_link(path)) return refuse(ENOENT);
    return next<int (*)(const char*, struct stat*)>("stat")(path, info);
}

int stat64(const char* path, struct stat64* info) noexcept {
    if (hidden_link(path)) return refuse(ENOENT);
    return next<int (*)(const char*, struct stat64*)>("stat64")(path, info);
}

int fstatat(int folder, const char* path, struct stat* info, int flags) noexcept {
    if (hidden_link(path)) return refuse(ENOENT);
    return next<int (*)(int, const char*, struct stat*, int)>("fstatat")(folder, path, info, flags);
}

int fstatat64(int folder, const char* path, struct stat64* info, int flags) noexcept {
    if (hidden_link(path)) return refuse(ENOENT);
    return next<int (*)(int, const char*, struct stat64*, int)>("fstatat64")(folder, path, info, flags);
}

int linkat(int from_folder, const char* from, int to_folder, const char* to, int flags) noexcept {
    if (hidden_link(from) || ((flags & AT_EMPTY_PATH) != 0 && asked("SAVE_SEAM_NO_FD_LINKS"))) return refuse(ENOENT);
    return next<int (*)(int, const char*, int, const char*, int)>("linkat")(from_folder, from, to_folder, to, flags);
}

int fsync(int fd) {
    put_in_place(fd);
    log_flush(fd);
    return next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
    put_in_place(fd);
    log_flush(fd);
    return next<int (*)(int)>("fdatasync")(fd);
}

}  // extern "C"
