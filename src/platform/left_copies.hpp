#pragma once
// What runs of this program that are gone left in a folder, which nothing else will ever remove:
// the sweep that takes it away before a save makes its own files there, and for a store, whether
// a copy of one of its files (a temporary that a run killed before its move left beside it)
// still stays there, and a move of one into place, as the move of the run that made it would
// have moved it. One scan of the folder finds what a run left, for all of them.

#include <functional>
#include <string>
#include <string_view>

// The system's record of a file, known here by name alone.
struct stat;

namespace harbrix::platform {

// Whether `info` is what a dead run leaves under one of its names: a regular file of this user
// with that one name. A file with another name too is no run's temporary (none makes a second
// link): it is a file someone keeps (a hard link of a credential, say), and its name here is not
// all there is of it.
bool left_by_a_run(const struct ::stat& info);

// What a sweep shows of each file it judged a dead run's, before it goes: the file open for
// reading, from its start, and its name in the folder. Whether it goes now: one kept (what it
// holds still to be acted on, or moved away by the caller) stays as it is.
using LeftFileView = std::function<bool(int fd, const std::string& name)>;

// What a sweep tells of the files it meets besides what `examine` sees, each in the order of
// their names.
struct LeftFileReports {
    // Each file `examine` let go, once its removal was tried: the errno value of the removal
    // refused (the very file stays at its name), else 0 (it is gone from its name). Known from
    // the removal itself, which asks the file's identity while it is open, never from a look at
    // the name afterwards (after a close the inode number goes to the next file made).
    std::function<void(const std::string& name, int refused)> gone;
    // Each file of such a name and kind that a live maker holds (its maker's lock taken: a
    // running program's), open for reading from its start: it stays as it is.
    std::function<void(int fd, const std::string& name)> held;
};

// Removes from the folder that holds `name` (in the folder open on `folder`, or AT_FDCWD) what
// a run of this program that is gone left there, which nothing else will ever remove: a reserve
// of room (`.harbrix-room.tmp.<pid>.<hex>`), a probe (`.harbrix-probe.<pid>.<hex>`), and where
// `name` is itself a temporary of a save, the temporaries of that same file
// (`<file>.tmp.<pid>.<hex>`, a credential's among them), as a SIGKILL leaves them. Temporaries
// of other names stay: a folder the user saves into may hold another program's files so named,
// and so does a temporary beside a set-aside file of its name (set_aside_name_of()), for the one
// command that acts on it. Only a regular file of this user under such a name goes, with no other
// name (left_by_a_run()), and only one its maker no longer holds (platform/writer_lock.hpp),
// whatever process id the name holds: a live run's stays, whatever PID namespace it runs in, and
// so does every file where the file system keeps no locks, whose state cannot be known. The file
// is judged as it is once opened: one put at the name since the folder was listed, or given
// another name or owner since, stays and is not examined. What is removed is the very file examined
// (remove_and_close(), platform/removal.hpp), once `examine` has seen it and let it go. The
// errno value of the first removal refused (that file then stays), else 0. For the start of a
// save, which has the folder to itself then as much as ever, and for the credential's copies,
// which the store acts on before they go.
int remove_left_by_dead_runs(int folder, const std::string& name, const LeftFileView& examine = {});
// As above, for a name reached from the working folder.
int remove_left_by_dead_runs(const std::string& name, const LeftFileView& examine);
// As remove_left_by_dead_runs(), with the temporaries it spares for standing beside a set-aside
// file of their name (set_aside_beside()) shown too, in one pass, in the order of their names:
// for the store that acts on them, whose `examine` asks set_aside_beside() itself and lets go
// only what it knows may go.
int remove_left_and_spared(const std::string& name, const LeftFileView& examine,
                           const LeftFileReports& reports = {});

// The name under which a store keeps one of its temporaries, `<file>.tmp.<pid>.<hex>`, for one
// command alone (a sign-out keeps there the copy of a session it could not revoke):
// `<file>.unrevoked.<pid>.<hex>`. No sweep takes a file of that name, nor the temporary it is
// named after, whatever it holds (whole, cut short or empty): a run ended while it wrote the file
// there leaves the temporary the only whole handle on what it holds. Empty for a name that is no
// temporary's.
std::string set_aside_name_of(std::string_view temporary);
// Whether a set-aside file of its name stands beside the temporary `temporary` (a name, or a path
// from the folder open on `folder`, AT_FDCWD for the working folder): one look at that one
// name, whatever stands there, for every sweep and every take-up alike, so that the two never
// differ about a copy and a save costs nothing per name of its folder. A name that cannot be
// looked at counts as standing there, but for one longer than the folder allows, which nothing
// can stand at.
bool set_aside_beside(int folder, std::string_view temporary);
// As above, for a path from the working folder.
bool set_aside_beside(std::string_view temporary);
// The temporary a set-aside name stands for; empty for a name that is no set-aside one.
std::string temporary_set_aside_as(std::string_view set_aside);

// How a name of a folder's listing is taken: not at all; as what a dead run leaves under it
// (left_by_a_run()); or as a file of this user kept under it whatever else links it (a copy a
// sign-out set aside, which a backup may have linked: that name is the store's alone, and the
// file's other names are not what is removed).
enum class NameTaken { No, LeftByARun, WhateverItsLinks };

// As remove_left_by_dead_runs(), for the files of the folder at `folder` under a name `named`
// takes, whatever kind of name that is: for a store's own names that no save's sweep takes (a
// copy kept for one command alone). `examine` sees each, and only one it lets go is removed;
// one that lets none go only looks. The errno value of the first removal refused, else 0.
int remove_left_named(const std::string& folder,
                      const std::function<NameTaken(std::string_view)>& named,
                      const LeftFileView& examine, const LeftFileReports& reports = {});

// Whether the folder at `folder` holds, under a name `names_a_copy` accepts, what a run left
// there (left_by_a_run()): a regular file of this user that no other name links.
bool holds_a_copy(const std::string& folder,
                  const std::function<bool(std::string_view)>& names_a_copy);

// Moves the file open on `fd`, reached at `from`, over `to` in the same folder: only while `from`
// still names that very file, asked of the open descriptor's file just before the rename (what
// the moment between the two leaves open is said in the source), and only where the file is
// private to this user (it gives others no access). The folder is flushed after; one that
// cannot be flushed only risks the move at a power loss. Whether this very file is in place,
// as `to` names it after the move.
bool move_open_file_over(int fd, const std::string& from, const std::string& to);

}  // namespace harbrix::platform
