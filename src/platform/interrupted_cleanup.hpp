#pragma once
// Temporaries that a signal ending the process must not leave behind: a save's temporary
// sibling, with whatever it held (a token, half a download), or a private folder in the
// system's temporary folder holding a copy of the user's source or a host key. Each is listed
// while it exists, and the process's signal handler (platform/signals.hpp) removes whatever is
// listed when a signal ends the process; where a command catches Ctrl-C itself, it ends on its
// normal path, which removes its temporaries as any failure does.
//
// The list is written by ordinary code and read by the handler, so it is a fixed array of
// slots, each published with one atomic store: the handler reads nothing else and allocates
// nothing.

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

// The hold that keeps these signals back during a step that must not be cut in two.
#include "platform/signals.hpp"

namespace harbrix::platform {

class Environment;

enum class TemporaryKind {
    File,
    // A folder this program made; it goes with everything in it, never through a link.
    Folder,
};

// Lists `path` (a new temporary this program made) for removal by the handler: the slot to give
// back with unlist_temporary once the temporary is moved into place or removed, or -1 when the
// list is full (it then works as before, uncovered by the handler).
int list_temporary(const char* path, TemporaryKind kind = TemporaryKind::File);
void unlist_temporary(int slot);

// One listing, held for the life of the object (or until end()).
class ListedTemporary {
public:
    ListedTemporary() = default;
    ListedTemporary(const std::string& path, TemporaryKind kind);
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

// A new private folder (0700) named `prefix` and six random characters in the system's
// temporary folder (as `env` names it), listed from the moment it exists: it goes with
// everything in it when the object goes, and when a signal ends the process first.
class TemporaryFolder {
public:
    // The failure is the system's words alone.
    static std::variant<TemporaryFolder, std::string> create(const Environment& env, std::string_view prefix);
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

// Removes every listed temporary now, the files first and then the folders with what they
// hold, and leaves the list as it is. Async-signal-safe: for the signal handler, which runs it
// once, as the process ends.
void remove_listed_temporaries_now();

}  // namespace harbrix::platform
