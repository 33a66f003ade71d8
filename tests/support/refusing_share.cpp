// A FUSE share of a folder, mounted over that folder itself, that passes everything through to
// it but what it is told to refuse, as real shares refuse it: the close of a file once the file
// is over a number of bytes (every close, or only that of a descriptor open for writing, as a
// share that tells its quota or its write-back errors at the close), a writer's close of a file
// from its Kth on (a write-back error told late, after the first closes were taken), the flush
// (fsync) of a file over a number of bytes (a quota told at the flush), the read of a file over
// a number of bytes (EIO: a cache that cannot fetch it), every rename, or every removal. What
// it refuses is refused with the bytes kept: the file under it holds what was written, whatever
// the close or the flush said. It can also keep only the first N bytes of every file, taking
// and answering every write as whole (an upload cut short without a word); and refuse to give
// back what it was given: the reads, or the opens for reading, of a file once a byte was
// written into it through the share (EIO, as a cache that cannot fetch what it uploaded, or
// EACCES, as a drop box), while the files it found there read as ever. It can refuse every hard
// link (EPERM, as a share that has none), and the removal of a file still open through it
// (EPERM: a share that cannot hide an open file, mounted so that nothing hides it). And it can
// lie: change byte N of a file the first time a write through the share puts it there (a bit
// flipped on the way, the write answered as whole), and refuse (EIO) a descriptor's reads of a
// file written through the share from its Kth read on (a cache that lost the rest): with
// either, every open is direct, so that each read(2) of the program's is one read the share is
// asked. And it can move a file away at its close, as a synced folder may: a regular file made
// through the share under a name sync clients move (not a hidden one, nor a temporary's, holding
// ".tmp."), at the close of a descriptor that wrote into it, is moved into the folder
// FOLDER.moved beside the share's folder (made when missing), under its own name; with
// --moves-temporaries-at-close, a temporary's too (a client that leaves only hidden names alone).
//
//   refusing_share FOLDER [--closes-over N] [--writers-closes-over N] [--writers-closes-from K]
//                  [--fsyncs-over N] [--reads-over N] [--keeps-bytes N] [--eio] [--no-renames]
//                  [--no-removals] [--reads-of-written EIO|EACCES]
//                  [--read-opens-of-written EIO|EACCES] [--no-links] [--no-open-removals]
//                  [--changes-byte N] [--reads-from K] [--moves-at-close]
//                  [--moves-temporaries-at-close]
//
// Closes and flushes are refused with EDQUOT, or with EIO under --eio.
//
// It mounts, goes into the background and serves until the folder is unmounted. Like the
// kernel's own file systems it shows no inode flags, holds no room ahead (fallocate) and makes no
// nameless files; record locks are the kernel's own.

#define FUSE_USE_VERSION 26

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Refusals {
    // Closes of a file over this many bytes are refused (EDQUOT); -1 for none.
    long long closes_over = -1;
    bool writers_only = false;
    // A writer's closes of a file are refused from the Kth on (counted for each file); 0 for none.
    long long writers_closes_from = 0;
    // Flushes (fsync) of a file over this many bytes are refused; -1 for none.
    long long fsyncs_over = -1;
    // Reads of a file over this many bytes fail with EIO; -1 for none.
    long long reads_over = -1;
    // Only the first this many bytes of a file are kept; -1 for all.
    long long keeps_bytes = -1;
    // The error number of a refused close or flush.
    int error = EDQUOT;
    bool renames = false;
    bool removals = false;
    // The error number of a read, or of an open for reading, of a file written through the
    // share; 0 for none.
    int reads_of_written = 0;
    int read_opens_of_written = 0;
    // The byte of a file changed by the first write through the share that puts it there; -1
    // for none.
    long long changes_byte = -1;
    // A descriptor's reads of a file written through the share are refused (EIO) from its Kth
    // on; 0 for none.
    long long reads_from = 0;

    // Whether each read(2) and write(2) must reach the share as it was made.
    [[nodiscard]] bool direct() const { return changes_byte >= 0 || reads_from > 0; }
    // Every link(2) is refused (EPERM).
    bool links = false;
    // The removal of a file while a descriptor of it is open through the share is refused
    // (EPERM), the share mounted with hard_remove so that libfuse does not hide it by a rename.
    bool open_removals = false;
    // A file made through the share is moved into FOLDER.moved at a writer's close; a
    // temporary's too, or not.
    bool moves_at_close = false;
    bool moves_temporaries = false;
};

Refusals refusals;
// The folder under the share, opened before the share hides it.
int backing = -1;

// The path of `path` (as the share is given it, from its root) in the folder under the share:
// through the descriptor's link, which reaches the folder itself and not the share over it.
std::string under(const char* path) {
    const std::string at = "/proc/self/fd/" + std::to_string(backing);
    // The link itself is no folder: its root is reached through it.
    return path[0] == '/' && path[1] != '\0' ? at + path : at + "/.";
}

int failed() { return -errno; }

// How many descriptors of each file, by its inode, are open through the share.
std::map<std::pair<dev_t, ino_t>, long long> open_through_the_share;

void count_open(int fd, long long change) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return;
    auto& count = open_through_the_share[{info.st_dev, info.st_ino}];
    count += change;
    if (count <= 0) open_through_the_share.erase({info.st_dev, info.st_ino});
}

// Whether the file at `at` is open through the share.
bool open_now(const std::string& at) {
    struct stat info {};
    return ::lstat(at.c_str(), &info) == 0 &&
           open_through_the_share.count({info.st_dev, info.st_ino}) != 0;
}

// How many closes of a writer's descriptor each file has had, by its inode, from its making on
// (an inode number a removed file had goes to the next file made).
std::map<std::pair<dev_t, ino_t>, long long> writers_closes;

// The files a byte was written into through the share, by their inode, from their making on.
std::set<std::pair<dev_t, ino_t>> written;

// The files whose byte `changes_byte` was changed on its way in, by their inode.
std::set<std::pair<dev_t, ino_t>> changed;

// The files made through the share, by their inode, until they are moved away.
std::set<std::pair<dev_t, ino_t>> made;

// The descriptors of the share that wrote a byte, by their handle.
std::set<std::uint64_t> writing_handles;

// The folder files are moved into at their close (--moves-at-close), opened before the share
// hides the folder beside it.
int moved_into = -1;

// How many reads each open descriptor of the share has had, by its handle.
std::map<std::uint64_t, long long> reads_by_handle;

// Whether a byte was written into the file open on `fd` through the share.
bool written_through_the_share(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && written.count({info.st_dev, info.st_ino}) != 0;
}

// A file made through the share starts its count of closes anew, and is not yet written.
void count_closes_anew(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return;
    writers_closes.erase({info.st_dev, info.st_ino});
    written.erase({info.st_dev, info.st_ino});
    changed.erase({info.st_dev, info.st_ino});
}

// Files made through the share belong to whoever made them, as on a disk.
void give_to_caller(const std::string& at) {
    const fuse_context* caller = fuse_get_context();
    if (::lchown(at.c_str(), caller->uid, caller->gid) != 0) {
        // The share runs as root; a file it cannot give away stays root's.
    }
}

int share_getattr(const char* path, struct stat* info) {
    return ::lstat(under(path).c_str(), info) == 0 ? 0 : failed();
}

int share_fgetattr(const char*, struct stat* info, fuse_file_info* file) {
    return ::fstat(static_cast<int>(file->fh), info) == 0 ? 0 : failed();
}

int share_readlink(const char* path, char* buffer, size_t size) {
    const ssize_t length = ::readlink(under(path).c_str(), buffer, size - 1);
    if (length < 0) return failed();
    buffer[length] = '\0';
    return 0;
}

int share_readdir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*) {
    DIR* folder = ::opendir(under(path).c_str());
    if (folder == nullptr) return failed();
    while (const dirent* entry = ::readdir(folder)) {
        struct stat info {};
        info.st_ino = entry->d_ino;
        info.st_mode = static_cast<mode_t>(entry->d_type) << 12;
        if (fill(buffer, entry->d_name, &info, 0) != 0) break;
    }
    ::closedir(folder);
    return 0;
}

int share_mknod(const char* path, mode_t mode, dev_t device) {
    const std::string at = under(path);
    const int made = S_ISFIFO(mode) ? ::mkfifo(at.c_str(), mode) : ::mknod(at.c_str(), mode, device);
    if (made != 0) return failed();
    struct stat info {};
    if (::lstat(at.c_str(), &info) == 0) {
        writers_closes.erase({info.st_dev, info.st_ino});
        written.erase({info.st_dev, info.st_ino});
        changed.erase({info.st_dev, info.st_ino});
    }
    give_to_caller(at);
    return 0;
}

int share_mkdir(const char* path, mode_t mode) {
    const std::string at = under(path);
    if (::mkdir(at.c_str(), mode) != 0) return failed();
    give_to_caller(at);
    return 0;
}

int share_unlink(const char* path) {
    if (refusals.removals) return -EACCES;
    if (refusals.open_removals && open_now(under(path))) return -EPERM;
    return ::unlink(under(path).c_str()) == 0 ? 0 : failed();
}

int share_rmdir(const char* path) {
    if (refusals.removals) return -EACCES;
    return ::rmdir(under(path).c_str()) == 0 ? 0 : failed();
}

int share_symlink(const char* target, const char* path) {
    const std::string at = under(path);
    if (::symlink(target, at.c_str()) != 0) return failed();
    give_to_caller(at);
    return 0;
}

int share_rename(const char* from, const char* to) {
    if (refusals.renames) return -EACCES;
    return ::rename(under(from).c_str(), under(to).c_str()) == 0 ? 0 : failed();
}

int share_link(const char* from, const char* to) {
    if (refusals.links) return -EPERM;
    return ::link(under(from).c_str(), under(to).c_str()) == 0 ? 0 : failed();
}

int share_chmod(const char* path, mode_t mode) {
    return ::chmod(under(path).c_str(), mode) == 0 ? 0 : failed();
}

int share_chown(const char* path, uid_t user, gid_t group) {
    return ::lchown(under(path).c_str(), user, group) == 0 ? 0 : failed();
}

int share_truncate(const char* path, off_t length) {
    return ::truncate(under(path).c_str(), length) == 0 ? 0 : failed();
}

int share_ftruncate(const char*, off_t length, fuse_file_info* file) {
    return ::ftruncate(static_cast<int>(file->fh), length) == 0 ? 0 : failed();
}

int share_utimens(const char* path, const struct timespec times[2]) {
    return ::utimensat(AT_FDCWD, under(path).c_str(), times, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : failed();
}

int share_open(const char* path, fuse_file_info* file) {
    const int fd = ::open(under(path).c_str(), file->flags & ~(O_CREAT | O_EXCL | O_NOCTTY));
    if (fd < 0) return failed();
    if (refusals.read_opens_of_written != 0 && (file->flags & O_ACCMODE) == O_RDONLY &&
        written_through_the_share(fd)) {
        ::close(fd);
        return -refusals.read_opens_of_written;
    }
    file->fh = static_cast<std::uint64_t>(fd);
    file->direct_io = refusals.direct() ? 1 : 0;
    reads_by_handle.erase(file->fh);
    count_open(fd, 1);
    return 0;
}

// Whether a file of this name is one a synced folder moves: not hidden, nor a temporary's.
bool moved_by_name(const std::string& name) {
    return !name.empty() && name[0] != '.' &&
           (refusals.moves_temporaries || name.find(".tmp.") == std::string::npos);
}

int share_create(const char* path, mode_t mode, fuse_file_info* file) {
    const std::string at = under(path);
    const int fd = ::open(at.c_str(), file->flags | O_CREAT | O_EXCL, mode);
    if (fd < 0) return failed();
    count_closes_anew(fd);
    give_to_caller(at);
    // Only a file made under a name a synced folder moves: a temporary renamed into place since
    // stays where it is put.
    struct stat info {};
    const std::string whole = path;
    if (moved_by_name(whole.substr(whole.find_last_of('/') + 1)) && ::fstat(fd, &info) == 0) {
        made.insert({info.st_dev, info.st_ino});
    }
    file->fh = static_cast<std::uint64_t>(fd);
    file->direct_io = refusals.direct() ? 1 : 0;
    reads_by_handle.erase(file->fh);
    count_open(fd, 1);
    return 0;
}

// Whether the file open on `fd` is over `bytes` bytes (never, for a negative count).
bool over(int fd, long long bytes) {
    struct stat info {};
    return bytes >= 0 && ::fstat(fd, &info) == 0 && info.st_size > bytes;
}

int share_read(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* file) {
    const int fd = static_cast<int>(file->fh);
    if (over(fd, refusals.reads_over)) return -EIO;
    if (refusals.reads_of_written != 0 && written_through_the_share(fd)) {
        return -refusals.reads_of_written;
    }
    if (refusals.reads_from > 0 && ++reads_by_handle[file->fh] >= refusals.reads_from &&
        written_through_the_share(fd)) {
        return -EIO;
    }
    const ssize_t read = ::pread(fd, buffer, size, offset);
    return read < 0 ? failed() : static_cast<int>(read);
}

int share_write(const char*, const char* buffer, size_t size, off_t offset, fuse_file_info* file) {
    struct stat info {};
    if (size != 0 && ::fstat(static_cast<int>(file->fh), &info) == 0) {
        written.insert({info.st_dev, info.st_ino});
        writing_handles.insert(file->fh);
    }
    // The byte to change, the first time a write puts it in the file.
    std::string lied;
    const long long at = refusals.changes_byte - static_cast<long long>(offset);
    if (at >= 0 && at < static_cast<long long>(size) &&
        changed.insert({info.st_dev, info.st_ino}).second) {
        lied.assign(buffer, size);
        lied[static_cast<std::size_t>(at)] = static_cast<char>(lied[static_cast<std::size_t>(at)] ^ 0x20);
        buffer = lied.data();
    }
    size_t kept = size;
    if (refusals.keeps_bytes >= 0) {
        // What lies past the bytes kept is taken, and lost.
        const long long room = refusals.keeps_bytes - static_cast<long long>(offset);
        kept = room <= 0 ? 0 : std::min(size, static_cast<size_t>(room));
        if (kept == 0) return static_cast<int>(size);
    }
    const ssize_t written = ::pwrite(static_cast<int>(file->fh), buffer, kept, offset);
    if (written < 0) return failed();
    return static_cast<int>(kept == size ? written : static_cast<ssize_t>(size));
}

int share_statfs(const char*, struct statvfs* info) {
    return ::fstatvfs(backing, info) == 0 ? 0 : failed();
}

// Moves the file at `path`, made through the share, into the folder beside it, where the
// descriptor `file` of the close wrote into it.
void move_at_close(const char* path, const fuse_file_info* file, const struct stat& info) {
    if (!refusals.moves_at_close || writing_handles.count(file->fh) == 0 ||
        made.count({info.st_dev, info.st_ino}) == 0) {
        return;
    }
    const std::string whole = path;
    const std::string name = whole.substr(whole.find_last_of('/') + 1);
    if (::renameat(AT_FDCWD, under(path).c_str(), moved_into, name.c_str()) == 0) {
        made.erase({info.st_dev, info.st_ino});
    }
}

// Every close(2) of a descriptor of the file: refused while the file is over the bytes, or
// from a writer's Kth close of it on, its bytes kept as they are; a file made through the share
// moved away, where it is asked.
int share_flush(const char* path, fuse_file_info* file) {
    const int fd = static_cast<int>(file->fh);
    // A flush is given no open flags: the descriptor under the share was opened with them.
    const bool writer = (::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return failed();
    move_at_close(path, file, info);
    if (writer && refusals.writers_closes_from > 0 &&
        ++writers_closes[{info.st_dev, info.st_ino}] >= refusals.writers_closes_from) {
        return -refusals.error;
    }
    if (refusals.closes_over < 0 || (refusals.writers_only && !writer)) return 0;
    return info.st_size > refusals.closes_over ? -refusals.error : 0;
}

int share_release(const char*, fuse_file_info* file) {
    reads_by_handle.erase(file->fh);
    writing_handles.erase(file->fh);
    count_open(static_cast<int>(file->fh), -1);
    ::close(static_cast<int>(file->fh));
    return 0;
}

int share_fsync(const char*, int data_only, fuse_file_info* file) {
    const int fd = static_cast<int>(file->fh);
    if (over(fd, refusals.fsyncs_over)) return -refusals.error;
    return (data_only != 0 ? ::fdatasync(fd) : ::fsync(fd)) == 0 ? 0 : failed();
}

int share_setxattr(const char* path, const char* name, const char* value, size_t size, int flags) {
    return ::lsetxattr(under(path).c_str(), name, value, size, flags) == 0 ? 0 : failed();
}

int share_getxattr(const char* path, const char* name, char* value, size_t size) {
    const ssize_t got = ::lgetxattr(under(path).c_str(), name, value, size);
    return got < 0 ? failed() : static_cast<int>(got);
}

int share_listxattr(const char* path, char* list, size_t size) {
    const ssize_t got = ::llistxattr(under(path).c_str(), list, size);
    return got < 0 ? failed() : static_cast<int>(got);
}

int share_removexattr(const char* path, const char* name) {
    return ::lremovexattr(under(path).c_str(), name) == 0 ? 0 : failed();
}

// The error number an option names: EIO or EACCES; 0 for any other word.
int error_named(const std::string& word) {
    if (word == "EIO") return EIO;
    if (word == "EACCES") return EACCES;
    return 0;
}

int usage(const char* message) {
    std::fprintf(stderr, "refusing_share: %s\n", message);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage(
            "usage: refusing_share FOLDER [--closes-over N] [--writers-closes-over N] "
            "[--writers-closes-from K] [--fsyncs-over N] [--reads-over N] [--keeps-bytes N] "
            "[--eio] [--no-renames] [--no-removals] [--reads-of-written EIO|EACCES] "
            "[--read-opens-of-written EIO|EACCES] [--no-links] [--no-open-removals] "
            "[--changes-byte N] [--reads-from K] [--moves-at-close] "
            "[--moves-temporaries-at-close]");
    }
    const std::string folder = argv[1];
    for (int at = 2; at < argc; ++at) {
        const std::string option = argv[at];
        if ((option == "--closes-over" || option == "--writers-closes-over") && at + 1 < argc) {
            refusals.closes_over = std::atoll(argv[++at]);
            refusals.writers_only = option == "--writers-closes-over";
        } else if (option == "--writers-closes-from" && at + 1 < argc) {
            refusals.writers_closes_from = std::atoll(argv[++at]);
        } else if (option == "--fsyncs-over" && at + 1 < argc) {
            refusals.fsyncs_over = std::atoll(argv[++at]);
        } else if (option == "--reads-over" && at + 1 < argc) {
            refusals.reads_over = std::atoll(argv[++at]);
        } else if (option == "--keeps-bytes" && at + 1 < argc) {
            refusals.keeps_bytes = std::atoll(argv[++at]);
        } else if ((option == "--reads-of-written" || option == "--read-opens-of-written") &&
                   at + 1 < argc && error_named(argv[at + 1]) != 0) {
            const int error = error_named(argv[++at]);
            (option == "--reads-of-written" ? refusals.reads_of_written
                                            : refusals.read_opens_of_written) = error;
        } else if (option == "--changes-byte" && at + 1 < argc) {
            refusals.changes_byte = std::atoll(argv[++at]);
        } else if (option == "--reads-from" && at + 1 < argc) {
            refusals.reads_from = std::atoll(argv[++at]);
        } else if (option == "--eio") {
            refusals.error = EIO;
        } else if (option == "--no-renames") {
            refusals.renames = true;
        } else if (option == "--no-removals") {
            refusals.removals = true;
        } else if (option == "--no-links") {
            refusals.links = true;
        } else if (option == "--no-open-removals") {
            refusals.open_removals = true;
        } else if (option == "--moves-at-close" || option == "--moves-temporaries-at-close") {
            refusals.moves_at_close = true;
            refusals.moves_temporaries = option == "--moves-temporaries-at-close";
        } else {
            return usage(("unknown option " + option).c_str());
        }
    }
    backing = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (backing < 0) return usage(std::strerror(errno));
    if (refusals.moves_at_close) {
        const std::string beside = folder + ".moved";
        if (::mkdir(beside.c_str(), 0777) != 0 && errno != EEXIST) return usage(std::strerror(errno));
        moved_into = ::open(beside.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (moved_into < 0) return usage(std::strerror(errno));
    }

    fuse_operations operations {};
    operations.getattr = share_getattr;
    operations.fgetattr = share_fgetattr;
    operations.readlink = share_readlink;
    operations.readdir = share_readdir;
    operations.mknod = share_mknod;
    operations.mkdir = share_mkdir;
    operations.unlink = share_unlink;
    operations.rmdir = share_rmdir;
    operations.symlink = share_symlink;
    operations.rename = share_rename;
    operations.link = share_link;
    operations.chmod = share_chmod;
    operations.chown = share_chown;
    operations.truncate = share_truncate;
    operations.ftruncate = share_ftruncate;
    operations.utimens = share_utimens;
    operations.open = share_open;
    operations.create = share_create;
    operations.read = share_read;
    operations.write = share_write;
    operations.statfs = share_statfs;
    operations.flush = share_flush;
    operations.release = share_release;
    operations.fsync = share_fsync;
    operations.setxattr = share_setxattr;
    operations.getxattr = share_getxattr;
    operations.listxattr = share_listxattr;
    operations.removexattr = share_removexattr;
    // Paths are given whole, and the file's own descriptor serves what is asked of an open file.
    operations.flag_nullpath_ok = 0;

    // One thread, in the background once mounted; the kernel checks rights as a disk's, and
    // caches nothing of names or attributes, so what the share is asked is what the file is.
    std::vector<std::string> arguments = {
        "refusing_share", folder, "-s", "-o",
        "nonempty,allow_other,default_permissions,use_ino,attr_timeout=0,entry_timeout=0,negative_timeout=0,"
        "fsname=refusing_share,subtype=refusing"};
    if (refusals.open_removals) arguments.back() += ",hard_remove";
    std::vector<char*> pointers;
    for (auto& argument : arguments) pointers.push_back(argument.data());
    return fuse_main(static_cast<int>(pointers.size()), pointers.data(), &operations, nullptr);
}
