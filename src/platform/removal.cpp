#include "platform/removal.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/save_failure.hpp"

namespace harbrix::platform {
namespace platform_removal {
namespace {

bool is_the_file(const struct stat& info, const FileIdentity& identity) {
    return info.st_dev == identity.device && info.st_ino == identity.inode;
}

// Whether the descriptor is open on the file of `identity`.
bool holds(const Fd& fd, const FileIdentity& identity) {
    struct stat info {};
    return fd.valid() && ::fstat(fd.get(), &info) == 0 && is_the_file(info, identity);
}

// A descriptor of the name alone (O_PATH), which opens nothing on a share.
int open_name_alone(int folder, const std::string& name) {
    return ::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
}

// Takes the name away: 0 where it went or was gone already, else the errno value.
int unlink_name(int folder, const std::string& name) {
    return ::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT ? 0 : errno;
}

// At the limit of descriptors, on a share that will not remove an open file (`refused`, its
// errno value): examined while open, then closed, and removed where it is unchanged
// (remove_if_unchanged()). The errno value when it stays, else 0.
int remove_once_closed(int folder, const std::string& name, Fd& file, int refused) {
    struct stat before {};
    const bool examined = ::fstat(file.get(), &before) == 0;
    file.reset();
    if (!examined) return refused;
    return remove_if_unchanged(folder, name.c_str(), before).value_or(refused);
}

}  // namespace
}  // namespace platform_removal

bool names_the_file(int folder, const std::string& name, const FileIdentity& identity) {
    using namespace platform_removal;
    struct stat info {};
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(info.st_mode) && is_the_file(info, identity);
}

bool names_the_file(const std::string& path, const FileIdentity& identity) {
    return names_the_file(AT_FDCWD, path, identity);
}

int remove_and_close(int folder, const std::string& name, Fd& file, const FileIdentity& identity) {
    using namespace platform_removal;
    // A name that names another file, or none, is not ours to take.
    if (!names_the_file(folder, name, identity)) {
        file.reset();
        return 0;
    }
    // Only while `file` is open is a file of its identity sure to be this one. A descriptor of
    // the name alone found to be that very file then holds the identity across the close, so no
    // file made meanwhile can take it.
    const bool open = holds(file, identity);
    const Fd held(open_name_alone(folder, name));
    const bool at_limit = !held.valid() && (errno == EMFILE || errno == ENFILE);
    if (open && holds(held, identity)) {
        // Removed only once closed: a share that will not remove an open file (a FUSE share
        // hides one by a rename it may refuse) takes the removal then, and one that makes a name
        // again at the close of a file removed while open (rclone without its cache) has nothing
        // to make.
        file.reset();
        return names_the_file(folder, name, identity) ? unlink_name(folder, name) : 0;
    }
    // Nothing holds the identity past the close (no descriptor to spare, or the file not open):
    // the name goes now, while it is still known to be this file.
    const int refused = unlink_name(folder, name);
    if (refused != 0 && at_limit && open) {
        return remove_once_closed(folder, name, file, refused);
    }
    file.reset();
    return refused;
}

int remove_and_close(const std::string& path, Fd& file, const FileIdentity& identity) {
    return remove_and_close(AT_FDCWD, path, file, identity);
}

std::string remove_made_file(const std::string& path, Fd& file,
                             const std::optional<FileIdentity>& identity) {
    if (identity && remove_and_close(path, file, *identity) == 0) return {};
    return stays_there("the file made at", path);
}

std::optional<int> remove_if_unchanged(int folder, const char* name, const struct stat& before) {
    struct stat now {};
    if (::fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(now.st_mode) ||
        now.st_dev != before.st_dev || now.st_ino != before.st_ino ||
        now.st_ctim.tv_sec != before.st_ctim.tv_sec ||
        now.st_ctim.tv_nsec != before.st_ctim.tv_nsec) {
        return std::nullopt;
    }
    return ::unlinkat(folder, name, 0) == 0 || errno == ENOENT ? 0 : errno;
}

}  // namespace harbrix::platform
