#include "platform/room.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include "platform/file_steps.hpp"
#include "platform/folder_checks.hpp"
#include "platform/private_files.hpp"
#include "platform/random.hpp"
#include "platform/removal.hpp"

namespace harbrix::platform {
namespace platform_room {
namespace {

// What the file system of an open file has free, in its own blocks.
struct FreeRoom {
    // The file system's block, 0 when it tells none.
    std::uint64_t block = 0;
    std::uint64_t free = 0;
    // Whether it tells its size at all: a share that counts nothing says 0 blocks in all.
    bool counted = false;
};

FreeRoom free_room(int fd) {
    struct statvfs system {};
    if (::fstatvfs(fd, &system) != 0) return {};
    const std::uint64_t block = system.f_frsize != 0 ? system.f_frsize : system.f_bsize;
    // The blocks a file system keeps back for the superuser are this process's too when it is one.
    const auto blocks = ::geteuid() == 0 ? system.f_bfree : system.f_bavail;
    return FreeRoom{block, static_cast<std::uint64_t>(blocks) * block,
                    system.f_blocks != 0 && block != 0};
}

// The room a file is given, in whole blocks of its file system: at most a page each, since a
// material of a few hundred bytes needs one block, and more would refuse a disk that has room
// for it.
struct Measure {
    std::uint64_t block;
    std::uint64_t need;
    std::uint64_t want;
    // The need itself, in bytes, which its whole blocks round up.
    std::uint64_t exact;
};

Measure measure(int fd, RoomSize size) {
    const std::uint64_t unit = free_room(fd).block;
    const std::uint64_t block = unit == 0 || unit > 4096 ? 4096 : unit;
    const auto in_blocks = [block](std::uint64_t bytes) {
        return std::max<std::uint64_t>((bytes + block - 1) / block, 1) * block;
    };
    const std::uint64_t need = in_blocks(size.needed);
    return Measure{block, need, std::max(in_blocks(size.wanted), need), size.needed};
}

// How much more room to take once the need is held, in whole blocks: all that is wanted while
// as much again stays free, so that a run of another profile renewing its token at the same
// time still finds the room even its largest credential needs; with less free, as much again
// as the need (a credential that grew by as much still fits) while at least what this run then
// holds stays free for the others, so that each of them still finds its own need.
std::uint64_t spare_room(int fd, const Measure& room) {
    const FreeRoom system = free_room(fd);
    if (system.block == 0) return 0;
    const std::uint64_t free = system.free;
    const std::uint64_t ample = free > room.want ? free - room.want : 0;
    const std::uint64_t shared = free > room.need ? std::min(room.need, (free - room.need) / 2) : 0;
    return std::min(room.want - room.need, std::max(ample, shared)) / room.block * room.block;
}

// Flushes what was written to the open file and closes a duplicate of its descriptor (a FUSE
// share tells a full quota only at the close): the errno value of the step that failed, else 0.
int flush_and_close_once(int fd) {
    if (const int error = flush_to_disk(fd); error != 0) return error;
    return close_duplicate(fd);
}

// Proves `bytes` of room in the open file by writing that many zeros from its start (whatever
// it held before goes first), flushed and closed once: the errno value of the step that
// failed, else 0.
int prove_by_zeros(int fd, std::uint64_t bytes) {
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) return errno;
    if (const int error = write_all(fd, std::string(static_cast<std::size_t>(bytes), '\0'));
        error != 0) {
        return error;
    }
    return flush_and_close_once(fd);
}

// What proving the need found: the errno value of the refusal (0 where the room is proven), and
// whether the need's whole blocks were taken, or only its own bytes.
struct Proof {
    int refused = 0;
    bool whole = false;
};

// Proves the need by zeros in the file open on `fd` (a reserve, or the file itself), in whole
// blocks, or where those are refused for want of room, in the need's own bytes: a share that
// counts its quota in bytes and tells it at the close refuses blocks that a file of those bytes
// never takes, and a save that fits is not refused for them.
Proof prove_need(int fd, const Measure& room) {
    const int refused = prove_by_zeros(fd, room.need);
    if (refused == 0) return Proof{0, true};
    if (!short_of_room(refused) || room.exact == 0 || room.exact >= room.need) {
        return Proof{refused, false};
    }
    return Proof{prove_by_zeros(fd, room.exact), false};
}

// Takes more room in the reserve open on `fd`, which holds the need proven: zeros after it.
// Where the disk or quota refuses them, the reserve goes back to the need, proven again, and
// only a failure of that is told (the errno value).
int extend_by_zeros(int fd, const Measure& room) {
    const std::uint64_t extra = spare_room(fd, room);
    if (extra == 0) return 0;
    const bool taken = write_all(fd, std::string(static_cast<std::size_t>(extra), '\0')) == 0 &&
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
    for (std::uint64_t extra = spare_room(fd, room); extra >= room.block;
         extra = extra / 2 / room.block * room.block) {
        if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(room.need),
                        static_cast<off_t>(extra)) == 0 ||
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

// A fresh path for a reserve in `folder`, short whatever the file's name (which may be as long
// as the system allows), that no other writer picks: the errno value where none can be had.
int reserve_name(const std::string& folder, std::string& path) {
    std::string suffix;
    if (const int error = append_random_hex(suffix, 8); error != 0) return error;
    path = fmt::format("{}/.harbrix-room.tmp.{}.{}", folder, ::getpid(), suffix);
    return 0;
}

// The reserve at `path` that stays, its removal refused (`error`), as a save names it.
SaveFailure reserve_that_stays(const std::string& path, int error) {
    SaveFailure stays = SaveFailure::failed(path, "removed", error);
    stays.left = stays_there("its reserve of room", path);
    return stays;
}

// A reserve made empty at a fresh path in `folder` (given in `path`), listed from its making.
ListedNewFile make_reserve(const std::string& folder, std::string& path) {
    if (const int error = reserve_name(folder, path); error != 0) {
        return ListedNewFile{.error = error};
    }
    return create_listed_file(AT_FDCWD, path, path, O_WRONLY, 0600);
}

// Whether the folder keeps the empty reserve `made` at `path`, whose rename it refused: given
// the line break a probe holds (a share that makes a file never written only once the kernel
// lets it go might make it again after the removal), it is removed, and closed either way. The
// errno value of the refused removal, else 0.
int kept_by_the_folder(const std::string& path, ListedNewFile& made) {
    if (::write(made.fd.get(), "\n", 1) != 1) {
        // A full disk refuses the byte; the reserve goes, or stays, all the same.
    }
    const int kept = remove_and_close(AT_FDCWD, path, made.fd, made.identity);
    made.fd.reset();
    made.listed.end();
    return kept;
}

// Proves the need in the file open on `fd` itself (prove_need()), for a folder that would keep
// a reserve named there, and takes it away again, so that its bytes still go from its start:
// the errno value of the step that failed, else 0. It holds no room through what follows.
int prove_in_file(int fd, const Measure& room) {
    if (const int error = prove_need(fd, room).refused; error != 0) return error;
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) return errno;
    return 0;
}

}  // namespace
}  // namespace platform_room

Room room_for(int fd, std::uint64_t bytes) {
    using namespace platform_room;
    if (bytes == 0) return {};
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes)) == 0) {
        return Room{0, true};
    }
    if (short_of_room(errno)) return Room{errno, false};
    // Nothing is reserved ahead here: the free room and the file's own blocks must hold the bytes.
    const FreeRoom system = free_room(fd);
    struct stat info {};
    if (!system.counted || ::fstat(fd, &info) != 0) return {};
    const std::uint64_t own =
        S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_blocks) * 512 : 0;
    const std::uint64_t wanted = (bytes + system.block - 1) / system.block * system.block;
    return Room{wanted <= system.free + own ? 0 : ENOSPC, false};
}

std::variant<HeldRoom, SaveFailure> HeldRoom::hold(int fd, std::string path, RoomSize size) {
    HeldRoom held(fd, std::move(path));
    if (const int error = held.take(size); error != 0) {
        SaveFailure failure = SaveFailure::failed(held.path_, "written", error);
        // A reserve the folder would not let go again stays, and is named.
        held.give_back();
        if (held.reserve_left_) failure.left += held.reserve_left_->left;
        return failure;
    }
    return held;
}

int HeldRoom::take(RoomSize size) {
    using namespace platform_room;
    const Measure room = measure(fd_, size);
    const Room decided = room_for(fd_, room.need);
    if (decided.refused != 0) return decided.refused;
    if (decided.reserved) {
        in_file_ = true;
        extend_ahead(fd_, room);
        return 0;
    }
    // The file system reserves nothing ahead: a reserve of its own holds the room.
    const std::string folder = folder_of(path_);
    reserve_.reset(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!reserve_.valid()) {
        // A file system or kernel without nameless files says so in one of three ways; any
        // other failure is the folder's own, which the file's bytes would meet as well.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
        // Opened for reading, so that its marks can be read; where it cannot be, the reserve
        // asks it as in a folder that shows none.
        const Fd directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const auto keeps_names =
            directory.valid() ? keeps_every_name(directory.get()) : std::nullopt;
        if (keeps_names && *keeps_names) return prove_in_file(fd_, room);
        std::string name;
        ListedNewFile made = make_reserve(folder, name);
        if (!made.fd.valid()) return made.error;
        // A folder that shows no marks is asked by the reserve itself, while it is still empty:
        // renamed to a fresh name, which it then holds the room under.
        if (!keeps_names) {
            std::string fresh;
            const int error = reserve_name(folder, fresh);
            if (error == 0 && renamed_to_ask(AT_FDCWD, name, fresh, fresh, made)) {
                name = fresh;
            } else if (const int kept = kept_by_the_folder(name, made); kept != 0) {
                // It stays, with the line break a probe holds and none of the zeros, and is
                // named as any reserve that stays: the room is proven in the file itself.
                reserve_left_ = reserve_that_stays(name, kept);
                return prove_in_file(fd_, room);
            } else {
                // A folder that renames nothing but lets names go (a share without renames)
                // takes a reserve made anew, as any folder that lets names go does.
                made = make_reserve(folder, name);
                if (!made.fd.valid()) return made.error;
            }
        }
        reserve_ = std::move(made.fd);
        name_ = name;
        made_ = made.identity;
        listed_ = std::move(made.listed);
    }
    const Proof proof = prove_need(reserve_.get(), room);
    // Where the blocks of the need were refused, more would be too.
    if (proof.refused != 0 || !proof.whole) return proof.refused;
    return extend_by_zeros(reserve_.get(), room);
}

HeldRoom::HeldRoom(HeldRoom&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::exchange(other.path_, std::string())),
      reserve_(std::move(other.reserve_)),
      name_(std::exchange(other.name_, std::string())),
      made_(other.made_),
      listed_(std::move(other.listed_)),
      in_file_(std::exchange(other.in_file_, false)),
      written_(std::exchange(other.written_, 0)),
      reserve_left_(std::exchange(other.reserve_left_, std::nullopt)) {}

HeldRoom& HeldRoom::operator=(HeldRoom&& other) noexcept {
    if (this != &other) {
        give_back();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::exchange(other.path_, std::string());
        reserve_ = std::move(other.reserve_);
        name_ = std::exchange(other.name_, std::string());
        made_ = other.made_;
        listed_ = std::move(other.listed_);
        in_file_ = std::exchange(other.in_file_, false);
        written_ = std::exchange(other.written_, 0);
        reserve_left_ = std::exchange(other.reserve_left_, std::nullopt);
    }
    return *this;
}

HeldRoom::~HeldRoom() { give_back(); }

void HeldRoom::give_back() {
    // A named reserve goes by its name while it is still open, so that no file made since can
    // have its identity (or, on a share that will not remove an open file, once it is closed);
    // it is taken off the list only once it is gone.
    if (!name_.empty()) {
        if (const int error = remove_and_close(AT_FDCWD, name_, reserve_, made_); error != 0) {
            reserve_left_ = platform_room::reserve_that_stays(name_, error);
        }
    }
    reserve_.reset();
    listed_.end();
    name_.clear();
}

SaveProblem HeldRoom::write(std::string_view bytes) {
    // The room a reserve held goes back just before the bytes that take it.
    give_back();
    if (const int error = write_all(fd_, bytes); error != 0) {
        return SaveFailure::failed(path_, "written", error);
    }
    written_ += bytes.size();
    return std::nullopt;
}

SaveProblem HeldRoom::finish() {
    using namespace platform_room;
    give_back();
    if (in_file_) {
        if (const int error = give_back_room(fd_, written_); error != 0) {
            return SaveFailure::failed(path_, "written", error);
        }
        in_file_ = false;
    }
    if (const int error = flush_to_disk(fd_); error != 0) {
        return SaveFailure::failed(path_, "written", error);
    }
    return std::nullopt;
}

}  // namespace harbrix::platform
