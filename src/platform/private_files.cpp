#include "platform/private_files.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/io.hpp"

namespace harbrix::platform {
namespace platform_private_files {
namespace {

// Who may open it: the current user alone.
PathProblem check_private(const std::string& path, const struct stat& info) {
    if (info.st_uid != ::geteuid()) {
        return fmt::format("the owner is uid {}", info.st_uid);
    }
    if ((info.st_mode & 077) != 0) {
        return fmt::format("mode {:04o} allows group or other users", info.st_mode & 07777);
    }
    (void)path;
    return std::nullopt;
}

// Opens without following a final link; classifies what the open says about the target.
std::variant<Fd, std::string> open_checked(const std::string& path, int flags, bool want_directory,
                                           bool* missing) {
    *missing = false;
    int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        int error = errno;
        if (error == ENOENT) {
            *missing = true;
            return Fd();
        }
        if (error == ELOOP) return fmt::format("{} is a symbolic link; refusing to use it", path);
        if (error == ENOTDIR && want_directory) {
            return fmt::format("{} is the wrong file type; refusing to use it", path);
        }
        return fmt::format("{} could not be opened: {}", path, system_error_text(error));
    }
    Fd owned(fd);
    struct stat info {};
    if (::fstat(owned.get(), &info) != 0) {
        return fmt::format("{} could not be examined: {}", path, system_error_text(errno));
    }
    bool right_kind = want_directory ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
    if (!right_kind) return fmt::format("{} is the wrong file type; refusing to use it", path);
    if (auto problem = check_private(path, info)) return *problem;
    // Reads and writes block as usual from here; O_NONBLOCK only kept a FIFO from hanging us.
    ::fcntl(owned.get(), F_SETFL, ::fcntl(owned.get(), F_GETFL) & ~O_NONBLOCK);
    return owned;
}

PathProblem validate(const std::string& path, bool directory) {
    bool missing = false;
    auto opened = open_checked(path, directory ? (O_RDONLY | O_DIRECTORY) : O_RDONLY, directory,
                               &missing);
    if (auto* problem = std::get_if<std::string>(&opened)) return *problem;
    return std::nullopt;
}

// Missing folders above `path` are ordinary folders: made 0755 whatever the umask, the mode set
// through the descriptor of the folder this call made, never by a name that could by then lead
// elsewhere. A folder someone else made there meanwhile is theirs and keeps its mode.
PathProblem ensure_ordinary_parents(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return std::nullopt;
    const std::string parent = path.substr(0, slash);
    struct stat parent_info {};
    if (::stat(parent.c_str(), &parent_info) == 0) return std::nullopt;
    if (::lstat(parent.c_str(), &parent_info) == 0) {
        if (S_ISLNK(parent_info.st_mode)) return fmt::format("{} is a symbolic link; refusing to use it", parent);
        if (!S_ISDIR(parent_info.st_mode)) return fmt::format("{} is a file, not a directory", parent);
        return std::nullopt;
    }
    if (auto problem = ensure_ordinary_parents(parent)) return problem;
    if (::mkdir(parent.c_str(), 0755) != 0) {
        if (errno == EEXIST) return std::nullopt;
        return fmt::format("{} could not be created: {}", parent, system_error_text(errno));
    }
    Fd made(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!made.valid()) return fmt::format("{} could not be opened: {}", parent, system_error_text(errno));
    ::fchmod(made.get(), 0755);
    return std::nullopt;
}

}  // namespace
}  // namespace platform_private_files

std::string system_error_text(int error) { return std::strerror(error); }

PathProblem ensure_directory(const std::string& path) {
    using namespace platform_private_files;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) return fmt::format("{} is a symbolic link; refusing to use it", path);
        if (!S_ISDIR(info.st_mode)) return fmt::format("{} is a file, not a directory", path);
        return std::nullopt;
    }
    if (auto problem = ensure_ordinary_parents(path)) return problem;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return fmt::format("{} could not be created: {}", path, system_error_text(errno));
    }
    // The umask may only take bits away; the folder must end up exactly 0700.
    bool missing = false;
    auto opened = open_checked(path, O_RDONLY | O_DIRECTORY, true, &missing);
    if (auto* fd = std::get_if<Fd>(&opened); fd != nullptr && fd->valid()) {
        ::fchmod(fd->get(), 0700);
    } else if (auto* problem = std::get_if<std::string>(&opened)) {
        return *problem;
    }
    return std::nullopt;
}

std::variant<Fd, std::string> open_real_directory(const std::string& path, FileMode mode) {
    if (::mkdir(path.c_str(), mode) != 0 && errno != EEXIST) {
        return fmt::format("{} could not be created: {}", path, system_error_text(errno));
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        int error = errno;
        // A link opened as a folder without following says ENOTDIR or ELOOP; tell it by name.
        struct stat info {};
        bool link = (error == ELOOP || error == ENOTDIR) && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
        if (link || error == ELOOP) return fmt::format("{} is a symbolic link; refusing to use it", path);
        if (error == ENOTDIR) return fmt::format("{} is the wrong file type; refusing to use it", path);
        return fmt::format("{} could not be opened: {}", path, system_error_text(error));
    }
    return Fd(fd);
}

std::variant<Fd, std::string> open_private_directory(const std::string& path) {
    auto opened = open_real_directory(path, 0700);
    if (auto* problem = std::get_if<std::string>(&opened)) return *problem;
    Fd folder = std::move(std::get<Fd>(opened));
    struct stat info {};
    if (::fstat(folder.get(), &info) != 0) {
        return fmt::format("{} could not be examined: {}", path, system_error_text(errno));
    }
    if (info.st_uid != ::geteuid()) return fmt::format("{}: the owner is uid {}", path, info.st_uid);
    // Bits the umask left or an earlier run gave go; the descriptor is the folder just checked.
    if ((info.st_mode & 077) != 0 && ::fchmod(folder.get(), 0700) != 0) {
        return fmt::format("{} could not be made private: {}", path, system_error_text(errno));
    }
    return folder;
}

std::string temporary_folder(const Environment& env) {
    for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
        if (auto value = env.get(name)) return *value;
    }
    return "/tmp";
}

std::variant<std::filesystem::path, std::string> make_private_temporary_folder(const Environment& env,
                                                                               std::string_view prefix) {
    const std::string base = temporary_folder(env);
    struct stat info {};
    if (::stat(base.c_str(), &info) != 0) return system_error_text(errno);
    if (!S_ISDIR(info.st_mode)) return system_error_text(ENOTDIR);
    std::string pattern = (std::filesystem::path{base} / fmt::format("{}XXXXXX", prefix)).string();
    // mkdtemp makes a new folder of a fresh name, readable by this user alone.
    if (::mkdtemp(pattern.data()) == nullptr) return system_error_text(errno);
    return std::filesystem::path{pattern};
}

PathProblem validate_private_directory(const std::string& path) {
    using namespace platform_private_files;
    return validate(path, true);
}

PathProblem validate_private_file(const std::string& path) {
    using namespace platform_private_files;
    return validate(path, false);
}

std::variant<Fd, std::string> create_private_file(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        int error = errno;
        if (error == EEXIST) return fmt::format("{} already exists; refusing to overwrite it", path);
        return fmt::format("{} could not be created: {}", path, system_error_text(error));
    }
    Fd owned(fd);
    // The umask may have taken bits away; never let it have added any.
    if (::fchmod(owned.get(), 0600) != 0) {
        int error = errno;
        owned.reset();
        ::unlink(path.c_str());
        return fmt::format("{} could not be made private: {}", path, system_error_text(error));
    }
    return owned;
}

PathProblem write_new_private_file(const std::string& path, std::string_view bytes) {
    auto created = create_private_file(path);
    if (auto* problem = std::get_if<std::string>(&created)) return *problem;
    Fd file = std::move(std::get<Fd>(created));
    PathProblem problem = write_all(file.get(), bytes);
    if (!problem && ::fsync(file.get()) != 0) problem = system_error_text(errno);
    if (!problem && ::close(file.release()) != 0) problem = system_error_text(errno);
    if (problem) {
        file.reset();
        ::unlink(path.c_str());
    }
    return problem;
}

std::variant<Fd, std::string> open_private_file(const std::string& path) {
    using namespace platform_private_files;
    bool missing = false;
    return open_checked(path, O_RDONLY, false, &missing);
}

PathProblem remove_file(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return system_error_text(errno);
    return std::nullopt;
}

PathProblem remove_empty_folder(const std::string& path) {
    if (::rmdir(path.c_str()) != 0) return system_error_text(errno);
    return std::nullopt;
}

std::optional<FileIdentity> identity_of(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

PathProblem remove_file_if_same(const std::string& path, const FileIdentity& identity) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return errno == ENOENT ? std::nullopt : PathProblem(system_error_text(errno));
    }
    if (info.st_dev != identity.device || info.st_ino != identity.inode) return std::nullopt;
    return remove_file(path);
}

PathProblem write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return system_error_text(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

std::optional<std::string> read_up_to(int fd, std::size_t limit, std::string* error) {
    std::string data;
    char buffer[16384];
    while (data.size() < limit) {
        std::size_t want = std::min(sizeof buffer, limit - data.size());
        ssize_t got = ::read(fd, buffer, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            if (error != nullptr) *error = system_error_text(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        data.append(buffer, static_cast<std::size_t>(got));
    }
    return data;
}

}  // namespace harbrix::platform
