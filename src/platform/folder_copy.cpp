#include "platform/folder_copy.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/fd.hpp"
#include "platform/files.hpp"
#include "platform/file_steps.hpp"
#include "platform/private_files.hpp"
#include "platform/room.hpp"

namespace harbrix::platform {
namespace platform_folder_copy {
namespace {

// Copies one regular file into the open target folder, with the steps of every save: the room
// decided before the first byte (room_for()), the bytes flushed, its last close heard and the
// copy read back as the bytes copied (SavedFile::close_and_read_back(), at its name in the
// folder where /proc is missing), then the close of the file itself, so that a share that
// tells a full quota only at the close, or keeps or changes other bytes than it took, fails
// the copy rather than leave a file cut short in it. A link (or anything but a regular file)
// already at the name there is refused, never written through.
bool copy_file_at(int source_folder, int target_folder, const char* name, mode_t mode) {
    const Fd from{::openat(source_folder, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
    struct stat source {};
    if (!from.valid() || ::fstat(from.get(), &source) != 0 || !S_ISREG(source.st_mode)) {
        return false;
    }
    SavedFile to(Fd{::openat(target_folder, name,
                             O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode & 07777)},
                 name, PathRule::NoLink, target_folder);
    const int fd = to.fd();
    struct stat info {};
    if (!to.valid() || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (::ftruncate(fd, 0) != 0 || ::fchmod(fd, mode & 07777) != 0) return false;
    if (room_for(fd, static_cast<std::uint64_t>(source.st_size)).refused != 0) return false;
    ByteTally copied;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(from.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        const std::string_view read(buffer, static_cast<std::size_t>(got));
        if (write_all(fd, read) != 0) return false;
        copied.add(read);
    }
    if (flush_to_disk(fd) != 0 || !to.close_and_read_back(copied).saved()) return false;
    return ::close(to.descriptor().release()) == 0;
}

}  // namespace
}  // namespace platform_folder_copy

Fd open_folder(const std::string& path) { return Fd{::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)}; }

// Copies what the open source folder holds into the open target folder, both by descriptor so
// that a link swapped in on either side is never followed: folders are made (or entered) below
// the target only when they are real folders, and links are made again as the same links.
bool copy_folder_contents(int source_folder, int target_folder) {
    using namespace platform_folder_copy;
    const int listed = ::dup(source_folder);
    if (listed < 0) return false;
    DIR* listing = ::fdopendir(listed);
    if (listing == nullptr) {
        ::close(listed);
        return false;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> closer{listing, ::closedir};
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name{entry->d_name};
        if (name == "." || name == "..") continue;
        struct stat info {};
        if (::fstatat(source_folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
        if (S_ISDIR(info.st_mode)) {
            if (::mkdirat(target_folder, entry->d_name, 0777) != 0 && errno != EEXIST) return false;
            const Fd from{
                ::openat(source_folder, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
            const Fd to{
                ::openat(target_folder, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
            if (!from.valid() || !to.valid() || !copy_folder_contents(from.get(), to.get())) return false;
        } else if (S_ISLNK(info.st_mode)) {
            // A link is made again as the same link: following it could copy files from far
            // outside the copy into it.
            std::string link(static_cast<std::size_t>(info.st_size) + 1, '\0');
            const ssize_t length = ::readlinkat(source_folder, entry->d_name, link.data(), link.size());
            if (length < 0 || static_cast<std::size_t>(length) >= link.size()) return false;
            link.resize(static_cast<std::size_t>(length));
            if (::symlinkat(link.c_str(), target_folder, entry->d_name) != 0) return false;
        } else if (!S_ISREG(info.st_mode) || !copy_file_at(source_folder, target_folder, entry->d_name, info.st_mode)) {
            return false;
        }
        errno = 0;
    }
    return errno == 0;
}

PathProblem remove_tree_at(int folder, const std::string& name) {
    // Only an entry of this folder: "..", or a path through another folder, is never one.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        return system_error_text(EINVAL);
    }
    const auto failed = [] { return PathProblem{system_error_text(errno)}; };
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? std::nullopt : failed();
    }
    if (!S_ISDIR(info.st_mode)) {
        if (::unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT) return failed();
        return std::nullopt;
    }
    // Entered without following a link: one put in the folder's place since the look above
    // makes this fail rather than lead the removal outside the tree.
    const Fd inner{::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    if (!inner.valid()) return failed();
    auto listed = list_folder_at(inner.get());
    if (auto* problem = std::get_if<std::string>(&listed)) return *problem;
    for (const FolderEntry& entry : std::get<std::vector<FolderEntry>>(listed)) {
        if (auto problem = remove_tree_at(inner.get(), entry.name)) return problem;
    }
    if (::unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) return failed();
    return std::nullopt;
}

PathProblem remove_tree(const std::string& path) {
    std::string_view trimmed{path};
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.remove_suffix(1);
    const auto slash = trimmed.find_last_of('/');
    const Fd folder = open_folder(folder_of(std::string{trimmed}));
    if (!folder.valid()) return errno == ENOENT ? PathProblem{} : system_error_text(errno);
    return remove_tree_at(folder.get(), std::string{slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1)});
}

PathProblem make_folders(const std::string& path) {
    // Each folder on the way, from the top down; a slash at the start or the end makes none.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string folder = path.substr(0, end);
        struct stat info {};
        if (::stat(folder.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) return system_error_text(ENOTDIR);
        } else if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
            return system_error_text(errno);
        }
        if (end == std::string::npos || end + 1 >= path.size()) return std::nullopt;
    }
}

PathProblem move_without_replacing(const std::string& from, const std::string& to) {
    const auto failed = [](int error) { return PathProblem{system_error_text(error)}; };
    // Never onto something that is already there: a plain rename would replace an empty folder
    // or a file.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return std::nullopt;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return failed(errno);
    // A file system without the no-replace move. A file gets its second name by link(2), which
    // never replaces; a folder first takes the name with an empty folder of its own (mkdir never
    // replaces either) and is then renamed over that, which only ever replaces an empty folder.
    struct stat info {};
    if (::lstat(from.c_str(), &info) != 0) return failed(errno);
    if (!S_ISDIR(info.st_mode)) {
        if (::link(from.c_str(), to.c_str()) != 0) return failed(errno);
        ::unlink(from.c_str());
        return std::nullopt;
    }
    if (::mkdir(to.c_str(), 0700) != 0) return failed(errno);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        const int error = errno;
        ::rmdir(to.c_str());
        return failed(error);
    }
    return std::nullopt;
}

}  // namespace harbrix::platform
