/*
 * Answers questions about paths and folders through direct system calls, and reads files within a
 * byte limit. The two whole-file reads share one path: open_for_reading opens the name, then
 * read_open_regular_file checks and reads through that descriptor alone, without going back to the
 * name. Both folder listings likewise open a descriptor and hand it to list_open_folder, which
 * owns it from then on. Failures come back as values (a status, an empty optional or string, or
 * the system's error text), and the functions share no state beyond errno.
 */
#include "platform/files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>

#include "platform/fd.hpp"
#include "platform/file_steps.hpp"
#include "platform/open_file.hpp"
#include "platform/private_files.hpp"

namespace harbrix::platform {
namespace platform_files {
namespace {

// Reads the regular file open on `fd` as read_regular_file does.
FileRead read_open_regular_file(int fd, std::uint64_t max_bytes) {
    FileRead result;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.status = FileReadStatus::OpenFailed;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = FileReadStatus::NotRegular;
        return result;
    }
    if (static_cast<std::uint64_t>(info.st_size) > max_bytes) {
        result.status = FileReadStatus::TooLarge;
        return result;
    }
    // One byte past the limit is enough to prove a file too large. With max_bytes 10 the limit is
    // 11: a file of exactly 10 bytes gives 10, then a read of 0 ends the loop, while one that has
    // grown to 20 since fstat stops at 11 and is refused below.
    std::uint64_t limit = max_bytes + 1;
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    while (result.bytes.size() < limit) {
        std::uint64_t want = std::min<std::uint64_t>(sizeof buffer, limit - result.bytes.size());
        ssize_t got = ::read(fd, buffer, static_cast<std::size_t>(want));
        // A signal arrived before any byte did; nothing was consumed, so the same read is simply
        // tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.error = errno;
            // A part of a file is never handed out: the bytes gathered so far go before the
            // failure is reported.
            result.bytes.clear();
            result.status = FileReadStatus::ReadFailed;
            return result;
        }
        if (got == 0) {
            break;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (result.bytes.size() > max_bytes) {
        result.bytes.clear();
        result.status = FileReadStatus::TooLarge;
        return result;
    }
    result.status = FileReadStatus::Read;
    return result;
}

// Gives the caller a raw descriptor to own, or a negative value; `result` is touched only on
// failure, where it carries the errno and the status.
int open_for_reading(const std::filesystem::path& path, Links links, FileRead& result) {
    int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (links == Links::Refuse) {
        flags |= O_NOFOLLOW;
    }
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        result.error = errno;
        // With O_NOFOLLOW, ELOOP is how the kernel reports a link as the last part of the path, so
        // it counts as the wrong kind of file. When links are followed, the same errno means a
        // circular or overlong chain of links, a plain failure to open.
        result.status = errno == ELOOP && links == Links::Refuse ? FileReadStatus::NotRegular
                                                                 : FileReadStatus::OpenFailed;
    }
    return fd;
}

PathKind kind_of_mode(mode_t mode) {
    if (S_ISREG(mode)) {
        return PathKind::File;
    }
    if (S_ISDIR(mode)) {
        return PathKind::Folder;
    }
    return S_ISLNK(mode) ? PathKind::Link : PathKind::Other;
}

// The kind the listing gave, or, on a file system that gives none, what the entry itself is
// (looked at without following a link).
std::optional<PathKind> entry_kind(int folder, const dirent& entry) {
    switch (entry.d_type) {
        case DT_REG:
            return PathKind::File;
        case DT_DIR:
            return PathKind::Folder;
        case DT_LNK:
            return PathKind::Link;
        case DT_UNKNOWN:
            break;
        default:
            return PathKind::Other;
    }
    struct stat info {};
    // Asked relative to the open folder, so renaming the folder meanwhile does not send the look
    // elsewhere.
    if (::fstatat(folder, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return kind_of_mode(info.st_mode);
}

}  // namespace
}  // namespace platform_files

FileRead read_regular_file(const std::filesystem::path& path, std::uint64_t max_bytes,
                           Links links) {
    using namespace platform_files;
    FileRead result;
    Fd fd(open_for_reading(path, links, result));
    if (fd.get() < 0) {
        return result;
    }
    return read_open_regular_file(fd.get(), max_bytes);
}

KeptFileRead read_regular_file_kept_open(const std::filesystem::path& path, std::uint64_t max_bytes,
                                         Links links) {
    using namespace platform_files;
    KeptFileRead kept;
    kept.fd.reset(open_for_reading(path, links, kept.read));
    if (!kept.fd.valid()) {
        return kept;
    }
    kept.read = read_open_regular_file(kept.fd.get(), max_bytes);
    // The descriptor stays only beside a status of Read, so a caller holding a valid one also has
    // the whole content.
    if (kept.read.status != FileReadStatus::Read) {
        kept.fd.reset();
    }
    return kept;
}

std::string read_file_start(const std::filesystem::path& path, std::size_t count, Links links) {
    const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0)));
    if (!fd.valid()) {
        return {};
    }
    std::string bytes(count, '\0');
    const long got = read_some(fd, bytes.data(), bytes.size());
    // Drops the zero padding that was not filled: a count of 8 that yields 5 bytes leaves 5. A
    // failed read and an empty file both end as an empty string.
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

bool names_open_file(const std::string& path, int fd) {
    struct stat named {};
    struct stat open {};
    // Inode numbers are unique only within one file system, so the device must match too.
    return ::stat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

std::optional<std::uint64_t> regular_file_size(const std::filesystem::path& path) {
    struct stat info {};
    // An empty regular file gives 0, which stays distinct from no answer.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

std::variant<std::filesystem::path, std::string> running_program_path() {
    // The link's length is not known beforehand: the buffer grows until the whole target fits.
    for (std::string target(256, '\0');; target.resize(target.size() * 2)) {
        const auto got = ::readlink("/proc/self/exe", target.data(), target.size());
        if (got < 0) return system_error_text(errno);
        // readlink cuts a long target without an error and adds no terminator. A result that fills
        // the buffer may therefore be cut: 256 of 256 bytes means another try with 512, while 255
        // is surely whole.
        if (static_cast<std::size_t>(got) < target.size()) {
            target.resize(static_cast<std::size_t>(got));
            return std::filesystem::path{target};
        }
    }
}

std::optional<PathKind> path_kind(const std::filesystem::path& path, Links links) {
    using namespace platform_files;
    struct stat info {};
    // A link whose target is missing is a Link under Refuse, but nothing under Follow, since stat
    // then fails.
    if ((links == Links::Refuse ? ::lstat(path.c_str(), &info) : ::stat(path.c_str(), &info)) != 0) {
        return std::nullopt;
    }
    return kind_of_mode(info.st_mode);
}

namespace platform_files {
namespace {

// Lists the folder open on `own`, which the listing takes over and closes.
std::variant<std::vector<FolderEntry>, std::string> list_open_folder(int own) {
    // errno here is still that of the open made in the caller's argument, so no other call may
    // come between the two.
    if (own < 0) return system_error_text(errno);
    DIR* opened = ::fdopendir(own);
    if (opened == nullptr) {
        // A failed fdopendir leaves the descriptor with us, and closing it could overwrite errno,
        // so the reason is saved first.
        const int error = errno;
        ::close(own);
        return system_error_text(error);
    }
    // From here the stream owns the descriptor: closedir closes both on every return, and `own`
    // must not be closed separately.
    const std::unique_ptr<DIR, int (*)(DIR*)> listing{opened, ::closedir};
    std::vector<FolderEntry> entries;
    for (;;) {
        // readdir tells the end from a failure only by errno.
        errno = 0;
        const dirent* entry = ::readdir(opened);
        if (entry == nullptr) {
            if (errno != 0) return system_error_text(errno);
            return entries;
        }
        const std::string_view name{entry->d_name};
        if (name == "." || name == "..") continue;
        entries.push_back({std::string(name), entry_kind(::dirfd(opened), *entry)});
    }
}

}  // namespace
}  // namespace platform_files

std::variant<std::vector<FolderEntry>, std::string> list_folder(const std::string& path) {
    using namespace platform_files;
    return list_open_folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

std::variant<std::vector<FolderEntry>, std::string> list_folder_at(int folder) {
    using namespace platform_files;
    // A descriptor of its own, so the listing starts at the first entry and leaves the caller's
    // descriptor where it was.
    return list_open_folder(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool is_executable_file(const std::filesystem::path& path) {
    struct stat info {};
    // The regular-file test is needed because on a folder X_OK means the right to search it.
    // access judges by the real user and group, not the effective ones.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string working_folder() {
    // A folder deeper than the first guess asks again with room for it.
    for (std::size_t size = 4096;; size *= 2) {
        std::string buffer(size, '\0');
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
            // The buffer is longer than the path, so it is cut at the terminator getcwd wrote.
            buffer.resize(std::char_traits<char>::length(buffer.c_str()));
            return buffer;
        }
        // Only ERANGE, a buffer too small, is worth another try with double the size; any other
        // error would come back each time and loop without end.
        if (errno != ERANGE) return {};
    }
}

}  // namespace harbrix::platform
