#include "platform/file_steps.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>
#undef XXH_STATIC_LINKING_ONLY

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/random.hpp"

namespace harbrix::platform {

std::string system_error_text(int error) { return std::strerror(error); }

bool short_of_room(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::variant<std::string, SaveFailure> temporary_name_for(const std::string& path) {
    std::string suffix;
    if (const int error = append_random_hex(suffix, 8); error != 0) {
        return SaveFailure::failed(path, "written", error);
    }
    return fmt::format("{}.tmp.{}.{}", path, ::getpid(), suffix);
}

int write_all(int fd, std::string_view bytes, std::size_t* written) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            if (written != nullptr) *written = done;
            return error;
        }
        done += static_cast<std::size_t>(put);
    }
    if (written != nullptr) *written = done;
    return 0;
}

std::optional<std::string> read_up_to(int fd, std::size_t limit, std::string* error) {
    std::string data;
    char buffer[16384];
    while (data.size() < limit) {
        const std::size_t want = std::min(sizeof buffer, limit - data.size());
        const ssize_t got = ::read(fd, buffer, want);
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

int flush_to_disk(int fd) {
    if (::fsync(fd) == 0) return 0;
    const int error = errno;
    return error == EINVAL || error == EROFS || error == EOPNOTSUPP || error == ENOTSUP ? 0 : error;
}

int write_and_flush(int fd, std::string_view bytes) {
    if (const int error = write_all(fd, bytes); error != 0) return error;
    return flush_to_disk(fd);
}

int close_duplicate(int fd) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return errno;
    return ::close(copy) != 0 ? errno : 0;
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

static_assert(sizeof(XXH3_state_t) <= sizeof(unsigned char[576]) && alignof(XXH3_state_t) <= 64,
              "ByteTally holds the hash's state");

ByteTally::ByteTally() : state_{} {
    XXH3_64bits_reset(reinterpret_cast<XXH3_state_t*>(state_));
}

void ByteTally::add(std::string_view bytes) {
    auto* state = reinterpret_cast<XXH3_state_t*>(state_);
    while (!bytes.empty()) {
        const std::uint64_t room = kPart - count_ % kPart;
        const std::string_view taken = bytes.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(room, bytes.size())));
        XXH3_64bits_update(state, taken.data(), taken.size());
        count_ += taken.size();
        bytes.remove_prefix(taken.size());
        if (count_ % kPart == 0) {
            parts_.push_back(XXH3_64bits_digest(state));
            XXH3_64bits_reset(state);
        }
    }
}

std::uint64_t ByteTally::digest_of_the_last_part() const {
    return XXH3_64bits_digest(reinterpret_cast<const XXH3_state_t*>(state_));
}

bool ByteTally::operator==(const ByteTally& other) const {
    return count_ == other.count_ && parts_ == other.parts_ &&
           digest_of_the_last_part() == other.digest_of_the_last_part();
}

bool ByteTally::agrees_so_far_with(const ByteTally& whole) const {
    if (count_ > whole.count_) return false;
    if (count_ == whole.count_) return *this == whole;
    return std::equal(parts_.begin(), parts_.end(), whole.parts_.begin());
}

SavedFile::SavedFile(Fd fd, std::string path, PathRule rule, int folder)
    : fd_(std::move(fd)), path_(std::move(path)), rule_(rule), folder_(folder) {
    struct stat info {};
    if (fd_.valid() && ::fstat(fd_.get(), &info) == 0) identity_ = {info.st_dev, info.st_ino};
}

SavedFile SavedFile::nameless(Fd fd) { return SavedFile(std::move(fd), {}, PathRule::NoLink); }

void SavedFile::named_at(std::string path) {
    path_ = std::move(path);
    rule_ = PathRule::NoLink;
    folder_ = kNoFolder;
}

int SavedFile::folder() const { return folder_ == kNoFolder ? AT_FDCWD : folder_; }

namespace platform_file_steps {
namespace {

// Whether the open file `named` is the file of `identity`.
bool is_the_file(int named, const FileIdentity& identity) {
    struct stat info {};
    return ::fstat(named, &info) == 0 && info.st_dev == identity.device &&
           info.st_ino == identity.inode;
}

// Where the file open on `fd` is now, as /proc/self/fd tells it, where that is a path (not a
// removed file's) that names that very file; empty where it cannot be told.
std::string where_now(int fd, const FileIdentity& identity) {
    const std::string link = fmt::format("/proc/self/fd/{}", fd);
    char named[4096];
    const ssize_t length = ::readlink(link.c_str(), named, sizeof named - 1);
    if (length <= 0 || named[0] != '/') return {};
    const std::string at(named, static_cast<std::size_t>(length));
    struct stat info {};
    if (at.ends_with(" (deleted)") || ::lstat(at.c_str(), &info) != 0 ||
        info.st_dev != identity.device || info.st_ino != identity.inode) {
        return {};
    }
    return at;
}

}  // namespace
}  // namespace platform_file_steps

Fd SavedFile::open_to_read_back(int* error) const {
    const std::string link = fmt::format("/proc/self/fd/{}", fd_.get());
    Fd reading(::open(link.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
    if (reading.valid() || path_.empty() || errno != ENOENT) {
        if (!reading.valid() && error != nullptr) *error = errno;
        return reading;
    }
    // Without /proc the file is read at its path, reached as the save reached it (a link the
    // user gave followed, as `>` followed it), and only while that is the file written.
    const int follow = rule_ == PathRule::FollowsLinks ? 0 : O_NOFOLLOW;
    reading = Fd(::openat(folder(), path_.c_str(),
                          O_RDONLY | follow | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!reading.valid()) {
        if (error != nullptr) *error = errno;
        return reading;
    }
    if (!platform_file_steps::is_the_file(reading.get(), identity_)) {
        if (error != nullptr) *error = ENOENT;
        return Fd();
    }
    return reading;
}

std::string SavedFile::away_from_its_path() const {
    if (path_.empty() || !fd_.valid()) return {};
    struct stat info {};
    const int follow = rule_ == PathRule::FollowsLinks ? 0 : AT_SYMLINK_NOFOLLOW;
    const bool named = ::fstatat(folder(), path_.c_str(), &info, follow) == 0;
    // A path that cannot be asked (a folder above it unreadable) says nothing of the file.
    if (!named && errno != ENOENT) return {};
    if (named && info.st_dev == identity_.device && info.st_ino == identity_.inode) return {};
    const std::string now = platform_file_steps::where_now(fd_.get(), identity_);
    return fmt::format("; {} is at {} now: the file written there was moved away{}",
                       named ? "another file" : "nothing", path_,
                       now.empty() ? "" : fmt::format(", to {}", now));
}

namespace platform_file_steps {
namespace {

// Reads the file back from `offset`, at most `limit` bytes, each part given to `take`: whether
// all of them could be read, whatever `take` made of them (the errno value in `error` where not).
bool read_through(const SavedFile& file, std::uint64_t offset, std::uint64_t limit,
                  const std::function<void(std::string_view)>& take, int* error = nullptr) {
    const auto failed = [error](int number) {
        if (error != nullptr) *error = number;
        return false;
    };
    int unopened = 0;
    const Fd reading = file.open_to_read_back(&unopened);
    if (!reading.valid()) return failed(unopened);
    const auto start = static_cast<off_t>(offset);
    if (start != 0 && ::lseek(reading.get(), start, SEEK_SET) != start) return failed(errno);
    std::uint64_t done = 0;
    char buffer[65536];
    while (done < limit) {
        const auto want =
            static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, limit - done));
        const ssize_t got = ::read(reading.get(), buffer, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failed(errno);
        if (got == 0) break;
        take(std::string_view(buffer, static_cast<std::size_t>(got)));
        done += static_cast<std::uint64_t>(got);
    }
    return true;
}

// The verdict on a file that could not be read back to its end, nothing other than the bytes
// seen: its size as the file system gives it, where it gives one. Only a size other than the
// bytes written (or, asked FromItsStart, one short of them) says anything of what it holds.
ReadBack unread(int fd, std::uint64_t written, Asked asked) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return ReadBack::Unread;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    const bool agrees = asked == Asked::Exactly ? size == written : size >= written;
    return agrees ? ReadBack::Unread : ReadBack::Differs;
}

// The last close of the file, as `close` says: the errno value where it was refused.
int last_close(Fd& file, LastClose close) {
    if (close == LastClose::KeepingOpen) return close_keeping_open(file);
    const int error = close_duplicate(file.get());
    return error == EMFILE ? 0 : error;
}

}  // namespace
}  // namespace platform_file_steps

std::optional<std::string> SavedFile::read_back_part(std::uint64_t offset, std::uint64_t limit,
                                                     int* error) const {
    std::string held;
    const bool read = platform_file_steps::read_through(
        *this, offset, limit, [&held](std::string_view part) { held.append(part); }, error);
    if (!read) return std::nullopt;
    return held;
}

ReadBack SavedFile::read_back_as(std::string_view bytes, Asked asked) const {
    std::uint64_t at = 0;
    bool same = true;
    // Asked for exactly the bytes, a byte more is read to find one past them.
    const std::uint64_t limit = bytes.size() + (asked == Asked::Exactly ? 1 : 0);
    const bool read = platform_file_steps::read_through(*this, 0, limit, [&](std::string_view part) {
        same = same && at + part.size() <= bytes.size() && bytes.substr(at, part.size()) == part;
        at += part.size();
    });
    // Other bytes seen before a read was refused are a verdict all the same.
    if (!same) return ReadBack::Differs;
    if (!read) return platform_file_steps::unread(fd_.get(), bytes.size(), asked);
    return at == bytes.size() ? ReadBack::Holds : ReadBack::Differs;
}

ReadBack SavedFile::read_back_as(const ByteTally& tally) const {
    ByteTally held;
    const bool read = platform_file_steps::read_through(
        *this, 0, tally.count() + 1, [&](std::string_view part) { held.add(part); });
    // The parts seen before a read was refused are judged all the same: all of the bytes
    // against the whole tally, some of them against the parts they fill.
    if (!held.agrees_so_far_with(tally)) return ReadBack::Differs;
    if (!read) return platform_file_steps::unread(fd_.get(), tally.count(), Asked::Exactly);
    return held == tally ? ReadBack::Holds : ReadBack::Differs;
}

int SavedFileEnd::error() const {
    if (closed != 0) return closed;
    return read == ReadBack::Differs || !away.empty() ? EIO : 0;
}

template <typename Written>
SavedFileEnd SavedFile::ended(const Written& written, LastClose close) {
    SavedFileEnd end;
    end.closed = platform_file_steps::last_close(fd_, close);
    if (end.closed != 0) return end;
    // Asked while the file is still open, so that no file made since can have its identity.
    end.away = away_from_its_path();
    if (end.away.empty()) end.read = read_back_as(written);
    return end;
}

SavedFileEnd SavedFile::close_and_read_back(std::string_view bytes, LastClose close) {
    return ended(bytes, close);
}

SavedFileEnd SavedFile::close_and_read_back(const ByteTally& tally, LastClose close) {
    return ended(tally, close);
}

SaveProblem sync_folder(const std::string& path) {
    const Fd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return SaveFailure::failed(path, "opened", errno);
    if (const int error = flush_to_disk(folder.get()); error != 0) {
        return SaveFailure::failed(path, "flushed", error);
    }
    return std::nullopt;
}

}  // namespace harbrix::platform
