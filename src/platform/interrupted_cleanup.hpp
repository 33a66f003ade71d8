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
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/fd.hpp"
#include "platform/file_identity.hpp"
#include "platform/save_failure.hpp"
// The hold that keeps these signals back during a step that must not be cut in two.
#include "platform/interrupt_hold.hpp"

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

    // Removes the folder with what it holds now and ends its listing: the system's words where
    // it could not be removed, and then stays. The object's end does the same, and says nothing.
    std::optional<std::string> remove();

private:
    TemporaryFolder(std::filesystem::path path, ListedTemporary listed)
        : path_(std::move(path)), listed_(std::move(listed)) {}

    std::filesystem::path path_;  // empty once moved from
    ListedTemporary listed_;
};

// Removes every listed temporary that its path still names now, the files first and then the
// folders with what they hold, and leaves the list as it is. Async-signal-safe: for the signal
// handler, which runs it once, as the process ends.
void remove_listed_temporaries_now();

}  // namespace harbrix::platform
