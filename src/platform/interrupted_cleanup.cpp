#include "platform/interrupted_cleanup.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/folder_copy.hpp"
#include "platform/left_copies.hpp"
#include "platform/private_files.hpp"
#include "platform/removal.hpp"
#include "platform/save_failure.hpp"
#include "platform/writer_lock.hpp"

namespace harbrix::platform {
namespace platform_interrupted_cleanup {
namespace {

// A slot is free, being filled by the thread that took it, listed, or taken by the handler as
// the process ends: only a listed slot's path is read, and a slot is filled only while nobody
// reads it. A slot the handler took is never given back, so its path cannot change under it.
enum SlotState : int { kFree = 0, kFilling = 1, kListed = 2, kTaken = 3 };

// Far more than the temporaries a command ever has at once.
constexpr std::size_t kSlots = 32;

struct Slot {
    std::atomic<int> state{kFree};
    TemporaryKind kind = TemporaryKind::File;
    // What the program made there.
    dev_t device = 0;
    ino_t inode = 0;
    // A path the system accepts is shorter than PATH_MAX, its end included.
    char path[PATH_MAX] = {};
};

std::array<Slot, kSlots> slots;
static_assert(std::atomic<int>::is_always_lock_free);

// The folders this program makes for its temporaries hold a file or two; deeper than this, a
// handler gives up on that branch (and on the folders above it) rather than grow its stack.
constexpr std::size_t kFolderDepth = 8;
// One buffer of folder entries a level, made ahead: a handler may not allocate. Only the one
// handler that ends the process uses them.
alignas(8) std::array<std::array<char, 4096>, kFolderDepth> entry_buffers;

bool is_dot_or_dot_dot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Empties the open folder `folder`, at `depth` below the listed one: each entry goes, a folder
// with what it holds, entered without following a link. Async-signal-safe: the entries are
// read by getdents64 into this level's buffer, and every removal is relative to an open folder.
void remove_folder_contents(int folder, std::size_t depth) {
    auto& buffer = entry_buffers[depth];
    // Removing entries while reading the folder may make a read skip some; a few passes over it
    // from the start catch those.
    for (int pass = 0; pass < 3; ++pass) {
        bool removed_any = false;
        if (::lseek(folder, 0, SEEK_SET) != 0) return;
        for (;;) {
            const ssize_t got = ::getdents64(folder, buffer.data(), buffer.size());
            if (got <= 0) break;
            for (ssize_t offset = 0; offset < got;) {
                const auto* entry =
                    reinterpret_cast<const struct dirent64*>(buffer.data() + offset);
                offset += entry->d_reclen;
                const char* name = entry->d_name;
                if (is_dot_or_dot_dot(name)) continue;
                if (::unlinkat(folder, name, 0) == 0) {
                    removed_any = true;
                    continue;
                }
                // A folder (EISDIR on Linux, EPERM elsewhere) is emptied and then removed.
                if ((errno != EISDIR && errno != EPERM) || depth + 1 >= kFolderDepth) continue;
                const int inner =
                    ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (inner < 0) continue;
                remove_folder_contents(inner, depth + 1);
                ::close(inner);
                if (::unlinkat(folder, name, AT_REMOVEDIR) == 0) removed_any = true;
            }
        }
        if (!removed_any) return;
    }
}

bool is_made(const struct stat& info, const Slot& slot) {
    return info.st_dev == slot.device && info.st_ino == slot.inode;
}

// Whether the listed path still names what the program made, a link never followed.
// Async-signal-safe.
bool still_made(const Slot& slot) {
    struct stat info {};
    return ::lstat(slot.path, &info) == 0 && is_made(info, slot);
}

// One buffer of /proc/self/fd's entries, made ahead for the one handler that ends the process.
alignas(8) std::array<char, 4096> descriptor_buffer;

// The descriptor a /proc/self/fd entry names; -1 for "." and "..".
int descriptor_named(const char* name) {
    int number = 0;
    if (*name == '\0') return -1;
    for (; *name != '\0'; ++name) {
        if (*name < '0' || *name > '9' || number > INT_MAX / 10) return -1;
        number = number * 10 + (*name - '0');
    }
    return number;
}

void close_if_of(int fd, const struct stat& file) {
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_dev == file.st_dev && info.st_ino == file.st_ino) {
        ::close(fd);
    }
}

// Closes every descriptor of the process that holds the file `file` but `kept`: a share that
// will not remove an open file takes the removal only then, and one that makes a name again at
// the close of a file removed while open has nothing to make. Where /proc is not there, the
// first descriptors are asked one by one (a save's are among them). Async-signal-safe.
void close_descriptors_of(const struct stat& file, int kept) {
    const int listing = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        for (int fd = 0; fd < 1024; ++fd) {
            if (fd != kept) close_if_of(fd, file);
        }
        return;
    }
    for (;;) {
        const ssize_t got =
            ::getdents64(listing, descriptor_buffer.data(), descriptor_buffer.size());
        if (got <= 0) break;
        for (ssize_t offset = 0; offset < got;) {
            const auto* entry =
                reinterpret_cast<const struct dirent64*>(descriptor_buffer.data() + offset);
            offset += entry->d_reclen;
            const int fd = descriptor_named(entry->d_name);
            if (fd >= 0 && fd != kept && fd != listing) close_if_of(fd, file);
        }
    }
    ::close(listing);
}

// The file is removed once the process holds it open no more, while a descriptor of the name
// alone (O_PATH, which opens nothing on a share) holds its identity, so that no file made at
// the name meanwhile can pass for it. Without a descriptor to spare for that, it is removed
// while it is open, as the only moment its identity is sure.
void remove_listed_file(const Slot& slot) {
    const int held = ::open(slot.path, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (held < 0) {
        const bool at_limit = errno == EMFILE || errno == ENFILE;
        struct stat before {};
        if (::lstat(slot.path, &before) != 0 || !is_made(before, slot) ||
            ::unlink(slot.path) == 0 || !at_limit) {
            return;
        }
        // At the limit of descriptors on a share that will not remove an open file: removed
        // once closed, by the one rule of such a removal.
        close_descriptors_of(before, -1);
        (void)remove_if_unchanged(AT_FDCWD, slot.path, before);
        return;
    }
    struct stat info {};
    if (::fstat(held, &info) == 0 && is_made(info, slot)) {
        close_descriptors_of(info, held);
        if (still_made(slot)) ::unlink(slot.path);
    }
    ::close(held);
}

// The folder is emptied through the descriptor of the very folder the program made, and its
// name removed only while it still names that folder.
void remove_listed_folder(const Slot& slot) {
    const int folder = ::open(slot.path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return;
    struct stat info {};
    if (::fstat(folder, &info) == 0 && is_made(info, slot)) {
        remove_folder_contents(folder, 0);
        if (still_made(slot)) ::rmdir(slot.path);
    }
    ::close(folder);
}

}  // namespace
}  // namespace platform_interrupted_cleanup

int list_temporary(const char* path, const FileIdentity& made, TemporaryKind kind) {
    using namespace platform_interrupted_cleanup;
    const std::size_t length = std::strlen(path);
    if (length >= PATH_MAX) return -1;
    for (std::size_t index = 0; index < slots.size(); ++index) {
        int expected = kFree;
        if (!slots[index].state.compare_exchange_strong(expected, kFilling)) continue;
        slots[index].kind = kind;
        slots[index].device = static_cast<dev_t>(made.device);
        slots[index].inode = static_cast<ino_t>(made.inode);
        std::memcpy(slots[index].path, path, length + 1);
        slots[index].state.store(kListed, std::memory_order_release);
        return static_cast<int>(index);
    }
    return -1;
}

void unlist_temporary(int slot) {
    using namespace platform_interrupted_cleanup;
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) return;
    // A slot the handler took stays its own: the process is ending.
    int expected = kListed;
    slots[static_cast<std::size_t>(slot)].state.compare_exchange_strong(expected, kFree,
                                                                        std::memory_order_acq_rel);
}

void remove_listed_temporaries_now() {
    using namespace platform_interrupted_cleanup;
    // The files first: one of them may lie in a listed folder.
    for (const TemporaryKind kind : {TemporaryKind::File, TemporaryKind::Folder}) {
        for (auto& slot : slots) {
            int expected = kListed;
            if (slot.state.load(std::memory_order_acquire) != kListed || slot.kind != kind) {
                continue;
            }
            if (!slot.state.compare_exchange_strong(expected, kTaken, std::memory_order_acq_rel)) {
                continue;
            }
            if (kind == TemporaryKind::File) {
                remove_listed_file(slot);
            } else {
                remove_listed_folder(slot);
            }
        }
    }
}

ListedTemporary::ListedTemporary(const std::string& path, const FileIdentity& made,
                                 TemporaryKind kind)
    : slot_(list_temporary(path.c_str(), made, kind)) {}

ListedTemporary::ListedTemporary(ListedTemporary&& other) noexcept
    : slot_(std::exchange(other.slot_, -1)) {}

ListedTemporary& ListedTemporary::operator=(ListedTemporary&& other) noexcept {
    if (this != &other) {
        end();
        slot_ = std::exchange(other.slot_, -1);
    }
    return *this;
}

ListedTemporary::~ListedTemporary() { end(); }

void ListedTemporary::end() { unlist_temporary(std::exchange(slot_, -1)); }

std::variant<TemporaryFolder, std::string> TemporaryFolder::create(const Environment& env,
                                                                   std::string_view prefix) {
    // Made and listed with the signals held, so that none can come between the two and leave
    // the folder behind.
    const InterruptHold hold;
    auto made = make_private_temporary_folder(env, prefix);
    if (auto* problem = std::get_if<std::string>(&made)) return std::move(*problem);
    auto& path = std::get<std::filesystem::path>(made);
    ListedTemporary listed;
    // mkdtemp made it a moment ago in a folder of the user's choosing, and no one else may
    // enter it: what is there now is what was made.
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        listed = ListedTemporary{path.string(), FileIdentity{info.st_dev, info.st_ino},
                                 TemporaryKind::Folder};
    }
    return TemporaryFolder(std::move(path), std::move(listed));
}

namespace platform_interrupted_cleanup {
namespace {

// The file as create_listed_file() makes and lists it, with the signals held, before its lock.
ListedNewFile make_listed_file(int folder, const std::string& name, const std::string& path,
                               int flags, FileMode mode) {
    ListedNewFile made;
    const InterruptHold hold;
    made.fd.reset(
        ::openat(folder, name.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!made.fd.valid()) {
        made.error = errno;
        return made;
    }
    struct stat info {};
    if (::fstat(made.fd.get(), &info) != 0) {
        // Unlisted, it cannot be told from a file put in its place later: it goes now.
        made.error = errno;
        ::unlinkat(folder, name.c_str(), 0);
        made.fd.reset();
        return made;
    }
    made.identity = FileIdentity{info.st_dev, info.st_ino};
    made.listed = ListedTemporary{path, made.identity, TemporaryKind::File};
    return made;
}

// Far more tries than a run ever needs: each lost one is a sweep that came in the moment
// between a making and its lock.
constexpr int kMakings = 4;

}  // namespace
}  // namespace platform_interrupted_cleanup

ListedNewFile create_listed_file(int folder, const std::string& name, const std::string& path,
                                 int flags, FileMode mode) {
    using namespace platform_interrupted_cleanup;
    remove_left_by_dead_runs(folder, name);
    for (int making = 1;; ++making) {
        ListedNewFile made = make_listed_file(folder, name, path, flags, mode);
        // Locked outside the hold: a signal while it waits for a sweep still ends the process,
        // the file listed.
        if (!made.fd.valid() || lock_as_maker(made.fd.get()) == MakerLock::Unsupported) return made;
        struct stat info {};
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            info.st_dev == made.identity.device && info.st_ino == made.identity.inode) {
            return made;
        }
        // Another run judged it a dead one's before it was locked, and took its name away: it is
        // made again, unless something else has the name by now (refused as such).
        made.listed.end();
        made.fd.reset();
        if (making == kMakings) return ListedNewFile{.error = EAGAIN};
    }
}

std::variant<ListedNewFile, SaveFailure> create_listed_private_file(const std::string& path) {
    ListedNewFile made = create_listed_file(AT_FDCWD, path, path, O_WRONLY, 0600);
    if (!made.fd.valid()) {
        if (made.error == EEXIST) {
            return SaveFailure::refused(path, " already exists; refusing to overwrite it", EEXIST);
        }
        return SaveFailure::failed(path, "created", made.error);
    }
    auto problem = make_private(made.fd.get(), path);
    if (!problem) return made;
    // A file the share will not let go again stays, and is named.
    problem->left += remove_made_file(path, made.fd, made.identity);
    return std::move(*problem);
}

TemporaryFolder::TemporaryFolder(TemporaryFolder&& other) noexcept
    : path_(std::exchange(other.path_, {})), listed_(std::move(other.listed_)) {}

TemporaryFolder& TemporaryFolder::operator=(TemporaryFolder&& other) noexcept {
    if (this != &other) {
        remove();
        path_ = std::exchange(other.path_, {});
        listed_ = std::move(other.listed_);
    }
    return *this;
}

TemporaryFolder::~TemporaryFolder() { (void)remove(); }

std::optional<std::string> TemporaryFolder::remove() {
    std::optional<std::string> problem;
    if (!path_.empty()) problem = remove_tree(path_.string());
    // Ended only now: a signal during the removal still finds the rest.
    listed_.end();
    path_.clear();
    return problem;
}

}  // namespace harbrix::platform
