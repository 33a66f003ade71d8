#include "platform/atomic_file.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/interrupted_cleanup.hpp"
#include "platform/random.hpp"

namespace harbrix::platform {
namespace platform_atomic_file {
namespace {

std::string folder_of(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name no other writer picks: the process id keeps this program's writers apart, the random
// part keeps two writes of one process apart.
std::variant<std::string, std::string> temporary_name_for(const std::string& path) {
    unsigned char bytes[8];
    if (int error = fill_random_bytes(reinterpret_cast<char*>(bytes), sizeof bytes); error != 0) {
        return std::variant<std::string, std::string>(
            std::in_place_index<1>,
            fmt::format("{} could not be written: {}", path, system_error_text(error)));
    }
    std::string suffix;
    for (unsigned char byte : bytes) suffix += fmt::format("{:02x}", byte);
    return std::variant<std::string, std::string>(
        std::in_place_index<0>, fmt::format("{}.tmp.{}.{}", path, ::getpid(), suffix));
}

// The name a write through `path` reaches: each link at the end followed as open(2) follows it,
// the links on the way there being the system's to follow. A name with nothing there (a
// dangling link's target included) is the file such an open would create. The error number
// when it cannot be told.
std::variant<std::string, int> follow_final_links(std::string path) {
    // The system's own limit on links followed in one lookup.
    constexpr int max_links = 40;
    for (int followed = 0; followed <= max_links; ++followed) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno == ENOENT) return path;
            return errno;
        }
        if (!S_ISLNK(info.st_mode)) return path;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) return errno;
        // A link rewritten longer since it was examined: looked at again.
        if (static_cast<std::size_t>(length) == target.size()) continue;
        target.resize(static_cast<std::size_t>(length));
        if (target.starts_with('/')) {
            path = std::move(target);
        } else {
            const std::string folder = folder_of(path);
            path = folder == "/" ? "/" + target : folder + "/" + target;
        }
    }
    return ELOOP;
}

// A folder that cannot be flushed at all (some file systems refuse) is no failure of ours.
PathProblem sync_folder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fmt::format("{} could not be opened: {}", folder, system_error_text(errno));
    Fd owned(fd);
    if (::fsync(owned.get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        return fmt::format("{} could not be flushed: {}", folder, system_error_text(errno));
    }
    return std::nullopt;
}

}  // namespace
}  // namespace platform_atomic_file

std::variant<AtomicFile, std::string> AtomicFile::create(const std::string& path, FileMode mode, int* error) {
    using namespace platform_atomic_file;
    if (error != nullptr) *error = 0;
    auto named = temporary_name_for(path);
    if (named.index() == 1) return std::get<1>(std::move(named));
    return create_at(path, std::get<0>(std::move(named)), mode, error);
}

std::variant<AtomicFile, std::string> AtomicFile::create_at(const std::string& path, std::string temporary,
                                                            FileMode mode, int* error) {
    int ignored = 0;
    int& cause = error != nullptr ? *error : ignored;
    cause = 0;
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        cause = errno;
        return fmt::format("{} could not be created: {}", temporary, system_error_text(cause));
    }
    AtomicFile file(path, std::move(temporary), Fd(fd));
    struct stat info {};
    if (::fstat(file.fd_.get(), &info) != 0) {
        cause = errno;
        std::string problem = fmt::format("{} could not be examined: {}", file.temporary_,
                                          system_error_text(errno));
        file.discard();
        return problem;
    }
    if (!S_ISREG(info.st_mode)) {
        std::string problem = fmt::format("{} is the wrong file type; refusing to use it", file.temporary_);
        file.discard();
        return problem;
    }
    // The umask may have taken bits away; the file must end up with exactly the mode asked for.
    if (::fchmod(file.fd_.get(), mode) != 0) {
        cause = errno;
        std::string problem = fmt::format("{} could not be given mode {:04o}: {}", file.temporary_,
                                          mode, system_error_text(errno));
        file.discard();
        return problem;
    }
    return file;
}

std::variant<AtomicFile, std::string> AtomicFile::create_new(const std::string& path, FileMode mode) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) return fmt::format("{} already exists; refusing to overwrite it", path);
    if (errno != ENOENT) return fmt::format("{} could not be examined: {}", path, system_error_text(errno));
    return create(path, mode);
}

std::variant<AtomicFile, std::string> AtomicFile::create_truncating(const std::string& path, FileMode mode,
                                                                    int* error) {
    using namespace platform_atomic_file;
    int ignored = 0;
    int& cause = error != nullptr ? *error : ignored;
    cause = 0;
    const auto examined = follow_final_links(path);
    if (const int* failed = std::get_if<int>(&examined)) {
        cause = *failed;
        return fmt::format("{} could not be examined: {}", path, system_error_text(cause));
    }
    const std::string& target = std::get<std::string>(examined);
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            cause = errno;
            return fmt::format("{} could not be examined: {}", target, system_error_text(cause));
        }
        return create(target, mode, error);
    }
    if (S_ISDIR(info.st_mode)) {
        cause = EISDIR;
        return fmt::format("{} could not be opened: {}", target, system_error_text(cause));
    }
    if (!S_ISREG(info.st_mode)) {
        // A device or a FIFO takes the bytes as they come; a file put in its place would
        // take it away from whoever else uses it (/dev/null, say).
        int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            cause = errno;
            return fmt::format("{} could not be opened: {}", target, system_error_text(cause));
        }
        AtomicFile direct(target, std::string(), Fd(fd));
        direct.direct_ = true;
        return direct;
    }
    const FileMode kept_mode = info.st_mode & 07777;
    auto created = create(target, kept_mode, error);
    auto* file = std::get_if<AtomicFile>(&created);
    if (file == nullptr || (info.st_uid == ::geteuid() && info.st_gid == ::getegid())) return created;
    // Only a privileged user may give a file away; anyone may give it a group they are in.
    // Taking the owner or the group clears the set-id bits, so the mode is given again.
    int given = ::fchown(file->fd_.get(), info.st_uid, info.st_gid);
    if (given != 0 && errno == EPERM) given = ::fchown(file->fd_.get(), static_cast<uid_t>(-1), info.st_gid);
    std::string problem;
    if (given != 0 && errno != EPERM) {
        cause = errno;
        problem = fmt::format("{} could not be given the owner of {}: {}", file->temporary_, target,
                              system_error_text(cause));
    } else if (::fchmod(file->fd_.get(), kept_mode) != 0) {
        cause = errno;
        problem = fmt::format("{} could not be given mode {:04o}: {}", file->temporary_, kept_mode,
                              system_error_text(cause));
    }
    if (problem.empty()) return created;
    file->discard();
    return problem;
}

AtomicFile::AtomicFile(std::string path, std::string temporary, Fd fd)
    : path_(std::move(path)), temporary_(std::move(temporary)), fd_(std::move(fd)) {
    if (!temporary_.empty()) listed_ = list_temporary(temporary_.c_str());
}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : path_(std::move(other.path_)),
      temporary_(std::exchange(other.temporary_, std::string())),
      fd_(std::move(other.fd_)),
      committed_(other.committed_),
      direct_(other.direct_),
      listed_(std::exchange(other.listed_, -1)),
      error_(other.error_),
      unflushed_(std::move(other.unflushed_)) {}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
    if (this != &other) {
        discard();
        path_ = std::move(other.path_);
        temporary_ = std::exchange(other.temporary_, std::string());
        fd_ = std::move(other.fd_);
        committed_ = other.committed_;
        direct_ = other.direct_;
        listed_ = std::exchange(other.listed_, -1);
        error_ = other.error_;
        unflushed_ = std::move(other.unflushed_);
    }
    return *this;
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard() {
    fd_.reset();
    if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
    unlist();
    temporary_.clear();
}

void AtomicFile::unlist() {
    unlist_temporary(std::exchange(listed_, -1));
}

PathProblem AtomicFile::write(std::string_view bytes) {
    if (!fd_.valid()) return fmt::format("{} is no longer open for writing", path_);
    if (auto problem = write_all(fd_.get(), bytes)) {
        error_ = errno;
        std::string text = fmt::format("{} could not be written: {}", written_path(), *problem);
        discard();
        return text;
    }
    return std::nullopt;
}

PathProblem AtomicFile::finish_writing() {
    if (!fd_.valid()) return fmt::format("{} is no longer open for writing", path_);
    // A device or a FIFO has nothing to flush (most refuse fsync); its close still tells.
    if ((!direct_ && ::fsync(fd_.get()) != 0) || ::close(fd_.release()) != 0) {
        error_ = errno;
        std::string text = fmt::format("{} could not be written: {}", written_path(), system_error_text(errno));
        discard();
        return text;
    }
    return std::nullopt;
}

PathProblem AtomicFile::commit() {
    if (auto problem = finish_writing()) return problem;
    if (direct_) {
        committed_ = true;
        return std::nullopt;
    }
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) return move_failed();
    return placed();
}

PathProblem AtomicFile::commit_new() {
    if (auto problem = finish_writing()) return problem;
    int moved = ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE);
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
        // A file system without the no-replace move: a second name made by link(2) never
        // replaces either, and the temporary name then goes.
        moved = ::link(temporary_.c_str(), path_.c_str());
        if (moved == 0) ::unlink(temporary_.c_str());
    }
    if (moved != 0) return move_failed();
    return placed();
}

PathProblem AtomicFile::commit_over(const FileIdentity& placeholder) {
    if (auto problem = finish_writing()) return problem;
    struct stat info {};
    bool ours = ::lstat(path_.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_dev == placeholder.device &&
                info.st_ino == placeholder.inode;
    if (!ours) {
        // Whatever took the place of the file this program made is someone else's: kept.
        error_ = EEXIST;
        std::string text = fmt::format("{} is no longer the file this program created; refusing to replace it", path_);
        discard();
        return text;
    }
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) return move_failed();
    return placed();
}

std::string AtomicFile::move_failed() {
    error_ = errno;
    std::string text = error_ == EEXIST ? fmt::format("{} already exists; refusing to overwrite it", path_)
                                        : fmt::format("{} could not be moved into place at {}: {}", temporary_, path_,
                                                      system_error_text(error_));
    discard();
    return text;
}

// The file is in place from the move on, whatever the folder's flush says: that failure only
// leaves the move less sure to outlive a power loss, so the caller may warn but never report
// the write as failed (nor try it again over the file now there).
PathProblem AtomicFile::placed() {
    using namespace platform_atomic_file;
    committed_ = true;
    unlist();
    temporary_.clear();
    if (auto problem = sync_folder(folder_of(path_))) {
        unflushed_ = std::move(problem);
    }
    return std::nullopt;
}

PathProblem AtomicFile::remove() {
    fd_.reset();
    if (committed_ || temporary_.empty()) return std::nullopt;
    if (::unlink(temporary_.c_str()) != 0 && errno != ENOENT) {
        std::string text = fmt::format("{} could not be removed: {}", temporary_, system_error_text(errno));
        // Kept, so that the caller can say where it is; never tried again.
        committed_ = true;
        unlist();
        return text;
    }
    unlist();
    temporary_.clear();
    return std::nullopt;
}

PathProblem save_file_atomically(const std::string& path, std::string_view bytes, FileMode mode, Existing existing) {
    auto created = existing == Existing::Replace    ? AtomicFile::create(path, mode)
                   : existing == Existing::Truncate ? AtomicFile::create_truncating(path, mode)
                                                    : AtomicFile::create_new(path, mode);
    if (auto* problem = std::get_if<std::string>(&created)) return *problem;
    auto& file = std::get<AtomicFile>(created);
    if (auto problem = file.write(bytes)) return problem;
    return existing == Existing::Refuse ? file.commit_new() : file.commit();
}

}  // namespace harbrix::platform

