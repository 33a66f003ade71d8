#include "platform/private_files.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/folder_checks.hpp"
#include "platform/io.hpp"
#include "platform/random.hpp"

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

bool same_identity(const FileIdentity& one, const FileIdentity& other) {
    return one.device == other.device && one.inode == other.inode;
}

bool same_file(const struct stat& info, const FileIdentity& identity) {
    return info.st_dev == identity.device && info.st_ino == identity.inode;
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
    return SaveFailure::refused(path, link ? " is a symbolic link; refusing to use it" : " is a file, not a directory");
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
                ::fstatat(folder, step.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
            return not_a_folder(step.path, link);
        }
        return SaveFailure::failed(step.path, "opened", error);
    }
    if (made) ::fchmod(next.get(), mode);
    return next;
}

std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The room a file is given, in whole blocks of its file system: at most a page each, since a
// material of a few hundred bytes needs one block, and more would refuse a disk that has room
// for it.
struct Measure {
    std::uint64_t block;
    std::uint64_t need;
    std::uint64_t want;
};

Measure measure(int fd, RoomSize size) {
    struct statvfs system {};
    const std::uint64_t unit =
        ::fstatvfs(fd, &system) == 0 ? (system.f_frsize != 0 ? system.f_frsize : system.f_bsize) : 0;
    const std::uint64_t block = unit == 0 || unit > 4096 ? 4096 : unit;
    const auto in_blocks = [block](std::uint64_t bytes) {
        return std::max<std::uint64_t>((bytes + block - 1) / block, 1) * block;
    };
    const std::uint64_t need = in_blocks(size.needed);
    return Measure{block, need, std::max(in_blocks(size.wanted), need)};
}

// How much more room to take once the need is held, in whole blocks: all that is wanted while
// as much again stays free, so that a run of another profile renewing its token at the same
// time still finds the room even its largest credential needs; with less free, as much again
// as the need (a credential that grew by as much still fits) while at least what this run then
// holds stays free for the others, so that each of them still finds its own need.
std::uint64_t spare_room(int fd, const Measure& room) {
    struct statvfs system {};
    if (::fstatvfs(fd, &system) != 0) return 0;
    const std::uint64_t unit = system.f_frsize != 0 ? system.f_frsize : system.f_bsize;
    const std::uint64_t free = static_cast<std::uint64_t>(system.f_bavail) * unit;
    const std::uint64_t ample = free > room.want ? free - room.want : 0;
    const std::uint64_t shared = free > room.need ? std::min(room.need, (free - room.need) / 2) : 0;
    return std::min(room.want - room.need, std::max(ample, shared)) / room.block * room.block;
}

// Flushes what was written to the open file and closes a duplicate of its descriptor (a FUSE
// share tells a full quota only at the close): the errno value of the step that failed, else 0.
int flush_and_close_once(int fd) {
    // A file of a pseudo file system has nothing to flush.
    if (::fsync(fd) != 0 && errno != EINVAL) return errno;
    return close_duplicate(fd);
}

// Proves `bytes` of room in the open file by writing that many zeros from its start (whatever
// it held before goes first), flushed and closed once: the errno value of the step that
// failed, else 0.
int prove_by_zeros(int fd, std::uint64_t bytes) {
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) return errno;
    if (write_all(fd, std::string(static_cast<std::size_t>(bytes), '\0'))) return errno;
    return flush_and_close_once(fd);
}

// Takes more room in the reserve open on `fd`, which holds the need proven: zeros after it.
// Where the disk or quota refuses them, the reserve goes back to the need, proven again, and
// only a failure of that is told (the errno value).
int extend_by_zeros(int fd, const Measure& room) {
    const std::uint64_t extra = spare_room(fd, room);
    if (extra == 0) return 0;
    const bool taken = !write_all(fd, std::string(static_cast<std::size_t>(extra), '\0')) &&
                       flush_and_close_once(fd) == 0;
    if (taken) return 0;
    // A share that cuts a file only to nothing has its zeros written again.
    if (::ftruncate(fd, static_cast<off_t>(room.need)) == 0 && ::lseek(fd, 0, SEEK_END) >= 0 &&
        flush_and_close_once(fd) == 0) {
        return 0;
    }
    return prove_by_zeros(fd, room.need);
}

// Takes more room ahead in the file open on `fd`, which holds the need reserved: after it, so
// that a refusal takes back nothing of the need (a file system may undo the whole range it
// was asked for), halved while the disk or quota refuses.
void extend_ahead(int fd, const Measure& room) {
    for (std::uint64_t extra = spare_room(fd, room); extra >= room.block; extra = extra / 2 / room.block * room.block) {
        if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(room.need), static_cast<off_t>(extra)) == 0 ||
            !short_of_room(errno)) {
            return;
        }
    }
}

// Gives back the room held beyond the first `length` bytes of the open file by cutting it
// there: the errno value of the cut when the file then holds more than those bytes, else 0 (a
// file system that cuts a file only to nothing keeps the room held beyond the bytes, which
// does no harm while the file holds its bytes and nothing after them).
int give_back_room(int fd, std::uint64_t length) {
    if (::ftruncate(fd, static_cast<off_t>(length)) == 0) return 0;
    const int error = errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return errno;
    return info.st_size == static_cast<off_t>(length) ? 0 : error;
}

}  // namespace
}  // namespace platform_private_files

std::string system_error_text(int error) { return std::strerror(error); }

bool short_of_room(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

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
    while (first_missing > 0 && ::stat(steps[first_missing - 1].path.c_str(), &info) != 0) --first_missing;
    const std::string base = first_missing > 0 ? steps[first_missing - 1].path : path.starts_with('/') ? "/" : ".";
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
    if (::mkdir(path.c_str(), mode) != 0 && errno != EEXIST) return SaveFailure::failed(path, "created", errno);
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        int error = errno;
        // A link opened as a folder without following says ENOTDIR or ELOOP; tell it by name.
        struct stat info {};
        bool link = (error == ELOOP || error == ENOTDIR) && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
        if (link || error == ELOOP) return SaveFailure::refused(path, " is a symbolic link; refusing to use it");
        if (error == ENOTDIR) return SaveFailure::refused(path, " is the wrong file type; refusing to use it");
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
    if (info.st_uid != ::geteuid()) return SaveFailure::refused(path, fmt::format(": the owner is uid {}", info.st_uid));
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
    remove_left_by_dead_runs(AT_FDCWD, path);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        int error = errno;
        if (error == EEXIST) return fmt::format("{} already exists; refusing to overwrite it", path);
        return fmt::format("{} could not be created: {}", path, system_error_text(error));
    }
    Fd owned(fd);
    const auto made = identity_of(owned.get());
    auto problem = make_private(owned.get(), path);
    if (!problem) return owned;
    if (made) remove_and_close(path, owned, *made);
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
    if (::fstat(fd, &info) != 0) return fmt::format("it could not be examined: {}", system_error_text(errno));
    if (info.st_uid == ::geteuid() && (info.st_mode & 077) == 0) return std::nullopt;
    if (info.st_uid != ::geteuid()) {
        return fmt::format("its file system keeps no private access (the file belongs to uid {})", info.st_uid);
    }
    return fmt::format("its file system keeps no private access (the file stays mode {:04o})", info.st_mode & 07777);
}

int reserve_room(int fd, std::uint64_t bytes) {
    if (bytes == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes)) == 0) return 0;
    return errno == ENOSPC || errno == EDQUOT || errno == EFBIG ? errno : 0;
}

std::variant<HeldRoom, SaveFailure> HeldRoom::hold(int fd, const std::string& path, RoomSize size) {
    HeldRoom held;
    if (const int error = held.take(fd, path, size); error != 0) return SaveFailure::failed(path, "written", error);
    return held;
}

int HeldRoom::take(int fd, const std::string& path, RoomSize size) {
    using namespace platform_private_files;
    const Measure room = measure(fd, size);
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(room.need)) == 0) {
        in_file_ = true;
        extend_ahead(fd, room);
        return 0;
    }
    if (short_of_room(errno)) return errno;
    // The file system reserves nothing ahead: a reserve of its own holds the room.
    const std::string folder = folder_of(path);
    reserve_.reset(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!reserve_.valid()) {
        // A file system or kernel without nameless files says so in one of three ways; any
        // other failure is the folder's own, which the file's bytes would meet as well.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
        if (keeps_every_name(folder)) {
            // A reserve named there would stay: the room is proven in the file itself, and
            // taken away again, so that its bytes still go from its start.
            if (const int error = prove_by_zeros(fd, room.need); error != 0) return error;
            if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) return errno;
            return 0;
        }
        // A name of its own, short whatever the file's name (which may be as long as the
        // system allows), that no other writer picks.
        std::string suffix;
        if (const int error = append_random_hex(suffix, 8); error != 0) return error;
        const std::string name = fmt::format("{}/.harbrix-room.tmp.{}.{}", folder, ::getpid(), suffix);
        ListedNewFile made = create_listed_file(AT_FDCWD, name, name, O_WRONLY, 0600);
        if (!made.fd.valid()) return made.error;
        reserve_ = std::move(made.fd);
        name_ = name;
        made_ = made.identity;
        listed_ = std::move(made.listed);
    }
    if (const int error = prove_by_zeros(reserve_.get(), room.need); error != 0) return error;
    if (const int error = extend_by_zeros(reserve_.get(), room); error != 0) return error;
    return 0;
}

HeldRoom::HeldRoom(HeldRoom&& other) noexcept
    : reserve_(std::move(other.reserve_)),
      name_(std::exchange(other.name_, std::string())),
      made_(other.made_),
      listed_(std::move(other.listed_)),
      in_file_(std::exchange(other.in_file_, false)),
      written_(std::exchange(other.written_, 0)) {}

HeldRoom& HeldRoom::operator=(HeldRoom&& other) noexcept {
    if (this != &other) {
        give_back();
        reserve_ = std::move(other.reserve_);
        name_ = std::exchange(other.name_, std::string());
        made_ = other.made_;
        listed_ = std::move(other.listed_);
        in_file_ = std::exchange(other.in_file_, false);
        written_ = std::exchange(other.written_, 0);
    }
    return *this;
}

HeldRoom::~HeldRoom() { give_back(); }

void HeldRoom::give_back() {
    // A named reserve goes by its name while it is still open, so that no file made since can
    // have its identity (or, on a share that will not remove an open file, once it is closed);
    // it is taken off the list only once it is gone.
    if (!name_.empty()) remove_and_close(AT_FDCWD, name_, reserve_, made_);
    reserve_.reset();
    listed_.end();
    name_.clear();
}

SaveProblem HeldRoom::write(int fd, const std::string& path, std::string_view bytes) {
    // The room a reserve held goes back just before the bytes that take it.
    give_back();
    if (write_all(fd, bytes)) return SaveFailure::failed(path, "written", errno);
    written_ += bytes.size();
    return std::nullopt;
}

SaveProblem HeldRoom::finish(int fd, const std::string& path) {
    using namespace platform_private_files;
    give_back();
    if (in_file_) {
        if (const int error = give_back_room(fd, written_); error != 0) {
            return SaveFailure::failed(path, "written", error);
        }
        in_file_ = false;
    }
    if (::fsync(fd) != 0) return SaveFailure::failed(path, "written", errno);
    return std::nullopt;
}

int close_duplicate(int fd) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return errno;
    return ::close(copy) != 0 ? errno : 0;
}

PathProblem write_and_flush(int fd, std::string_view bytes) {
    if (auto problem = write_all(fd, bytes)) return problem;
    if (::fsync(fd) != 0) return system_error_text(errno);
    return std::nullopt;
}

int close_keeping_open(Fd& file) {
    Fd kept(::fcntl(file.get(), F_DUPFD_CLOEXEC, 0));
    // Without a spare descriptor, closing the only one would lose the file (a nameless one
    // could no longer be named): it is kept as it is.
    if (!kept.valid()) return errno == EMFILE ? 0 : errno;
    const int closed = ::close(file.release());
    const int error = closed != 0 ? errno : 0;
    file = std::move(kept);
    return error;
}

int remove_and_close(int folder, const std::string& name, Fd& file, const FileIdentity& identity) {
    using namespace platform_private_files;
    struct stat info {};
    const auto names_it = [&] {
        return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
               same_file(info, identity);
    };
    if (!names_it()) {
        file.reset();
        return 0;
    }
    // Only while `file` is open is a file of its identity sure to be this one. A descriptor of
    // the name alone (O_PATH, which opens nothing on a share) found to be that very file then
    // holds the identity across the close, so no file made meanwhile can take it.
    const auto open = file.valid() ? identity_of(file.get()) : std::nullopt;
    const Fd held(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    const bool at_limit = !held.valid() && (errno == EMFILE || errno == ENFILE);
    const auto named = held.valid() ? identity_of(held.get()) : std::nullopt;
    if (!open || !named || !same_identity(*open, identity) || !same_identity(*named, identity)) {
        // Nothing holds the identity past the close (no descriptor to spare, or the file not
        // open): the name goes now, while it is still known to be this file.
        if (::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT) {
            file.reset();
            return 0;
        }
        const int refused = errno;
        struct stat before {};
        if (!at_limit || !open || !same_identity(*open, identity) || ::fstat(file.get(), &before) != 0) {
            file.reset();
            return refused;
        }
        // At the limit of descriptors on a share that will not remove an open file: the close
        // frees one for the name, and the file found there is this one only if nothing about it
        // changed, its change time to the nanosecond included (a file made since at the name,
        // given the freed inode number, has a change time of its own).
        file.reset();
        const Fd after(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat now {};
        if (!after.valid() || ::fstat(after.get(), &now) != 0 || !S_ISREG(now.st_mode) || !same_file(now, identity) ||
            now.st_ctim.tv_sec != before.st_ctim.tv_sec || now.st_ctim.tv_nsec != before.st_ctim.tv_nsec) {
            return refused;
        }
        return ::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT ? 0 : errno;
    }
    // Removed only once closed: a share that will not remove an open file (a FUSE share hides
    // one by a rename it may refuse) takes the removal then, and one that makes a name again
    // at the close of a file removed while open (rclone without its cache) has nothing to make.
    file.reset();
    if (!names_it()) return 0;
    return ::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT ? 0 : errno;
}

int remove_and_close(const std::string& path, Fd& file, const FileIdentity& identity) {
    return remove_and_close(AT_FDCWD, path, file, identity);
}

PathProblem write_new_private_file(const std::string& path, std::string_view bytes) {
    auto created = create_private_file(path);
    if (auto* problem = std::get_if<std::string>(&created)) return *problem;
    Fd file = std::move(std::get<Fd>(created));
    const auto made = identity_of(file.get());
    PathProblem problem = write_and_flush(file.get(), bytes);
    if (!problem) {
        if (const int error = close_keeping_open(file); error != 0) problem = system_error_text(error);
    }
    if (problem && made) remove_and_close(path, file, *made);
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

bool still_names(const std::string& path, const FileIdentity& identity) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && info.st_dev == identity.device && info.st_ino == identity.inode;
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
