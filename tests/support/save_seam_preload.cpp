// A file system unlike the machine's, for a run of harbrix that a test preloads this library
// into (LD_PRELOAD, after the sanitizer's runtime where the binary has one; see
// save_seam_environment in support/save_targets.hpp). Each part is asked for by a variable:
//   SAVE_SEAM_NO_NAMELESS=1    an open with O_TMPFILE fails with EOPNOTSUPP, as a folder on vfat,
//                              exFAT and many network and FUSE file systems refuses it
//   SAVE_SEAM_NO_FD_LINKS=1    a descriptor cannot be linked: /proc/self/fd is not there (as
//                              without /proc) and a link from a descriptor alone (AT_EMPTY_PATH)
//                              is refused with ENOENT, as kernels before 6.10 refuse an
//                              unprivileged user
//   SAVE_SEAM_PUT_FROM=A and SAVE_SEAM_PUT_AT=B
//                              the first time a regular file in B's folder is flushed (fsync), A
//                              is first renamed to B: a file put in place while a save writes
//   SAVE_SEAM_FLUSH_LOG=L      each flush (fsync, fdatasync) adds a line to the file L: what the
//                              descriptor names (/proc/self/fd's words), so that a test sees
//                              which files and folders were flushed, in order
//   SAVE_SEAM_NO_FALLOCATE=1   fallocate fails with EOPNOTSUPP, as on ext2, ramfs and most FUSE
//                              file systems, which reserve no room ahead
//   SAVE_SEAM_LATE_QUOTA=1     a flush of a regular file fails with EDQUOT and flushes nothing:
//                              a quota that a share tells of only at the write-back (NFS)
//   SAVE_SEAM_LATE_QUOTA_LOST=1
//                              with SAVE_SEAM_LATE_QUOTA, the refused flush loses what it held:
//                              the file holds again what it held before this process first
//                              wrote to it (its bytes and its length, cut as the file was
//                              cut since, which reaches the share at once), as an NFS share
//                              whose write-back failed holds the old bytes; without it, the
//                              cache keeps the bytes written, as one that keeps its pages does
//   SAVE_SEAM_END_WRITES=1     a write (write, pwrite) to a regular file at any offset but its
//                              end fails with EINVAL, as a FUSE share of object storage without
//                              a cache takes a file only as one stream
//   SAVE_SEAM_ZERO_CUTS=1      a cut (ftruncate, truncate) to any length but 0 fails with
//                              EOPNOTSUPP, as such a share can only start a file anew
//   SAVE_SEAM_CLOSE_QUOTA=1    the close of a descriptor open for writing on a regular file that
//                              holds bytes fails with EDQUOT (the descriptor is closed all the
//                              same), while its flush (fsync) succeeds: a FUSE share that uploads
//                              a file at its close (the FUSE flush, at the close of any of its
//                              descriptors) and finds the quota full
//   SAVE_SEAM_CLOSE_QUOTA_LOST=1
//                              with SAVE_SEAM_CLOSE_QUOTA, the refused close loses what the
//                              file held as SAVE_SEAM_LATE_QUOTA_LOST has a refused flush lose
//                              it: a share that uploads at the close and, refused, keeps the
//                              file as it held it before this process first wrote to it
//   SAVE_SEAM_SMALL_QUOTA=1    as SAVE_SEAM_CLOSE_QUOTA, for a file of more than 16 KiB only: a
//                              share with 16 KiB of quota left, which it tells only at the close
//   SAVE_SEAM_SMALL_BLOCKS=1   the file system has blocks of 1 KiB (fstatvfs) and 2 KiB free:
//                              fallocate of more than 2048 bytes fails with ENOSPC
//   SAVE_SEAM_NO_MODES=1       a file made new (O_EXCL, O_TMPFILE) is mode 0777 and fchmod
//                              succeeds and changes nothing, as exFAT and NTFS through FUSE keep
//                              every file open to everyone
//   SAVE_SEAM_NO_CHMOD=1       fchmod fails with ENOSYS, as FAT through FUSE refuses any change
//                              of mode
//   SAVE_SEAM_TAKE_FROM=A and SAVE_SEAM_TAKE_AT=B
//                              the file B names loses its name at its first flush (B is removed),
//                              and once it is closed A is renamed to B, which then shows the
//                              closed file's identity (device and inode): another file made at the
//                              name with the freed inode number, as ext4 gives it to the next file
//                              made in the folder. A file closed while B still names it loses the
//                              name at its close. All of this waits for the close of the last
//                              descriptor of the file (one of the name alone, O_PATH, included):
//                              until then the kernel gives its inode number to no other file
//   SAVE_SEAM_REUSE_INODES=1   the first file made new (O_EXCL) after the removal (unlink,
//                              unlinkat) of a regular file of one link shows that file's
//                              identity (device and inode number) from then on, as ext4 gives
//                              a freed inode number to the next file made
//   SAVE_SEAM_NO_RENAME_OVER=1 a rename (rename, renameat, renameat2) onto a name that something
//                              holds fails with EPERM, as a share that refuses to replace a name
//   SAVE_SEAM_NO_RENAME=1      every rename fails with ENOSYS, as a share that has no rename
//   SAVE_SEAM_NO_HIDE=1        an unlink (unlink, unlinkat, remove) of a regular file that a
//                              descriptor of this process holds open fails with EBUSY, and so
//                              does a rename onto the name of one: a FUSE share served by
//                              libfuse's high-level layer hides such a file by a rename to
//                              `.fuse_hidden...` first, and when the share refuses that (or no
//                              hidden name can be had) the unlink or the rename fails, EBUSY
//                              being the layer's own answer. A descriptor of the name alone
//                              (O_PATH) opens nothing on a share, and holds nothing open here
//                              either
//   SAVE_SEAM_NO_SPARE_FD=1    a duplicate (fcntl F_DUPFD and F_DUPFD_CLOEXEC, dup) of a
//                              descriptor open for writing on a regular file (what a save
//                              holds) fails with EMFILE, as with every descriptor in use;
//                              duplicates of anything else (a file open for reading, as a shell
//                              moves the script it runs out of the way; pipes, sockets,
//                              terminals, folders: the process's own streams and children) are
//                              made as ever, and dup2/dup3, which need no spare number, too
//   SAVE_SEAM_AT_DESCRIPTOR_LIMIT=1
//                              an open of a name alone (O_PATH) of a regular file that a
//                              descriptor of this process holds open for writing fails with
//                              EMFILE: a process at its limit of descriptors while a save holds
//                              its files, which the close of one of them frees a number of
//   SAVE_SEAM_REMAKE_AT_CLOSE=1
//                              the close of a descriptor open for writing on a regular file whose
//                              name was removed while it was open makes that name again, as an
//                              empty file: `rclone mount --vfs-cache-mode off` uploads what the
//                              handle wrote at its close, whether or not the name is still there
//   SAVE_SEAM_NO_DESCRIPTORS_AFTER_REQUEST=F
//                              once the file F exists (the test makes it when the request has
//                              reached the fake API), the process is at its limit of
//                              descriptors: every call that makes one fails with EMFILE but for
//                              the numbers that a close (close) has freed since: open and openat
//                              (O_TMPFILE too), creat, fopen, opendir, dup, dup2, dup3, fcntl
//                              F_DUPFD and F_DUPFD_CLOEXEC, socket, socketpair, accept, accept4,
//                              pipe (but the sanitizers' own, which are none of the program's),
//                              pipe2, eventfd, epoll_create, epoll_create1, memfd_create,
//                              inotify_init, inotify_init1, signalfd, timerfd_create. As a low
//                              limit (prlimit --nofile) leaves a process, without the limit that
//                              the sanitizers' own descriptors need
//   SAVE_SEAM_NO_LOCKS=1       a record lock (fcntl F_SETLK, F_SETLKW, F_GETLK and their open
//                              file description forms) fails with ENOLCK, as a share that keeps
//                              no locks refuses them
//   SAVE_SEAM_INDIRECT_BLOCKS=1
//                              ext2 of 1 KiB blocks with 12 of them free (fstatvfs), which
//                              reserves no room ahead (fallocate fails with EOPNOTSUPP): a
//                              regular file takes a block for each KiB of its bytes (fstat's
//                              st_blocks), and past its 12th a block of their addresses too (an
//                              indirect block; past the 268th a double one, and another for each
//                              256 after). A write that would take a file past what it holds and
//                              the 12 free blocks writes what fits and the next fails with ENOSPC,
//                              so a file of 13 KiB fails with 12 KiB written though its data
//                              blocks alone fit (12 free and its own). One file grows at a time
//                              here: each may take what it held at its first write and the 12
//                              free blocks
//   SAVE_SEAM_CLOSE_QUOTA_OF=N the close of a descriptor open for writing on a regular file of
//                              more than N bytes, written or cut since its last such close,
//                              fails with EDQUOT (the descriptor is closed all the same), and the
//                              file then holds its first N bytes: a FUSE share with N bytes of
//                              quota a file that uploads what changed at a close, tells the quota
//                              only then, and keeps as much of the upload as the quota took
//   SAVE_SEAM_NO_REMOVE_OF=P   an unlink (unlink, unlinkat, remove) of a regular file whose last
//                              name starts with P fails with EPERM: a share that will not let
//                              such a file go again once it took it (object storage that keeps
//                              what it was given under a retention lock), for the names P starts
//   SAVE_SEAM_KILL_AT_REMOVE_OF=P
//                              an unlink (unlink, unlinkat, remove) of a regular file whose last
//                              name starts with P ends the process by SIGKILL before the file is
//                              removed: a run killed (or a power loss) at that step
//   SAVE_SEAM_KEEPS_BYTES=N    a write (write, pwrite) into a regular file keeps only what falls
//                              before the file's Nth byte and answers that it wrote every byte,
//                              its offset moved past them all: a share that keeps only the
//                              first N bytes of every file, nameless ones too (an upload cut
//                              short without a word)
//   SAVE_SEAM_KILL_AT_WRITE_OF=P
//                              the first write (write, pwrite) into a regular file whose last
//                              name starts with P ends the process by SIGKILL before a byte goes
//                              in: a run killed (or a power loss) at that step, the file made and
//                              still empty
//   SAVE_SEAM_KILL_AT_CUT_OF=P as SAVE_SEAM_KILL_AT_WRITE_OF, at a cut (ftruncate) of such a file
// The sweep's windows, each played once, at the moment another process may act in:
//   SAVE_SEAM_SWEEP_OPEN_SWAP=B, SAVE_SEAM_SWEEP_OPEN_LINK=B or SAVE_SEAM_SWEEP_OPEN_GIVE=B
//                              just before the first open for reading of a name that is B's last
//                              name (from whatever folder), the file SAVE_SEAM_WINDOW_FILE=A names
//                              is renamed to B; B's file is given the second name A; or B's file
//                              is given to another user (nobody, 65534): what may happen to a
//                              leftover between a sweep's listing of a folder and its open
//   SAVE_SEAM_MAKERS_LOCK_TAKE=P
//                              at the first maker's lock (fcntl F_OFD_SETLKW) on a regular file
//                              whose last name starts with P, the file's name is removed first,
//                              or, with SAVE_SEAM_WINDOW_FILE=A, A is renamed to it: as a sweep
//                              that took the file for a dead run's in the moment between its
//                              making and its lock would remove it (and another file be made at
//                              the name then)
//   SAVE_SEAM_CLEANUP_SWAP=P   once an open of the name alone (O_PATH) of a regular file whose
//                              last name starts with P is asked, whatever it gives, the next
//                              close of a descriptor of that file first renames the file
//                              SAVE_SEAM_WINDOW_FILE=A to that name: another file put there
//                              while the clean-up of a listed file closes what holds it
//   SAVE_SEAM_RETRY_SWAP=B     once the removal of a name that is B's last name (from whatever
//                              folder) was refused by a seam, the next open for reading of that
//                              name first renames the file SAVE_SEAM_WINDOW_FILE=A to B: another
//                              file put at the name between a refused removal and its retry
// Everything else goes to the C library as it is. (The functions the C library declares as
// throwing nothing are defined so here too.)

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/timerfd.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace save_seam_preload {
namespace {

bool asked(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Whether the process is at its limit of descriptors: from the moment the file the variable
// names is there, for the rest of the run. (Asked of the name alone: the question takes no
// descriptor.)
bool at_the_limit() {
    static std::atomic<bool> out{false};
    if (out.load()) return true;
    const char* sign = std::getenv("SAVE_SEAM_NO_DESCRIPTORS_AFTER_REQUEST");
    if (sign == nullptr || ::access(sign, F_OK) != 0) return false;
    out.store(true);
    return true;
}

// The numbers closed since the limit was reached, free for new descriptors.
std::atomic<int> freed_numbers{0};

// A claim on the numbers of `count` new descriptors: refused at the limit with fewer freed, else
// what it took of them (none before the limit), given back should the call fail.
struct Claim {
    bool refused = false;
    int taken = 0;
};

Claim claim_descriptors(int count = 1) {
    if (!at_the_limit()) return {};
    int freed = freed_numbers.load();
    while (freed >= count) {
        if (freed_numbers.compare_exchange_weak(freed, freed - count)) return {false, count};
    }
    return {true, 0};
}

// The result of a call that made descriptors on a claim: a failed call frees what it took.
template <typename Result>
Result settled(const Claim& claim, Result result) {
    if (result < 0 && claim.taken > 0) freed_numbers.fetch_add(claim.taken);
    return result;
}

bool refused_nameless(int flags) { return (flags & O_TMPFILE) == O_TMPFILE && asked("SAVE_SEAM_NO_NAMELESS"); }

bool hidden_link(const char* path) {
    return path != nullptr && std::strncmp(path, "/proc/self/fd", 13) == 0 && asked("SAVE_SEAM_NO_FD_LINKS");
}

// An open's mode is there only when the flags create a file.
mode_t mode_of(int flags, va_list arguments) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(arguments, int))
                                                                       : 0;
}

int refuse(int error) {
    errno = error;
    return -1;
}

bool refused_name_alone(int folder, const char* path, int flags);
void swap_before_the_retry(const char* path, int flags);
void change_before_the_sweeps_open(const char* path, int flags);
void arm_the_cleanup_swap(int folder, const char* path, int flags);
int folder_of_call() { return AT_FDCWD; }
int folder_of_call(int folder) { return folder; }

// An open of `path` (in `folder`, for the *at calls): refused as asked, else the C library's.
template <typename... Folder>
int opened(const char* name, const char* path, int flags, mode_t mode, Folder... folder) {
    change_before_the_sweeps_open(path, flags);
    swap_before_the_retry(path, flags);
    arm_the_cleanup_swap(folder_of_call(folder...), path, flags);
    if (refused_nameless(flags)) return refuse(EOPNOTSUPP);
    if (refused_name_alone(folder_of_call(folder...), path, flags)) return refuse(EMFILE);
    if (hidden_link(path)) return refuse(ENOENT);
    const Claim claim = claim_descriptors();
    if (claim.refused) return refuse(EMFILE);
    return settled(claim, next<int (*)(Folder..., const char*, int, ...)>(name)(folder..., path, flags, mode));
}

// What /proc/self/fd says the descriptor names; empty when it cannot tell.
bool named_by(int fd, char (&named)[4096]) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = ::readlink(link, named, sizeof named - 1);
    if (length <= 0) return false;
    named[length] = '\0';
    return true;
}

void log_flush(int fd) {
    const char* log = std::getenv("SAVE_SEAM_FLUSH_LOG");
    char named[4096];
    if (log == nullptr || !named_by(fd, named)) return;
    const int out = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (out < 0) return;
    const std::size_t length = std::strlen(named);
    named[length] = '\n';
    const ssize_t written = ::write(out, named, length + 1);
    (void)written;
    ::close(out);
}

std::atomic<bool> put{false};

// Whether `fd` is a regular file that B names, or named until it was removed ("B (deleted)").
bool names_taken(int fd) {
    const char* at = std::getenv("SAVE_SEAM_TAKE_AT");
    char named[4096];
    struct stat info {};
    if (at == nullptr || !named_by(fd, named) || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const std::size_t length = std::strlen(at);
    return std::strncmp(named, at, length) == 0 &&
           (named[length] == '\0' || std::strcmp(named + length, " (deleted)") == 0);
}

std::atomic<bool> name_removed{false};
std::atomic<bool> taken{false};
// The file put at B, and the identity it shows: that of the file closed.
std::atomic<dev_t> taken_device{0};
std::atomic<ino_t> taken_inode{0};
std::atomic<ino_t> shown_inode{0};

// At the first flush of the file B names: B is removed.
void remove_taken_name(int fd) {
    if (name_removed.load() || !names_taken(fd)) return;
    if (!name_removed.exchange(true)) next<int (*)(const char*)>("unlink")(std::getenv("SAVE_SEAM_TAKE_AT"));
}

// SAVE_SEAM_REUSE_INODES: the identity of the last regular file of one link removed, until a
// file made new takes it, and the file that took it.
std::atomic<bool> freed{false};
std::atomic<dev_t> freed_device{0};
std::atomic<ino_t> freed_inode{0};
std::atomic<bool> reused{false};
std::atomic<dev_t> reused_device{0};
std::atomic<ino_t> reused_inode{0};
std::atomic<ino_t> reused_shown{0};

// Shows the file put at B with the identity of the one closed, and the file made new after a
// removal with the identity of the file removed.
template <typename Info>
int shown(int result, Info* info) {
    if (result == 0 && info != nullptr && taken.load() && info->st_dev == taken_device.load() &&
        info->st_ino == taken_inode.load()) {
        info->st_ino = shown_inode.load();
    }
    if (result == 0 && info != nullptr && reused.load() && info->st_dev == reused_device.load() &&
        info->st_ino == reused_inode.load()) {
        info->st_ino = reused_shown.load();
    }
    return result;
}

// Puts SAVE_SEAM_PUT_FROM at SAVE_SEAM_PUT_AT once, when `fd` is a regular file in the latter's
// folder (a file with no name there included, which /proc shows as "#<inode> (deleted)").
void put_in_place(int fd) {
    const char* from = std::getenv("SAVE_SEAM_PUT_FROM");
    const char* at = std::getenv("SAVE_SEAM_PUT_AT");
    if (from == nullptr || at == nullptr || put.load()) return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return;
    char named[4096];
    if (!named_by(fd, named)) return;
    const char* slash = std::strrchr(at, '/');
    if (slash == nullptr) return;
    const std::size_t folder = static_cast<std::size_t>(slash - at) + 1;
    if (std::strncmp(named, at, folder) != 0 || std::strchr(named + folder, '/') != nullptr) return;
    if (!put.exchange(true)) next<int (*)(const char*, const char*)>("rename")(from, at);
}

// The quota of a share that has 16 KiB of it (SAVE_SEAM_SMALL_QUOTA).
constexpr off_t kSmallQuota = 16384;

// The quota a file of a share that keeps what it took of a refused upload
// (SAVE_SEAM_CLOSE_QUOTA_OF); negative when none is asked for.
off_t quota_of_a_file() {
    const char* value = std::getenv("SAVE_SEAM_CLOSE_QUOTA_OF");
    if (value == nullptr || *value == '\0') return -1;
    char* end = nullptr;
    const long long quota = std::strtoll(value, &end, 10);
    return end != nullptr && *end == '\0' && quota >= 0 ? static_cast<off_t>(quota) : -1;
}

// The files written (or cut) since their last upload, for a few files at a time: a close
// uploads only what changed.
struct Changed {
    dev_t device = 0;
    ino_t inode = 0;
    bool used = false;
};
Changed changed_files[8];

Changed* changed_entry(const struct stat& info) {
    for (Changed& file : changed_files) {
        if (file.used && file.device == info.st_dev && file.inode == info.st_ino) return &file;
    }
    return nullptr;
}

// A write or a cut of the regular file open on `fd`, to be uploaded at its next close.
void note_changed(int fd) {
    struct stat info {};
    if (quota_of_a_file() < 0 || next<int (*)(int, struct stat*)>("fstat")(fd, &info) != 0 ||
        !S_ISREG(info.st_mode) || changed_entry(info) != nullptr) {
        return;
    }
    for (Changed& file : changed_files) {
        if (file.used) continue;
        file = {info.st_dev, info.st_ino, true};
        return;
    }
}

// Whether the close of `fd` uploads a changed file over the quota a file, which it then cuts
// to it; the upload done (refused or not), the file counts as unchanged again.
bool over_the_quota_of_a_file(int fd) {
    const off_t quota = quota_of_a_file();
    if (quota < 0) return false;
    const int flags = ::fcntl(fd, F_GETFL);
    struct stat info {};
    if (flags < 0 || (flags & O_PATH) != 0 || (flags & O_ACCMODE) == O_RDONLY ||
        next<int (*)(int, struct stat*)>("fstat")(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    Changed* changed = changed_entry(info);
    if (changed == nullptr) return false;
    changed->used = false;
    return info.st_size > quota;
}

// ext2 of 1 KiB blocks with 12 free (SAVE_SEAM_INDIRECT_BLOCKS).
constexpr off_t kExt2Block = 1024;
constexpr off_t kExt2FreeBlocks = 12;

bool indirect_blocks() { return asked("SAVE_SEAM_INDIRECT_BLOCKS"); }

// The blocks ext2 gives a file of `size` bytes: its data blocks, the 12 that the inode
// addresses itself, then one block of the addresses of the next 256, then a double one with a
// block of addresses for each 256 after those.
off_t ext2_blocks(off_t size) {
    const off_t data = (size + kExt2Block - 1) / kExt2Block;
    off_t blocks = data;
    if (data > 12) blocks += 1;
    if (data > 268) blocks += 1 + (data - 268 + 255) / 256;
    return blocks;
}

// The blocks a file may take on that ext2: those it held at the first write to it and the free
// ones then, for a few files at a time (what a file gives back by a cut is free for it again).
struct Ext2File {
    dev_t device = 0;
    ino_t inode = 0;
    off_t room = 0;
};
Ext2File ext2_files[8];

off_t ext2_room_of(const struct stat& info) {
    for (const Ext2File& file : ext2_files) {
        if (file.room != 0 && file.device == info.st_dev && file.inode == info.st_ino) {
            return file.room;
        }
    }
    const off_t room = ext2_blocks(info.st_size) + kExt2FreeBlocks;
    for (Ext2File& file : ext2_files) {
        if (file.room != 0) continue;
        file = {info.st_dev, info.st_ino, room};
        break;
    }
    return room;
}

// How many of `count` bytes a write at `offset` (the descriptor's own when negative) into the
// regular file open on `fd` takes on that ext2: all where the blocks of the file it leaves fit
// in those it holds and the free ones, else as many as fit (whole data blocks), -1 for none.
ssize_t ext2_takes(int fd, off_t offset, size_t count) {
    struct stat info {};
    if (!indirect_blocks() || next<int (*)(int, struct stat*)>("fstat")(fd, &info) != 0 ||
        !S_ISREG(info.st_mode)) {
        return static_cast<ssize_t>(count);
    }
    if (offset < 0) {
        const int flags = next<int (*)(int, int, ...)>("fcntl")(fd, F_GETFL);
        offset = flags >= 0 && (flags & O_APPEND) != 0 ? info.st_size : ::lseek(fd, 0, SEEK_CUR);
    }
    const off_t end = offset + static_cast<off_t>(count);
    const off_t room = ext2_room_of(info);
    if (end <= info.st_size || ext2_blocks(end) <= room) return static_cast<ssize_t>(count);
    off_t reach = end / kExt2Block * kExt2Block;
    while (reach > offset && ext2_blocks(reach) > room) reach -= kExt2Block;
    return reach > offset ? static_cast<ssize_t>(reach - offset) : -1;
}

// What fstat shows of a file on that ext2: the blocks it takes there.
template <typename Info>
int in_ext2_blocks(int result, Info* info) {
    if (result == 0 && info != nullptr && indirect_blocks() && S_ISREG(info->st_mode)) {
        info->st_blocks = ext2_blocks(info->st_size) * (kExt2Block / 512);
    }
    return result;
}

// A close that a full quota refuses at the upload: a descriptor open for writing on a regular
// file with bytes in it, or with more than a small quota takes.
bool refused_close(int fd) {
    const bool full = asked("SAVE_SEAM_CLOSE_QUOTA");
    if (!full && !asked("SAVE_SEAM_SMALL_QUOTA")) return false;
    const int flags = ::fcntl(fd, F_GETFL);
    struct stat info {};
    return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && next<int (*)(int, struct stat*)>("fstat")(fd, &info) == 0 &&
           S_ISREG(info.st_mode) && info.st_size > (full ? 0 : kSmallQuota);
}

// Whether a write at `offset` (the descriptor's own when negative) to the regular file open on
// `fd` is refused, as anywhere but at the file's end.
bool refused_write(int fd, off_t offset) {
    if (!asked("SAVE_SEAM_END_WRITES")) return false;
    struct stat info {};
    if (next<int (*)(int, struct stat*)>("fstat")(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const int flags = ::fcntl(fd, F_GETFL);
    if (offset < 0) {
        if (flags >= 0 && (flags & O_APPEND) != 0) return false;
        offset = ::lseek(fd, 0, SEEK_CUR);
    }
    return offset != info.st_size;
}

bool refused_cut(off_t length) { return length != 0 && asked("SAVE_SEAM_ZERO_CUTS"); }

bool held_open(int folder, const char* path);

// Whether a rename onto `to` (in `folder`) is refused: every one, one onto a name taken, or one
// onto a file held open that cannot be hidden.
int refused_rename(int folder, const char* to) {
    if (asked("SAVE_SEAM_NO_RENAME")) return ENOSYS;
    struct stat info {};
    if (asked("SAVE_SEAM_NO_RENAME_OVER") &&
        next<int (*)(int, const char*, struct stat*, int)>("fstatat")(folder, to, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        return EPERM;
    }
    if (asked("SAVE_SEAM_NO_HIDE") && held_open(folder, to)) return EBUSY;
    return 0;
}

bool regular_file(int fd) {
    struct stat info {};
    return next<int (*)(int, struct stat*)>("fstat")(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// Which descriptors of the process count as holding a file: those that open it (not one of the
// name alone, O_PATH, which opens nothing on a share), any, or those open for writing.
enum class Holders { Opening, Any, Writing };

// Whether a descriptor of this process other than `skipped` holds the file `file`, as `holders`
// counts them.
bool descriptor_holds(const struct stat& file, int skipped, Holders holders) {
    DIR* descriptors = ::opendir("/proc/self/fd");
    if (descriptors == nullptr) return false;
    bool held = false;
    while (const dirent* entry = ::readdir(descriptors)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        struct stat info {};
        if (end == entry->d_name || *end != '\0' || fd == skipped || fd == ::dirfd(descriptors)) continue;
        const int flags = ::fcntl(static_cast<int>(fd), F_GETFL);
        if (flags < 0 || (holders != Holders::Any && (flags & O_PATH) != 0) ||
            (holders == Holders::Writing && (flags & O_ACCMODE) == O_RDONLY)) {
            continue;
        }
        if (next<int (*)(int, struct stat*)>("fstat")(static_cast<int>(fd), &info) == 0 &&
            info.st_dev == file.st_dev && info.st_ino == file.st_ino) {
            held = true;
            break;
        }
    }
    ::closedir(descriptors);
    return held;
}

// Whether `path` (in `folder`) names a regular file that a descriptor of this process holds.
bool held_open(int folder, const char* path) {
    struct stat named {};
    return next<int (*)(int, const char*, struct stat*, int)>("fstatat")(folder, path, &named, AT_SYMLINK_NOFOLLOW) ==
               0 &&
           S_ISREG(named.st_mode) && descriptor_holds(named, -1, Holders::Opening);
}

bool refused_name_alone(int folder, const char* path, int flags) {
    if ((flags & O_PATH) == 0 || !asked("SAVE_SEAM_AT_DESCRIPTOR_LIMIT")) return false;
    struct stat named {};
    return next<int (*)(int, const char*, struct stat*, int)>("fstatat")(folder, path, &named, AT_SYMLINK_NOFOLLOW) ==
               0 &&
           S_ISREG(named.st_mode) && descriptor_holds(named, -1, Holders::Writing);
}

// Whether a descriptor of this process other than `fd` (one of the name alone included) holds
// the file open on `fd`, so that its inode number cannot go to another file yet.
bool held_elsewhere(int fd) {
    struct stat closing {};
    return next<int (*)(int, struct stat*)>("fstat")(fd, &closing) == 0 && descriptor_holds(closing, fd, Holders::Any);
}

// The name to make again at the close of `fd` (SAVE_SEAM_REMAKE_AT_CLOSE): that of a regular
// file open for writing that lost it while open; false for anything else, and for a file that
// never had a name (which /proc shows as "#<inode> (deleted)").
bool name_to_remake(int fd, char (&name)[4096]) {
    if (!asked("SAVE_SEAM_REMAKE_AT_CLOSE")) return false;
    const int flags = next<int (*)(int, int, ...)>("fcntl")(fd, F_GETFL);
    struct stat info {};
    if (flags < 0 || (flags & O_PATH) != 0 || (flags & O_ACCMODE) == O_RDONLY ||
        next<int (*)(int, struct stat*)>("fstat")(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 0 ||
        !named_by(fd, name)) {
        return false;
    }
    constexpr const char* kDeleted = " (deleted)";
    const std::size_t length = std::strlen(name);
    const std::size_t ending = std::strlen(kDeleted);
    if (length <= ending || std::strcmp(name + length - ending, kDeleted) != 0) return false;
    name[length - ending] = '\0';
    const char* slash = std::strrchr(name, '/');
    return slash != nullptr && slash[1] != '#';
}

bool refused_unlink(int folder, const char* path) { return asked("SAVE_SEAM_NO_HIDE") && held_open(folder, path); }

bool refused_duplicate(int fd) {
    if (!asked("SAVE_SEAM_NO_SPARE_FD") || !regular_file(fd)) return false;
    const int flags = next<int (*)(int, int, ...)>("fcntl")(fd, F_GETFL);
    return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

// The last name of `path`.
const char* last_name(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash == nullptr ? path : slash + 1;
}

bool starts_with(const char* text, const char* start) {
    return std::strncmp(text, start, std::strlen(start)) == 0;
}

// Whether `path` (in `folder`) is a regular file whose last name starts with what the variable
// `start_of` holds.
bool regular_file_starting(int folder, const char* path, const char* start_of) {
    const char* start = std::getenv(start_of);
    struct stat named {};
    if (start == nullptr || *start == '\0' || path == nullptr) return false;
    if (!starts_with(last_name(path), start)) return false;
    const auto examine = next<int (*)(int, const char*, struct stat*, int)>("fstatat");
    return examine(folder, path, &named, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(named.st_mode);
}

// Whether `path` (in `folder`) is a regular file whose removal the share refuses
// (SAVE_SEAM_NO_REMOVE_OF); ends the process first where its removal is to end it
// (SAVE_SEAM_KILL_AT_REMOVE_OF).
bool kept_by_the_share(int folder, const char* path) {
    if (regular_file_starting(folder, path, "SAVE_SEAM_KILL_AT_REMOVE_OF")) ::kill(::getpid(), SIGKILL);
    return regular_file_starting(folder, path, "SAVE_SEAM_NO_REMOVE_OF");
}

std::atomic<bool> sweeps_open_changed{false};

// Before the first open for reading of B's last name (SAVE_SEAM_SWEEP_OPEN_*=B): B's file is
// changed as the variable asks.
void change_before_the_sweeps_open(const char* path, int flags) {
    if (path == nullptr || (flags & O_ACCMODE) != O_RDONLY ||
        (flags & (O_PATH | O_CREAT | O_DIRECTORY)) != 0) {
        return;
    }
    const char* swap = std::getenv("SAVE_SEAM_SWEEP_OPEN_SWAP");
    const char* link = std::getenv("SAVE_SEAM_SWEEP_OPEN_LINK");
    const char* give = std::getenv("SAVE_SEAM_SWEEP_OPEN_GIVE");
    const char* at = swap != nullptr ? swap : link != nullptr ? link : give;
    if (at == nullptr || std::strcmp(last_name(path), last_name(at)) != 0 ||
        sweeps_open_changed.exchange(true)) {
        return;
    }
    const char* file = std::getenv("SAVE_SEAM_WINDOW_FILE");
    if (swap != nullptr && file != nullptr) {
        next<int (*)(const char*, const char*)>("rename")(file, at);
    }
    if (link != nullptr && file != nullptr) ::link(at, file);
    if (give != nullptr) ::lchown(at, 65534, 65534);
}

std::atomic<bool> makers_name_taken{false};

// At the first maker's lock on a named regular file whose last name starts with
// SAVE_SEAM_MAKERS_LOCK_TAKE's value: that name is taken from it (removed, or given to
// SAVE_SEAM_WINDOW_FILE's file).
void take_the_makers_name(int fd) {
    const char* start = std::getenv("SAVE_SEAM_MAKERS_LOCK_TAKE");
    char named[4096];
    if (start == nullptr || makers_name_taken.load() || !regular_file(fd) || !named_by(fd, named) ||
        std::strstr(named, " (deleted)") != nullptr || !starts_with(last_name(named), start) ||
        makers_name_taken.exchange(true)) {
        return;
    }
    if (const char* file = std::getenv("SAVE_SEAM_WINDOW_FILE")) {
        next<int (*)(const char*, const char*)>("rename")(file, named);
    } else {
        next<int (*)(const char*)>("unlink")(named);
    }
}

// The name the clean-up asked of by SAVE_SEAM_CLEANUP_SWAP, and the file it named then.
std::atomic<bool> cleanup_armed{false};
std::atomic<bool> cleanup_swapped{false};
int cleanup_folder = AT_FDCWD;
char cleanup_at[4096];
dev_t cleanup_device = 0;
ino_t cleanup_inode = 0;

void arm_the_cleanup_swap(int folder, const char* path, int flags) {
    const char* start = std::getenv("SAVE_SEAM_CLEANUP_SWAP");
    struct stat info {};
    if (start == nullptr || path == nullptr || (flags & O_PATH) == 0 || cleanup_armed.load() ||
        !starts_with(last_name(path), start) || std::strlen(path) >= sizeof cleanup_at ||
        next<int (*)(int, const char*, struct stat*, int)>("fstatat")(folder, path, &info,
                                                                      AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode) || cleanup_armed.exchange(true)) {
        return;
    }
    std::strcpy(cleanup_at, path);
    cleanup_folder = folder;
    cleanup_device = info.st_dev;
    cleanup_inode = info.st_ino;
    cleanup_swapped.store(false);
}

// At the close of a descriptor of the file the clean-up asked of, once: SAVE_SEAM_WINDOW_FILE's
// file is put at its name.
void swap_at_the_cleanups_close(int fd) {
    struct stat info {};
    if (!cleanup_armed.load() || cleanup_swapped.load() ||
        next<int (*)(int, struct stat*)>("fstat")(fd, &info) != 0 ||
        info.st_dev != cleanup_device || info.st_ino != cleanup_inode ||
        cleanup_swapped.exchange(true)) {
        return;
    }
    if (const char* file = std::getenv("SAVE_SEAM_WINDOW_FILE")) {
        next<int (*)(int, const char*, int, const char*)>("renameat")(AT_FDCWD, file,
                                                                      cleanup_folder, cleanup_at);
    }
}

// A fcntl with the argument its command takes (an integer or a pointer, both passed as a word).
int forwarded_fcntl(const char* name, int fd, int command, void* argument) {
    if (command == F_OFD_SETLKW) take_the_makers_name(fd);
    const bool lock = command == F_SETLK || command == F_SETLKW || command == F_GETLK ||
                      command == F_OFD_SETLK || command == F_OFD_SETLKW || command == F_OFD_GETLK;
    if (lock && asked("SAVE_SEAM_NO_LOCKS")) return refuse(ENOLCK);
    if (command != F_DUPFD && command != F_DUPFD_CLOEXEC) return next<int (*)(int, int, ...)>(name)(fd, command, argument);
    if (refused_duplicate(fd)) return refuse(EMFILE);
    const Claim claim = claim_descriptors();
    if (claim.refused) return refuse(EMFILE);
    return settled(claim, next<int (*)(int, int, ...)>(name)(fd, command, argument));
}

// What a share whose write-back fails holds of a file: its bytes before this process first
// wrote to it, for a few files at a time.
struct HeldByTheShare {
    dev_t device = 0;
    ino_t inode = 0;
    bool used = false;
    off_t length = 0;
    char bytes[65536];
};
HeldByTheShare held_by_the_share[4];

bool loses_failed_flushes() {
    return (asked("SAVE_SEAM_LATE_QUOTA") && asked("SAVE_SEAM_LATE_QUOTA_LOST")) ||
           (asked("SAVE_SEAM_CLOSE_QUOTA") && asked("SAVE_SEAM_CLOSE_QUOTA_LOST"));
}

HeldByTheShare* share_copy_of(const struct stat& info) {
    for (HeldByTheShare& held : held_by_the_share) {
        if (held.used && held.device == info.st_dev && held.inode == info.st_ino) return &held;
    }
    return nullptr;
}

// Before the first write to a regular file, what the share holds of it.
void keep_share_copy(int fd) {
    struct stat info {};
    if (!loses_failed_flushes() || next<int (*)(int, struct stat*)>("fstat")(fd, &info) != 0 ||
        !S_ISREG(info.st_mode) || share_copy_of(info) != nullptr) {
        return;
    }
    for (HeldByTheShare& held : held_by_the_share) {
        if (held.used) continue;
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const int reading = next<int (*)(const char*, int, ...)>("open")(link, O_RDONLY | O_CLOEXEC);
        if (reading < 0) return;
        const ssize_t got = ::pread(reading, held.bytes, sizeof held.bytes, 0);
        next<int (*)(int)>("close")(reading);
        if (got < 0) return;
        held.device = info.st_dev;
        held.inode = info.st_ino;
        held.length = got;
        held.used = true;
        return;
    }
}

// A cut reaches the share at once (a truncation is no write the cache holds back).
int cut_on_the_share(int fd, off_t length, int result) {
    struct stat info {};
    if (result != 0 || !loses_failed_flushes() || next<int (*)(int, struct stat*)>("fstat")(fd, &info) != 0) {
        return result;
    }
    HeldByTheShare* held = share_copy_of(info);
    if (held == nullptr) return result;
    const auto room = static_cast<off_t>(sizeof held->bytes);
    const off_t kept = length < room ? length : room;
    if (kept > held->length) std::memset(held->bytes + held->length, 0, static_cast<size_t>(kept - held->length));
    held->length = kept;
    return result;
}

// A refused flush (or close) of a share that loses what it held: the file holds what the share
// does.
void lose_what_the_flush_held(int fd) {
    struct stat info {};
    if (!loses_failed_flushes() || next<int (*)(int, struct stat*)>("fstat")(fd, &info) != 0) return;
    const HeldByTheShare* held = share_copy_of(info);
    if (held == nullptr) return;
    const ssize_t put = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(
        fd, held->bytes, static_cast<size_t>(held->length), 0);
    (void)put;
    next<int (*)(int, off_t)>("ftruncate")(fd, held->length);
}

// A stream or a folder listing the C library makes (and opens its descriptor for inside
// itself), on a claim.
template <typename Made, typename... Arguments>
Made* made_inside_the_library(const char* name, Arguments... arguments) {
    const Claim claim = claim_descriptors();
    if (claim.refused) {
        errno = EMFILE;
        return nullptr;
    }
    Made* made = next<Made* (*)(Arguments...)>(name)(arguments...);
    if (made == nullptr && claim.taken > 0) freed_numbers.fetch_add(claim.taken);
    return made;
}

// Of a write of `count` bytes at `offset` (-1: at the descriptor's own offset), how many the
// file keeps (SAVE_SEAM_KEEPS_BYTES): all of them where the variable is not set.
size_t kept_of_write(int fd, off_t offset, size_t count) {
    const char* value = std::getenv("SAVE_SEAM_KEEPS_BYTES");
    if (value == nullptr || *value == '\0' || !regular_file(fd)) return count;
    const off_t at = offset >= 0 ? offset : ::lseek(fd, 0, SEEK_CUR);
    const long long keep = std::atoll(value);
    if (at < 0 || at >= keep) return 0;
    return std::min(count, static_cast<size_t>(keep - at));
}

// A write that the file keeps only part of (kept_of_write()), answered as whole; the offset of
// one at the descriptor's own moves past every byte.
ssize_t write_kept(int fd, const void* bytes, size_t count, off_t offset) {
    const size_t kept = kept_of_write(fd, offset, count);
    const off_t at = offset >= 0 ? offset : ::lseek(fd, 0, SEEK_CUR);
    if (kept != 0) {
        const ssize_t put = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64")(fd, bytes, kept, at);
        if (put < 0) return put;
    }
    if (offset < 0 && ::lseek(fd, at + static_cast<off_t>(count), SEEK_SET) < 0) return -1;
    return static_cast<ssize_t>(count);
}

}  // namespace
}  // namespace save_seam_preload

namespace save_seam_preload {
namespace {

std::atomic<bool> retry_armed{false};
std::atomic<bool> retry_swapped{false};

// A removal a seam refused, with `error`: a later open of the name may meet another file
// (SAVE_SEAM_RETRY_SWAP).
int refused_removal(const char* path, int error) {
    const char* at = std::getenv("SAVE_SEAM_RETRY_SWAP");
    if (at != nullptr && path != nullptr && std::strcmp(last_name(path), last_name(at)) == 0) {
        retry_armed.store(true);
    }
    return refuse(error);
}

// Before an open for reading of the name whose removal was refused: another file put there.
void swap_before_the_retry(const char* path, int flags) {
    const char* at = std::getenv("SAVE_SEAM_RETRY_SWAP");
    const char* file = std::getenv("SAVE_SEAM_WINDOW_FILE");
    if (at == nullptr || file == nullptr || path == nullptr || !retry_armed.load() ||
        (flags & O_ACCMODE) != O_RDONLY || (flags & (O_PATH | O_CREAT | O_DIRECTORY)) != 0 ||
        std::strcmp(last_name(path), last_name(at)) != 0 || retry_swapped.exchange(true)) {
        return;
    }
    next<int (*)(const char*, const char*)>("rename")(file, at);
}

// A removal of `path` (in `folder`) by `remove`: where it removes a regular file of one link, that
// file's identity is free for the next file made (SAVE_SEAM_REUSE_INODES).
template <typename Removal>
int freeing(int folder, const char* path, Removal remove) {
    struct stat before {};
    const bool single = asked("SAVE_SEAM_REUSE_INODES") && path != nullptr &&
                        next<int (*)(int, const char*, struct stat*, int)>("fstatat")(folder, path, &before,
                                                                                    AT_SYMLINK_NOFOLLOW) == 0 &&
                        S_ISREG(before.st_mode) && before.st_nlink == 1;
    const int result = remove();
    if (result == 0 && single) {
        freed_device.store(before.st_dev);
        freed_inode.store(before.st_ino);
        freed.store(true);
    }
    return result;
}

}  // namespace
}  // namespace save_seam_preload

using namespace save_seam_preload;

// The mode an open passes after its flags, there only when they create a file.
#define SAVE_SEAM_TAKE_MODE(flags)                 \
    va_list arguments;                             \
    va_start(arguments, flags);                    \
    const mode_t mode = mode_of(flags, arguments); \
    va_end(arguments)

// A file made new is open to everyone where the file system keeps no modes, and takes the
// identity of the file removed last where inode numbers are reused.
int made(int fd, int flags) {
    struct stat real {};
    if (fd >= 0 && (flags & O_EXCL) != 0 && asked("SAVE_SEAM_REUSE_INODES") && freed.exchange(false) &&
        next<int (*)(int, struct stat*)>("fstat")(fd, &real) == 0) {
        reused_device.store(real.st_dev);
        reused_inode.store(real.st_ino);
        reused_shown.store(freed_inode.load());
        reused.store(freed_device.load() == real.st_dev);
    }
    if (fd >= 0 && ((flags & O_EXCL) != 0 || (flags & O_TMPFILE) == O_TMPFILE) && asked("SAVE_SEAM_NO_MODES")) {
        next<int (*)(int, mode_t)>("fchmod")(fd, 0777);
    }
    return fd;
}

extern "C" {

int open(const char* path, int flags, ...) {
    SAVE_SEAM_TAKE_MODE(flags);
    return made(opened<>("open", path, flags, mode), flags);
}

int open64(const char* path, int flags, ...) {
    SAVE_SEAM_TAKE_MODE(flags);
    return made(opened<>("open64", path, flags, mode), flags);
}

int openat(int folder, const char* path, int flags, ...) {
    SAVE_SEAM_TAKE_MODE(flags);
    return made(opened<int>("openat", path, flags, mode, folder), flags);
}

int openat64(int folder, const char* path, int flags, ...) {
    SAVE_SEAM_TAKE_MODE(flags);
    return made(opened<int>("openat64", path, flags, mode, folder), flags);
}

int fchmod(int fd, mode_t mode) noexcept {
    if (asked("SAVE_SEAM_NO_CHMOD")) return refuse(ENOSYS);
    if (asked("SAVE_SEAM_NO_MODES")) return 0;
    return next<int (*)(int, mode_t)>("fchmod")(fd, mode);
}

int stat(const char* path, struct stat* info) noexcept {
    if (hidden_link(path)) return refuse(ENOENT);
    return shown(next<int (*)(const char*, struct stat*)>("stat")(path, info), info);
}

int stat64(const char* path, struct stat64* info) noexcept {
    if (hidden_link(path)) return refuse(ENOENT);
    return shown(next<int (*)(const char*, struct stat64*)>("stat64")(path, info), info);
}

int lstat(const char* path, struct stat* info) noexcept {
    return shown(next<int (*)(const char*, struct stat*)>("lstat")(path, info), info);
}

int lstat64(const char* path, struct stat64* info) noexcept {
    return shown(next<int (*)(const char*, struct stat64*)>("lstat64")(path, info), info);
}

int fstat(int fd, struct stat* info) noexcept {
    return in_ext2_blocks(shown(next<int (*)(int, struct stat*)>("fstat")(fd, info), info), info);
}

int fstat64(int fd, struct stat64* info) noexcept {
    const int result = shown(next<int (*)(int, struct stat64*)>("fstat64")(fd, info), info);
    return in_ext2_blocks(result, info);
}

int fstatat(int folder, const char* path, struct stat* info, int flags) noexcept {
    if (hidden_link(path)) return refuse(ENOENT);
    return shown(next<int (*)(int, const char*, struct stat*, int)>("fstatat")(folder, path, info, flags), info);
}

int fstatat64(int folder, const char* path, struct stat64* info, int flags) noexcept {
    if (hidden_link(path)) return refuse(ENOENT);
    return shown(next<int (*)(int, const char*, struct stat64*, int)>("fstatat64")(folder, path, info, flags), info);
}

int fallocate(int fd, int mode, off_t offset, off_t length) {
    if (asked("SAVE_SEAM_NO_FALLOCATE") || indirect_blocks()) return refuse(EOPNOTSUPP);
    if (asked("SAVE_SEAM_SMALL_BLOCKS") && offset + length > 2048) return refuse(ENOSPC);
    return next<int (*)(int, int, off_t, off_t)>("fallocate")(fd, mode, offset, length);
}

int fallocate64(int fd, int mode, off_t offset, off_t length) {
    if (asked("SAVE_SEAM_NO_FALLOCATE") || indirect_blocks()) return refuse(EOPNOTSUPP);
    if (asked("SAVE_SEAM_SMALL_BLOCKS") && offset + length > 2048) return refuse(ENOSPC);
    return next<int (*)(int, int, off_t, off_t)>("fallocate64")(fd, mode, offset, length);
}

int fstatvfs(int fd, struct statvfs* info) noexcept {
    const int result = next<int (*)(int, struct statvfs*)>("fstatvfs")(fd, info);
    if (result == 0 && asked("SAVE_SEAM_SMALL_BLOCKS")) {
        info->f_bsize = 1024;
        info->f_frsize = 1024;
        info->f_bfree = 2;
        info->f_bavail = 2;
    }
    if (result == 0 && indirect_blocks()) {
        info->f_bsize = kExt2Block;
        info->f_frsize = kExt2Block;
        info->f_bfree = kExt2FreeBlocks;
        info->f_bavail = kExt2FreeBlocks;
    }
    return result;
}

// Ends the process where the first write into a file the variable names would go in
// (SAVE_SEAM_KILL_AT_WRITE_OF), or a cut of one (SAVE_SEAM_KILL_AT_CUT_OF).
void killed_at_write(int fd, const char* variable = "SAVE_SEAM_KILL_AT_WRITE_OF") {
    const char* start = std::getenv(variable);
    char named[4096];
    if (start == nullptr || *start == '\0' || !regular_file(fd) || !named_by(fd, named)) return;
    if (starts_with(last_name(named), start)) ::kill(::getpid(), SIGKILL);
}

ssize_t write(int fd, const void* bytes, size_t count) {
    killed_at_write(fd);
    if (refused_write(fd, -1)) return refuse(EINVAL);
    keep_share_copy(fd);
    note_changed(fd);
    const ssize_t taken = ext2_takes(fd, -1, count);
    if (taken < 0) return refuse(ENOSPC);
    count = static_cast<size_t>(taken);
    if (kept_of_write(fd, -1, count) != count) return write_kept(fd, bytes, count, -1);
    return next<ssize_t (*)(int, const void*, size_t)>("write")(fd, bytes, count);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    killed_at_write(fd);
    if (refused_write(fd, offset)) return refuse(EINVAL);
    keep_share_copy(fd);
    note_changed(fd);
    const ssize_t taken = ext2_takes(fd, offset, count);
    if (taken < 0) return refuse(ENOSPC);
    count = static_cast<size_t>(taken);
    if (kept_of_write(fd, offset, count) != count) return write_kept(fd, bytes, count, offset);
    return next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(fd, bytes, count, offset);
}

ssize_t pwrite64(int fd, const void* bytes, size_t count, off_t offset) {
    killed_at_write(fd);
    if (refused_write(fd, offset)) return refuse(EINVAL);
    keep_share_copy(fd);
    note_changed(fd);
    const ssize_t taken = ext2_takes(fd, offset, count);
    if (taken < 0) return refuse(ENOSPC);
    count = static_cast<size_t>(taken);
    if (kept_of_write(fd, offset, count) != count) return write_kept(fd, bytes, count, offset);
    return next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64")(fd, bytes, count, offset);
}

int ftruncate(int fd, off_t length) noexcept {
    killed_at_write(fd, "SAVE_SEAM_KILL_AT_CUT_OF");
    if (refused_cut(length)) return refuse(EOPNOTSUPP);
    note_changed(fd);
    return cut_on_the_share(fd, length, next<int (*)(int, off_t)>("ftruncate")(fd, length));
}

int ftruncate64(int fd, off_t length) noexcept {
    killed_at_write(fd, "SAVE_SEAM_KILL_AT_CUT_OF");
    if (refused_cut(length)) return refuse(EOPNOTSUPP);
    note_changed(fd);
    return cut_on_the_share(fd, length, next<int (*)(int, off_t)>("ftruncate64")(fd, length));
}

int truncate(const char* path, off_t length) noexcept {
    if (refused_cut(length)) return refuse(EOPNOTSUPP);
    return next<int (*)(const char*, off_t)>("truncate")(path, length);
}

int truncate64(const char* path, off_t length) noexcept {
    if (refused_cut(length)) return refuse(EOPNOTSUPP);
    return next<int (*)(const char*, off_t)>("truncate64")(path, length);
}

int close(int fd) {
    swap_at_the_cleanups_close(fd);
    const bool over_quota = over_the_quota_of_a_file(fd);
    if (over_quota) next<int (*)(int, off_t)>("ftruncate")(fd, quota_of_a_file());
    const bool quota_refused = refused_close(fd) || over_quota;
    if (quota_refused) lose_what_the_flush_held(fd);
    const bool closing_taken = !taken.load() && names_taken(fd) && !held_elsewhere(fd);
    struct stat info {};
    if (closing_taken) next<int (*)(int, struct stat*)>("fstat")(fd, &info);
    char remade[4096];
    const bool remake = name_to_remake(fd, remade);
    const int result = next<int (*)(int)>("close")(fd);
    if (result == 0 && at_the_limit()) freed_numbers.fetch_add(1);
    if (remake) {
        const int made = next<int (*)(const char*, int, ...)>("open")(remade, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (made >= 0) next<int (*)(int)>("close")(made);
    }
    if (closing_taken && !taken.load()) {
        const char* at = std::getenv("SAVE_SEAM_TAKE_AT");
        const char* from = std::getenv("SAVE_SEAM_TAKE_FROM");
        struct stat now {};
        if (next<int (*)(const char*, struct stat*)>("lstat")(at, &now) == 0 && now.st_ino == info.st_ino &&
            now.st_dev == info.st_dev) {
            next<int (*)(const char*)>("unlink")(at);
        }
        struct stat put_there {};
        if (from != nullptr && next<int (*)(const char*, const char*)>("rename")(from, at) == 0 &&
            next<int (*)(const char*, struct stat*)>("lstat")(at, &put_there) == 0) {
            taken_device.store(put_there.st_dev);
            taken_inode.store(put_there.st_ino);
            shown_inode.store(info.st_ino);
            taken.store(true);
        }
    }
    if (result == 0 && quota_refused) return refuse(EDQUOT);
    return result;
}

int linkat(int from_folder, const char* from, int to_folder, const char* to, int flags) noexcept {
    if (hidden_link(from) || ((flags & AT_EMPTY_PATH) != 0 && asked("SAVE_SEAM_NO_FD_LINKS"))) return refuse(ENOENT);
    return next<int (*)(int, const char*, int, const char*, int)>("linkat")(from_folder, from, to_folder, to, flags);
}

// A flush of a regular file refused as a full quota told only at the write-back is.
bool refused_flush(int fd) {
    struct stat info {};
    return asked("SAVE_SEAM_LATE_QUOTA") && next<int (*)(int, struct stat*)>("fstat")(fd, &info) == 0 &&
           S_ISREG(info.st_mode);
}

int fsync(int fd) {
    put_in_place(fd);
    remove_taken_name(fd);
    log_flush(fd);
    if (refused_flush(fd)) {
        lose_what_the_flush_held(fd);
        return refuse(EDQUOT);
    }
    return next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
    put_in_place(fd);
    remove_taken_name(fd);
    log_flush(fd);
    if (refused_flush(fd)) {
        lose_what_the_flush_held(fd);
        return refuse(EDQUOT);
    }
    return next<int (*)(int)>("fdatasync")(fd);
}

int rename(const char* from, const char* to) noexcept {
    if (const int error = refused_rename(AT_FDCWD, to)) return refuse(error);
    return next<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat(int from_folder, const char* from, int to_folder, const char* to) noexcept {
    if (const int error = refused_rename(to_folder, to)) return refuse(error);
    return next<int (*)(int, const char*, int, const char*)>("renameat")(from_folder, from, to_folder, to);
}

int renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned int flags) noexcept {
    if (const int error = refused_rename(to_folder, to)) return refuse(error);
    return next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2")(from_folder, from, to_folder,
                                                                                     to, flags);
}

int unlink(const char* path) noexcept {
    if (kept_by_the_share(AT_FDCWD, path)) return refused_removal(path, EPERM);
    if (refused_unlink(AT_FDCWD, path)) return refused_removal(path, EBUSY);
    return freeing(AT_FDCWD, path, [&] { return next<int (*)(const char*)>("unlink")(path); });
}

int unlinkat(int folder, const char* path, int flags) noexcept {
    if ((flags & AT_REMOVEDIR) == 0 && kept_by_the_share(folder, path)) return refused_removal(path, EPERM);
    if ((flags & AT_REMOVEDIR) == 0 && refused_unlink(folder, path)) return refused_removal(path, EBUSY);
    return freeing(folder, path, [&] { return next<int (*)(int, const char*, int)>("unlinkat")(folder, path, flags); });
}

int remove(const char* path) noexcept {
    if (kept_by_the_share(AT_FDCWD, path)) return refused_removal(path, EPERM);
    if (refused_unlink(AT_FDCWD, path)) return refused_removal(path, EBUSY);
    return next<int (*)(const char*)>("remove")(path);
}

int dup(int fd) noexcept {
    if (refused_duplicate(fd)) return refuse(EMFILE);
    const Claim claim = claim_descriptors();
    if (claim.refused) return refuse(EMFILE);
    return settled(claim, next<int (*)(int)>("dup")(fd));
}

// The other calls that make a descriptor, refused once none is left, else the C library's.
#define SAVE_SEAM_MAKES_DESCRIPTORS_OF(count, result, name, parameters, arguments) \
    result name parameters {                                                       \
        const Claim claim = claim_descriptors(count);                              \
        if (claim.refused) return refuse(EMFILE);                                  \
        return settled(claim, next<result(*) parameters>(#name) arguments);        \
    }
#define SAVE_SEAM_MAKES_DESCRIPTOR(...) SAVE_SEAM_MAKES_DESCRIPTORS_OF(1, __VA_ARGS__)
// The calls that make two: the ends of a pipe, a pair of sockets.
#define SAVE_SEAM_MAKES_DESCRIPTORS(...) SAVE_SEAM_MAKES_DESCRIPTORS_OF(2, __VA_ARGS__)

SAVE_SEAM_MAKES_DESCRIPTOR(int, dup2, (int fd, int to) noexcept, (fd, to))
SAVE_SEAM_MAKES_DESCRIPTOR(int, dup3, (int fd, int to, int flags) noexcept, (fd, to, flags))
SAVE_SEAM_MAKES_DESCRIPTOR(int, creat, (const char* path, mode_t mode), (path, mode))
SAVE_SEAM_MAKES_DESCRIPTOR(int, creat64, (const char* path, mode_t mode), (path, mode))
SAVE_SEAM_MAKES_DESCRIPTOR(int, socket, (int domain, int type, int protocol) noexcept, (domain, type, protocol))
SAVE_SEAM_MAKES_DESCRIPTORS(int, socketpair, (int domain, int type, int protocol, int pair[2]) noexcept,
                            (domain, type, protocol, pair))
SAVE_SEAM_MAKES_DESCRIPTOR(int, accept, (int fd, struct sockaddr* address, socklen_t* length), (fd, address, length))
SAVE_SEAM_MAKES_DESCRIPTOR(int, accept4, (int fd, struct sockaddr* address, socklen_t* length, int flags),
                           (fd, address, length, flags))

// The sanitizers ask whether memory can be read by a pipe of their own (UndefinedBehaviorSanitizer's
// check of a dynamic type makes one): theirs is no descriptor of the program's, and refusing it
// would make them report faults that are not there. (The program itself makes its pipes with
// pipe2.)
int pipe(int ends[2]) noexcept {
    Dl_info caller{};
    const bool sanitizers = ::dladdr(__builtin_return_address(0), &caller) != 0 && caller.dli_fname != nullptr &&
                            std::strstr(caller.dli_fname, "san.so") != nullptr;
    if (sanitizers) return next<int (*)(int*)>("pipe")(ends);
    const Claim claim = claim_descriptors(2);
    if (claim.refused) return refuse(EMFILE);
    return settled(claim, next<int (*)(int*)>("pipe")(ends));
}
SAVE_SEAM_MAKES_DESCRIPTORS(int, pipe2, (int ends[2], int flags) noexcept, (ends, flags))
SAVE_SEAM_MAKES_DESCRIPTOR(int, eventfd, (unsigned int count, int flags) noexcept, (count, flags))
SAVE_SEAM_MAKES_DESCRIPTOR(int, epoll_create, (int size) noexcept, (size))
SAVE_SEAM_MAKES_DESCRIPTOR(int, epoll_create1, (int flags) noexcept, (flags))
SAVE_SEAM_MAKES_DESCRIPTOR(int, memfd_create, (const char* name, unsigned int flags) noexcept, (name, flags))
SAVE_SEAM_MAKES_DESCRIPTOR(int, inotify_init, () noexcept, ())
SAVE_SEAM_MAKES_DESCRIPTOR(int, inotify_init1, (int flags) noexcept, (flags))
SAVE_SEAM_MAKES_DESCRIPTOR(int, signalfd, (int fd, const sigset_t* mask, int flags) noexcept, (fd, mask, flags))
SAVE_SEAM_MAKES_DESCRIPTOR(int, timerfd_create, (int clock, int flags) noexcept, (clock, flags))

// The C library's own streams and folder listings open their descriptors inside it, where no
// call of theirs comes here: claimed at their start.
FILE* fopen(const char* path, const char* mode) { return made_inside_the_library<FILE>("fopen", path, mode); }
FILE* fopen64(const char* path, const char* mode) { return made_inside_the_library<FILE>("fopen64", path, mode); }
DIR* opendir(const char* path) { return made_inside_the_library<DIR>("opendir", path); }

int fcntl(int fd, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return forwarded_fcntl("fcntl", fd, command, argument);
}

int fcntl64(int fd, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return forwarded_fcntl("fcntl64", fd, command, argument);
}

// SAVE_SEAM_MARKS_LOG=L: each read of a folder's inode flags (chattr's marks: the ioctl
// FS_IOC_GETFLAGS) adds a line to the file L, what the descriptor names (as SAVE_SEAM_FLUSH_LOG
// names a flushed file), so that a test sees how often a folder's marks were read.
int ioctl(int fd, unsigned long request, ...) noexcept {
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    const char* log = std::getenv("SAVE_SEAM_MARKS_LOG");
    struct stat info {};
    char named[4096];
    if (request == FS_IOC_GETFLAGS && log != nullptr &&
        next<int (*)(int, struct stat*)>("fstat")(fd, &info) == 0 && S_ISDIR(info.st_mode) &&
        named_by(fd, named)) {
        const int out = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (out >= 0) {
            const std::size_t length = std::strlen(named);
            named[length] = '\n';
            const ssize_t written = ::write(out, named, length + 1);
            (void)written;
            ::close(out);
        }
    }
    return next<int (*)(int, unsigned long, void*)>("ioctl")(fd, request, argument);
}

}  // extern "C"
