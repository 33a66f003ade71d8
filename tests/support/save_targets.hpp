#pragma once
// What a save to a path the user names may find at that path, laid out in scratch folders, and
// what the user must find there after the save: one table for every such save, so that each is
// held to the same open.
//
// A save that opens its path as the shell's `>` does is compared, row by row, with that very
// open made by the same user on a copy of the same layout:
//
//   expect_saves_as_redirection(SaveTargetNeeds::Nothing, {
//       .name = "matrix.pdf",
//       .bytes = pdf,
//       .save = [&](const SaveTarget& target) { ... return target.run(args(api, {..., "--out", out})); },
//       .out = [](const std::string& out) { return "Wrote matrix-acme.pdf to " + out + ".\n"; },
//       .refused = [](const std::string& out) { return "harbrix: Could not write ... [" + out + "].\n"; },
//   });
//
// A save that makes a new private file (SaveLayout on its own) saves only at a new path and
// leaves whatever else is there as it was.

#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {

enum class SaveTargetKind {
    NewPath,         // nothing there
    PrivateFile,     // a file of mode 0600 with longer content
    Link,            // a relative link to a file of mode 0640 in the other folder
    DanglingLink,    // a relative link to a name in the other folder that nothing holds
    Fifo,            // a FIFO that the test reads from
    Folder,          // an empty folder
    MissingParent,   // a path whose folder is not there
    OwnReadOnly,     // the user's own file of mode 0444
    HardLink,        // one of two names of a file, the other in the other folder
    ReadOnlyFolder,  // the user's file of mode 0666 in the user's folder of mode 0555
    LongNewName,     // nothing there, under a name as long as the system allows (255 bytes)
    LongName,        // a file of mode 0644 under a name of 255 bytes
    Stdout,          // /dev/stdout, which is the pipe the run's output goes to
    Attribute,       // a file with an extended attribute of the user's own (`user.`)
    Acl,             // a file with an access list naming another user
    OthersFile,      // another user's file of mode 0644 in the user's folder
    OthersWritable,  // another user's file of mode 0666
    GroupWritable,   // another user's file of mode 0660, in the user's group
    PlantedLink,     // in a sticky folder anyone may write, a link another user put there
    PlantedFile,     // in a sticky folder anyone may write, a file another user put there
    InodeFlags,      // a file marked "no dump" and "no access time" (`chattr +dA`)
    AppendOnlyFile,  // a file of mode 0644 in a folder marked append-only (`chattr +a`)
    AppendOnlyNew,   // nothing there, in a folder marked append-only
};

// What a row needs of the machine, beyond a scratch folder.
enum class SaveTargetNeeds {
    Nothing,
    // A file system that keeps `user.` attributes and access lists.
    Attributes,
    // Root, to give files to another user.
    AnotherUser,
    // Root, and the kernel's refusal to follow a link another user put in a sticky folder
    // (/proc/sys/fs/protected_symlinks).
    ProtectedLinks,
    // Root, and the kernel's refusal to open for creation a file another user put in a sticky
    // folder (/proc/sys/fs/protected_regular).
    ProtectedFiles,
    // A file system that keeps inode flags (`chattr`).
    InodeFlags,
    // Root (the right to mark a folder append-only) and a file system that keeps the mark.
    AppendOnly,
};

struct SaveTargetCase {
    const char* name;
    SaveTargetKind kind;
    SaveTargetNeeds needs = SaveTargetNeeds::Nothing;
    // Run by an ordinary user: root, whose rights refuse nothing, runs the row as nobody.
    bool ordinary_user = false;
    // What `>` does here: writes (true) or is refused. The comparison with `>` is only as good
    // as the layout, so the table says what `>` must do too.
    bool redirection_writes = true;
    // The umask both the save and `>` run under, when not the tests' own.
    std::optional<mode_t> umask;
};

// Every row, each once.
const std::vector<SaveTargetCase>& save_target_cases();

// The user a row is run as.
struct SaveUser {
    uid_t uid;
    gid_t gid;
};

// The file system a save meets: this machine's as it is, or one the preloaded stand-in of
// support/save_seam_preload.cpp makes of it.
enum class SaveSeam {
    Machine,
    // Folders without nameless files (O_TMPFILE refused, as on vfat, exFAT, many network and
    // FUSE file systems).
    NoNamelessFiles,
    // Nameless files that cannot be named: no /proc, and a kernel that refuses a link from a
    // descriptor alone (AT_EMPTY_PATH) to an unprivileged user, as before Linux 6.10.
    NoDescriptorLinks,
    // No room reserved ahead: fallocate refused with EOPNOTSUPP (ext2, ramfs, most FUSE file
    // systems).
    NoFallocate,
    // A quota told only at the flush (NFS's write-back): every flush of a file fails with EDQUOT.
    LateQuota,
    // With LateQuota, a share that loses what the refused flush held: the file holds again what
    // it held before the run first wrote to it (where the cache of the other keeps the bytes).
    LateQuotaLosesBytes,
    // Blocks of 1 KiB with 2 KiB free: more than 2048 bytes cannot be reserved.
    SmallBlocks,
    // No private access: a new file is open to everyone, and fchmod succeeds and keeps that
    // (exFAT and NTFS through FUSE).
    NoPrivateModes,
    // Writes taken only at a file's end: a write anywhere else fails with EINVAL (a FUSE share
    // of object storage without a cache).
    EndWritesOnly,
    // Cuts only to 0 bytes: a cut to any other length fails with EOPNOTSUPP (the same share).
    CutsOnlyToZero,
    // A quota told only at the close (a FUSE share that uploads a file at its close): the close
    // of a written file fails with EDQUOT, while its flush succeeds.
    QuotaAtClose,
    // With QuotaAtClose, a share that loses what the refused close held: the file holds again
    // what it held before the run first wrote to it (one that uploads at the close and keeps
    // the old file when the upload is refused).
    QuotaAtCloseLosesBytes,
    // A share that refuses to replace a name: a rename onto a name that is taken fails with
    // EPERM.
    NoRenameOver,
    // A share without renames: every rename fails with ENOSYS.
    NoRename,
    // A FUSE share that cannot hide an open file (its rename to `.fuse_hidden...` refused): the
    // unlink of a regular file that a descriptor of the process holds, and a rename onto one,
    // fail with EBUSY.
    NoHide,
    // No descriptor to spare: a duplicate (F_DUPFD, dup) of a descriptor open for writing on a
    // regular file fails with EMFILE; those of files open for reading, pipes, sockets and
    // terminals are made as ever.
    NoSpareDescriptor,
    // As QuotaAtClose, with 16 KiB of quota left: the close of a file of more than 16 KiB
    // fails with EDQUOT.
    SmallQuotaAtClose,
    // A share that makes a name again, empty, at the close of a file removed while open for
    // writing (`rclone mount --vfs-cache-mode off`, which uploads at the close).
    RemakesRemovedNames,
    // A process at its limit of descriptors while a save holds its files: an open of a name
    // alone (O_PATH) of a file held open for writing fails with EMFILE, until one is closed.
    AtDescriptorLimit,
    // No descriptor left once the request has gone out: from the moment the test makes the file
    // the variable names, every call that makes a descriptor fails with EMFILE but for the
    // numbers a close has freed since (a process at a low limit of descriptors, played without
    // one). The variable's value is that file's path, which the caller gives in place of the "1"
    // of save_seams_environment().
    NoDescriptorsAfterRequest,
    // A share that keeps no record locks: every fcntl lock (F_SETLK, F_OFD_SETLK and the rest)
    // fails with ENOLCK.
    NoLocks,
    // ext2 of 1 KiB blocks with 12 free and no room reserved ahead: a file past 12 blocks
    // takes a block of their addresses too (an indirect block), so a write of 13 KiB fails
    // once 12 KiB went in, where its data blocks alone fit.
    IndirectBlocks,
    // A share with 8 KiB of quota a file, told only at the close (its upload): the close of a
    // file of more than that fails with EDQUOT, and the file then holds its first 8 KiB, what
    // the share took of the upload. The variable's value is the quota in bytes, which a caller
    // may change in place of the 8192 of save_seams_environment().
    QuotaOfAFileAtClose,
    // A share that will not let a file go again once it took it: the unlink of a regular file
    // whose last name starts with the variable's value fails with EPERM. The caller gives the
    // value in place of the empty one of save_seams_environment(), which names no file.
    NoRemoveOf,
    // A file system that keeps only the first 20 bytes of every file, nameless ones too, taking
    // and answering every write as whole (an upload cut short without a word), where no share
    // of ours can make nameless files. The variable's value is the count kept.
    KeepsFirstBytes,

    // The sweep's windows: what another process may do in the moment between two steps of a
    // sweep of dead runs' leftovers, of a maker locking its new file, or of the signal's
    // clean-up, played once. Each acts on a name and a file that sweep_window_environment()
    // gives it (not save_seams_environment(), which gives a seam no name).
    // Just before the sweep opens a leftover it listed, another file is put at its name.
    SwappedBeforeTheSweepsOpen,
    // Just before the sweep opens a leftover it listed, the file is given a second name.
    LinkedBeforeTheSweepsOpen,
    // Just before the sweep opens a leftover it listed, the file is given to another user.
    GivenAwayBeforeTheSweepsOpen,
    // A maker's lock on its new file comes only once the file's name is gone, as when a sweep
    // took the file for a dead run's in the moment between its making and its lock.
    SweptInTheMakersLock,
    // As SweptInTheMakersLock, with another file at the name by then.
    ReplacedInTheMakersLock,
    // The clean-up of a listed file, as a signal ends the process, finds another file put at its
    // name once it has examined the file, while it closes what holds it.
    SwappedInTheCleanUp,
};

// A file system a test's rows run on: its name, for the trace, and the seams that make it.
struct SeamedFileSystem {
    const char* name;
    std::vector<SaveSeam> seams;
};

// The file systems that keep no room ahead (fallocate refused), each in a way it takes the
// bytes written after the room was proven: as any file system, only at a file's end, cut only
// to nothing, and both as a share of object storage without nameless files. A save that holds
// room before an irreversible request saves on each whole, nothing after its bytes.
const std::vector<SeamedFileSystem>& file_systems_without_room_ahead();

// The environment a run of harbrix (or of as_user_probe running it) takes to meet `seam`. With
// `put_from`, that file is renamed to `put_at` once, when a regular file in `put_at`'s folder is
// first flushed: a file put in place while a save writes. With `flush_log`, every flush adds
// what it flushed to that file, a path a line. Empty for the machine as it is.
std::vector<std::pair<std::string, std::string>> save_seam_environment(SaveSeam seam,
                                                                       const std::string& put_from = {},
                                                                       const std::string& put_at = {},
                                                                       const std::string& flush_log = {});

// The environment of a run that meets every seam of `seams` at once; with `take_from`, the
// name `take_at` is taken from the file it names and given to that file, which shows the
// identity (inode number) of the file it took it from: removed at the file's first flush, or
// at its close when it had none, and given to `take_from` once the file is closed, as ext4
// gives a freed inode number to the next file made in the folder.
std::vector<std::pair<std::string, std::string>> save_seams_environment(const std::vector<SaveSeam>& seams,
                                                                        const std::string& take_from = {},
                                                                        const std::string& take_at = {});

// The environment of a run that meets the sweep's window `window` (one of the seams after
// NoLocks) on every seam of `seams` besides. `at` is the leftover's path for a window at the
// sweep's open, else how the last name of the file it acts on starts; `file` is the file put at
// that name (or given as the second name).
std::vector<std::pair<std::string, std::string>> sweep_window_environment(
    SaveSeam window, const std::string& at, const std::string& file = {},
    const std::vector<SaveSeam>& seams = {});

// One row laid out: `path` is what the save is told to write; `outside` is another folder,
// where the links point and the other hard link is.
class SaveLayout {
public:
    SaveLayout(SaveTargetKind kind, std::filesystem::path path, std::filesystem::path outside,
               SaveUser user = {::getuid(), ::getgid()});
    ~SaveLayout();
    SaveLayout(const SaveLayout&) = delete;
    SaveLayout& operator=(const SaveLayout&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] SaveTargetKind kind() const { return kind_; }

    // Lays the kind out at the path; before the run, or from a fake's request during it.
    // Nothing when all went well, else why it could not be (a file system without `user.`
    // attributes, say).
    std::optional<std::string> plant();
    // Everything in `folder` (its own mode and owner, and each name under it: kind, mode,
    // owner, link count, content or link target, attributes, and which names are one file),
    // one line a name; what two layouts compare by.
    [[nodiscard]] static std::string snapshot(const std::filesystem::path& folder);
    // What the FIFO's reader was given, once every writer has closed it.
    std::string fifo_received();
    // The names in both folders that are a save's temporary.
    [[nodiscard]] std::vector<std::string> temporaries() const;

private:
    void stop_reader();

    SaveTargetKind kind_;
    std::filesystem::path path_;
    std::filesystem::path outside_;
    SaveUser user_;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::string received_;
};

// One row of a save held to `>`: the same layout twice in a scratch folder, one for the shell's
// open and one for the save, with the user the row is run as.
class SaveTarget {
public:
    SaveTarget(const SaveTargetCase& row, const std::filesystem::path& scratch, const std::string& name);

    // The path the save is told to write.
    [[nodiscard]] const std::filesystem::path& path() const { return saved_.path(); }
    [[nodiscard]] const SaveUser& user() const { return user_; }
    std::optional<std::string> plant();
    // Runs harbrix as the row's user, with a configuration folder of that user's, on the file
    // system of `seam` (set_seam()).
    [[nodiscard]] RunResult run(const std::vector<std::string>& args) const;
    void set_seam(SaveSeam seam) { seam_ = seam; }
    // Has `from` put at the path while the save writes (see save_seam_environment()).
    void put_while_saving(std::filesystem::path from) { put_from_ = std::move(from); }
    // Makes the shell's open of the path in the other layout, as the row's user: whether it
    // wrote every byte.
    bool redirect(const std::string& bytes);
    // The run wrote as `>` did, or was refused where `>` was (status 2 with `refused`), and
    // both layouts are alike, FIFO readers included; no temporary is left.
    void expect_like_redirection(const RunResult& run, bool redirected, const std::string& bytes,
                                 const std::string& out, const std::string& refused);

private:
    std::filesystem::path scratch_;
    SaveUser user_;
    SaveSeam seam_ = SaveSeam::Machine;
    std::filesystem::path put_from_;
    SaveLayout shell_;
    SaveLayout saved_;
};

// A save that opens its path as `>` does, for expect_saves_as_redirection.
struct RedirectedSave {
    // The last name of the path the save is told to write (a long-name row makes its own).
    std::string name;
    // The bytes the save writes.
    std::string bytes;
    // Runs the save of `target.path()` through target.run(), with its fake API.
    std::function<RunResult(const SaveTarget& target)> save;
    // The standard output of a save, and the standard error of a refused one, for a path.
    std::function<std::string(const std::string& out)> out;
    std::function<std::string(const std::string& out)> refused;
};

// Runs every row of the table that needs `needs` through the save, each compared with `>`, on
// the file system of `seam`; skipped, saying why, where the machine cannot show those rows.
void expect_saves_as_redirection(SaveTargetNeeds needs, const RedirectedSave& save,
                                 SaveSeam seam = SaveSeam::Machine);

// What a row of expect_saves_new_files holds for the save: a new path, a path a file is at
// before the save, or a new path a file is put at while the save writes.
enum class NewFileRow { NewPath, TargetThere, TargetPutInPlace };

// A save to a new path that meets a file put there while it writes, on each file system of
// SaveSeam: that file is then what `>` would open, so it ends holding all of the save's bytes
// (status 0, with `out`) and nothing else is left in the folder.
void expect_saves_into_a_file_put_in_place(const RedirectedSave& save);

// A save that makes a new file and refuses an existing one, for expect_saves_new_files.
struct NewFileSave {
    // The last name of the path when the row does not make its own.
    std::string name;
    // The bytes the file must hold, and its mode.
    std::string bytes;
    mode_t mode;
    // Runs the save of `out` with `options` (the row's file system), with its fake API set for
    // the row; what standard output must be, for `out`.
    std::function<RunResult(const std::string& out, const RunOptions& options, NewFileRow row)> save;
    std::function<std::string(const std::string& out)> out;
    // What standard error must be when a file is at `out` before the save, and when one is
    // put there while it writes.
    std::function<std::string(const std::string& out)> existing;
    std::function<std::string(const std::string& out)> replaced;
};

// The rows of a new file, on each file system of SaveSeam that takes one (a file system that
// keeps no private access, or a full quota, refuses it), those of
// file_systems_without_room_ahead() among them: a name as long as the system allows
// and a folder marked append-only (skipped, saying why, where the machine cannot make one),
// which nothing in the name or its folder may refuse once the request has gone, each saving the
// whole file with its mode and leaving nothing else in the folder; and a path with a file there
// before the save, or put there while it writes, which is refused (exit status 2) and kept.
void expect_saves_new_files(const NewFileSave& save);

// The names in `folder` that are a save's temporary (`<name>.tmp.<pid>.<hex>`).
std::vector<std::string> temporaries_in(const std::filesystem::path& folder);

}  // namespace harbrix::testing
