#include "platform/private_files.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/file_steps.hpp"
#include "platform/io.hpp"
#include "platform/left_copies.hpp"
#include "platform/removal.hpp"
#include "platform/save_failure.hpp"

namespace harbrix::platform {
namespace platform_private_files {
namespace {

// Who may open it: the current user alone.
PathProblem check_private(const struct stat& info) {
    if (info.st_uid != ::geteuid()) {
        return fmt::format("the owner is uid {}", info.st_uid);
    }
    if ((info.st_mode & 077) != 0) {
        return fmt::format("mode {:04o} allows group or other users", info.st_mode & 07777);
    }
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
    if (auto problem = check_private(info)) return *problem;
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

// One folder of a path: the path up to and including it, as written, and its own name.
struct Step {
    std::string path;
    std::string name;
};

// The folders a path names, from the outermost; repeated and trailing slashes name none.
std::vector<Step> steps_of(const std::string& path) {
    std::vector<Step> steps;
    std::size_t at = 0;
    while (at < path.size()) {
        if (path[at] == '/') {
            ++at;
            continue;
        }
        std::size_t end = std::min(path.find('/', at), path.size());
        steps.push_back(Step{path.substr(0, end), path.substr(at, end - at)});
        at = end;
    }
    return steps;
}

// Why an entry that stands where a folder goes is refused.
SaveFailure not_a_folder(const std::string& path, bool link) {
    return SaveFailure::refused(
        path, link ? " is a symbolic link; refusing to use it" : " is a file, not a directory");
}

// Opens the folder `step` names inside `folder`, making it first when it is missing. Each folder
// is reached from the descriptor of the one above and never through a link, so a name that
// someone turns into a link or a file meanwhile is refused rather than followed; the mode is set
// through the descriptor, and only on a folder this call made: one made there by someone else
// meanwhile is theirs and keeps its mode.
std::variant<Fd, SaveFailure> walk_into(int folder, const Step& step, mode_t mode) {
    const bool made = ::mkdirat(folder, step.name.c_str(), mode) == 0;
    if (!made && errno != EEXIST) return SaveFailure::failed(step.path, "created", errno);
    Fd next(::openat(folder, step.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.valid()) {
        const int error = errno;
        struct stat info {};
        if (error == ELOOP || error == ENOTDIR) {
            const bool link =
                ::fstatat(folder, step.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISLNK(info.st_mode);
            return not_a_folder(step.path, link);
        }
        return SaveFailure::failed(step.path, "opened", error);
    }
    if (made) ::fchmod(next.get(), mode);
    return next;
}

}  // namespace
}  // namespace platform_private_files

SaveProblem ensure_directory(const std::string& path) {
    using namespace platform_private_files;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode)) return not_a_folder(path, S_ISLNK(info.st_mode));
        return std::nullopt;
    }
    const std::vector<Step> steps = steps_of(path);
    if (steps.empty()) return SaveFailure::failed(path, "created", ENOENT);
    // The deepest folder above that is there already is taken as the user has it, a link to a
    // folder included (a configuration folder kept elsewhere); what lies below it is walked.
    std::size_t first_missing = steps.size() - 1;
    while (first_missing > 0 && ::stat(steps[first_missing - 1].path.c_str(), &info) != 0) {
        --first_missing;
    }
    const std::string base = first_missing > 0       ? steps[first_missing - 1].path
                             : path.starts_with('/') ? "/"
                                                     : ".";
    Fd folder(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) {
        if (errno == ENOTDIR) return not_a_folder(base, false);
        return SaveFailure::failed(base, "opened", errno);
    }
    // Folders above are ordinary ones, 0755 whatever the umask; the folder itself is 0700.
    for (std::size_t i = first_missing; i < steps.size(); ++i) {
        auto next = walk_into(folder.get(), steps[i], i + 1 == steps.size() ? 0700 : 0755);
        if (auto* problem = std::get_if<SaveFailure>(&next)) return std::move(*problem);
        folder = std::move(std::get<Fd>(next));
    }
    return std::nullopt;
}

std::variant<Fd, SaveFailure> open_real_directory(const std::string& path, FileMode mode) {
    if (::mkdir(path.c_str(), mode) != 0 && errno != EEXIST) {
        return SaveFailure::failed(path, "created", errno);
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        int error = errno;
        // A link opened as a folder without following says ENOTDIR or ELOOP; tell it by name.
        struct stat info {};
        bool link = (error == ELOOP || error == ENOTDIR) && ::lstat(path.c_str(), &info) == 0 &&
                    S_ISLNK(info.st_mode);
        if (link || error == ELOOP) {
            return SaveFailure::refused(path, " is a symbolic link; refusing to use it");
        }
        if (error == ENOTDIR) {
            return SaveFailure::refused(path, " is the wrong file type; refusing to use it");
        }
        return SaveFailure::failed(path, "opened", error);
    }
    return Fd(fd);
}

std::variant<Fd, SaveFailure> open_private_directory(const std::string& path) {
    auto opened = open_real_directory(path, 0700);
    if (auto* problem = std::get_if<SaveFailure>(&opened)) return std::move(*problem);
    Fd folder = std::move(std::get<Fd>(opened));
    struct stat info {};
    if (::fstat(folder.get(), &info) != 0) return SaveFailure::failed(path, "examined", errno);
    if (info.st_uid != ::geteuid()) {
        return SaveFailure::refused(path, fmt::format(": the owner is uid {}", info.st_uid));
    }
    // Bits the umask left or an earlier run gave go; the descriptor is the folder just checked.
    if ((info.st_mode & 077) != 0 && ::fchmod(folder.get(), 0700) != 0) {
        return SaveFailure::failed(path, "made private", errno);
    }
    return folder;
}

std::string temporary_folder(const Environment& env) {
    for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
        if (auto value = env.get(name)) return *value;
    }
    return "/tmp";
}

std::variant<std::filesystem::path, std::string> make_private_temporary_folder(
    const Environment& env, std::string_view prefix) {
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
    remove_left_by_dead_runs(AT_FDCWD, path);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        int error = errno;
        if (error == EEXIST) {
            return fmt::format("{} already exists; refusing to overwrite it", path);
        }
        return fmt::format("{} could not be created: {}", path, system_error_text(error));
    }
    Fd owned(fd);
    const auto made = identity_of(owned.get());
    auto problem = make_private(owned.get(), path);
    if (!problem) return owned;
    // A file that could not go again (its identity unknown, or the share keeping it) is named.
    problem->left += remove_made_file(path, owned, made);
    return problem->text();
}

SaveProblem make_private(int fd, const std::string& path) {
    // The umask may have taken bits away; never let it have added any.
    if (::fchmod(fd, 0600) != 0) return SaveFailure::failed(path, "made private", errno);
    if (auto refused = kept_private(fd)) return SaveFailure::refused("", std::move(*refused));
    return std::nullopt;
}

PathProblem kept_private(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return fmt::format("it could not be examined: {}", system_error_text(errno));
    }
    if (info.st_uid == ::geteuid() && (info.st_mode & 077) == 0) return std::nullopt;
    if (info.st_uid != ::geteuid()) {
        return fmt::format("its file system keeps no private access (the file belongs to uid {})",
                           info.st_uid);
    }
    return fmt::format("its file system keeps no private access (the file stays mode {:04o})",
                       info.st_mode & 07777);
}

PathProblem write_new_private_file(const std::string& path, std::string_view bytes) {
    auto created = create_private_file(path);
    if (auto* problem = std::get_if<std::string>(&created)) return *problem;
    SavedFile file(std::move(std::get<Fd>(created)), path, PathRule::NoLink);
    const auto made = identity_of(file.fd());
    int error = write_and_flush(file.fd(), bytes);
    // Read back as its bytes at its path, or it is not the file it was made to be.
    std::string away;
    if (error == 0) {
        const SavedFileEnd end = file.close_and_read_back(bytes);
        error = end.error();
        away = end.away;
    }
    if (error == 0) return std::nullopt;
    return system_error_text(error) + away + remove_made_file(path, file.descriptor(), made);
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

bool still_names(const std::string& path, const FileIdentity& identity) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && info.st_dev == identity.device &&
           info.st_ino == identity.inode;
}

}  // namespace harbrix::platform
