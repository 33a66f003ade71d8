#pragma once
// Temporaries that a signal ending the process must not leave behind: a save's temporary
// sibling, with whatever it held (a token, half a download), or a private folder in the
// system's temporary folder holding a copy of the user's source or a host key. Each is listed
// while it exists, and the process's signal handler (platform/signals.hpp) removes whatever is
// listed when a signal ends the process; where a command catches Ctrl-C itself, it ends on its
// normal path, which removes its temporaries as any failure does.
//
// The handler removes a listed path only while it still names what this program made (the
// same device and inode as when it was listed), so that a file put at that name meanwhile, by
// another run or by the user, is kept.
//
// The list is written by ordinary code and read by the handler, so it is a fixed array of
// slots, each published with one atomic store: the handler reads nothing else and allocates
// nothing.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/fd.hpp"
#include "platform/file_identity.hpp"
#include "platform/save_failure.hpp"
// The hold that keeps these signals back during a step that must not be cut in two.
#include "platform/interrupt_hold.hpp"

// The system's record of a file, known here by name alone.
struct stat;

namespace harbrix::platform {

class Environment;

enum class TemporaryKind {
    File,
    // A folder this program made; it goes with everything in it, never through a link.
    Folder,
};

// Lists `path` (a new temporary this program made, the file or folder `made`) for removal by the
// handler: the slot to give back with unlist_temporary once the temporary is moved into place
// or removed, or -1 when the list is full (it then works as before, uncovered by the handler).
int list_temporary(const char* path, const FileIdentity& made,
                   TemporaryKind kind = TemporaryKind::File);
void unlist_temporary(int slot);

// One listing, held for the life of the object (or until end()).
class ListedTemporary {
public:
    ListedTemporary() = default;
    ListedTemporary(const std::string& path, const FileIdentity& made, TemporaryKind kind);
    ListedTemporary(ListedTemporary&& other) noexcept;
    ListedTemporary& operator=(ListedTemporary&& other) noexcept;
    ListedTemporary(const ListedTemporary&) = delete;
    ListedTemporary& operator=(const ListedTemporary&) = delete;
    ~ListedTemporary();

    // Takes the path off the list now; the temporary itself stays as it is.
    void end();

private:
    int slot_ = -1;
};

// A new file made as open(2) makes one with O_CREAT|O_EXCL|O_NOFOLLOW|O_CLOEXEC and `flags`
// (`name` in the open folder `folder`, or AT_FDCWD), listed at `path` (where the same file is
// reached from the working folder) in the same step, with the signals held: from the moment it
// exists, a signal that ends the process takes it with it. It carries its maker's lock
// (platform/writer_lock.hpp) while `fd` or a duplicate of it lives, so that no other run takes
// it for a dead one's; a file another run took away before its lock is made again.
struct ListedNewFile {
    Fd fd;  // invalid when the file could not be made
    FileIdentity identity;
    ListedTemporary listed;
    int error = 0;  // the errno value of the failed step
};
ListedNewFile create_listed_file(int folder, const std::string& name, const std::string& path,
                                 int flags, FileMode mode);

// As create_private_file() (platform/private_files.hpp), the file listed as create_listed_file()
// lists it: for a placeholder that holds a name until its bytes come. The failure is what that
// function refuses, as one value (a path that exists with EEXIST).
std::variant<ListedNewFile, SaveFailure> create_listed_private_file(const std::string& path);

// A new private folder (0700) named `prefix` and six random characters in the system's
// temporary folder (as `env` names it), listed from the moment it exists: it goes with
// everything in it when the object goes, and when a signal ends the process first.
class TemporaryFolder {
public:
    // The failure is the system's words alone.
    static std::variant<TemporaryFolder, std::string> create(const Environment& env,
                                                             std::string_view prefix);
    TemporaryFolder(TemporaryFolder&& other) noexcept;
    TemporaryFolder& operator=(TemporaryFolder&& other) noexcept;
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    TemporaryFolder(std::filesystem::path path, ListedTemporary listed)
        : path_(std::move(path)), listed_(std::move(listed)) {}
    // Removes the folder and ends its listing.
    void remove();

    std::filesystem::path path_;  // empty once moved from
    ListedTemporary listed_;
};

// What a sweep shows of each file it judged a dead run's, before it goes: the file open for
// reading, from its start, and its name in the folder. Whether it goes now: one kept (what it
// holds still to be acted on, or moved away by the caller) stays as it is.
using LeftFileView = std::function<bool(int fd, const std::string& name)>;

// Whether `info` is what a dead run leaves under one of its names: a regular file of this user
// with that one name. A file with another name too is no run's temporary (none makes a second
// link): it is a file someone keeps (a hard link of a credential, say), and its name here is not
// all there is of it.
bool left_by_a_run(const struct ::stat& info);

// Removes from the folder that holds `name` (in the folder open on `folder`, or AT_FDCWD) what
// a run of this program that is gone left there, which nothing else will ever remove: a reserve
// of room (`.harbrix-room.tmp.<pid>.<hex>`), a probe (`.harbrix-probe.<pid>.<hex>`), and where
// `name` is itself a temporary of a save, the temporaries of that same file
// (`<file>.tmp.<pid>.<hex>`, a credential's among them), as a SIGKILL leaves them. Temporaries
// of other names stay: a folder the user saves into may hold another program's files so named.
// Only a regular file of this user under such a name goes, with no other name (a file with a
// second link is one someone keeps, no run's temporary), and only one its maker no longer holds
// (platform/writer_lock.hpp), whatever process id the name holds: a live run's stays, whatever
// PID namespace it runs in, and so does every file where the file system keeps no locks, whose
// state cannot be known. The file is judged as it is once opened: one put at the name since
// the folder was listed, or given another name or owner since, stays and is not examined. What
// is removed is the very file examined (remove_and_close(), platform/removal.hpp), once
// `examine` has seen it and let it go. The errno value of the first removal refused (that file
// then stays), else 0. For the start of a save, which has the folder to itself then as much as
// ever, and for the credential's copies, which the store acts on before they go.
int remove_left_by_dead_runs(int folder, const std::string& name, const LeftFileView& examine = {});
// As above, for a name reached from the working folder.
int remove_left_by_dead_runs(const std::string& name, const LeftFileView& examine);

// Removes every listed temporary that its path still names now, the files first and then the
// folders with what they hold, and leaves the list as it is. Async-signal-safe: for the signal
// handler, which runs it once, as the process ends.
void remove_listed_temporaries_now();

}  // namespace harbrix::platform
