#pragma once
// What a folder will refuse, asked before anything is done that cannot be taken back: whether
// a new file can be moved over a name in it, whether a file can be removed from it, and whether
// it keeps files private at all.

#include <optional>
#include <string>

#include "platform/interrupted_cleanup.hpp"

namespace harbrix::platform {

// The inode flags (chattr's marks, FS_*_FL) of the open file or folder, as its file system
// shows them; nothing where it shows none: one that keeps none, a share that hides them (a FUSE
// pass-through answers ENOTTY), or a failure to read them, and then, with `error`, the errno
// value of the read (ENOTTY, EINVAL or EOPNOTSUPP where there are none to show). The one read
// of them: only a folder that shows none needs to be asked by a name made there whether it
// lets a name go again, and a file's are compared with those of one made to take its place.
std::optional<unsigned> shown_marks(int fd, int* error = nullptr);

// What a change of a name in a folder is sure to meet, asked before anything is done that
// cannot be taken back: the errno value (0 where nothing refuses it), and, where the folder was
// asked by a probe (a file made there, holding a line break) that it would not let go again,
// the probe's path.
struct FolderRefusal {
    int error = 0;
    std::string probe_left;
};

// What a rename of a new file from `folder` over `path` (a file in it, or a name not taken yet)
// is sure to meet: EPERM for a folder that takes new names but never lets one go (marked
// append-only, chattr's +a) and for a file at `path` that will not be written (marked immutable
// or append-only, chattr's +i and +a), EBUSY for a file at `path` that is a mount point. The
// marks are read where the file system shows them (shown_marks()), and a folder's decide; since
// a share may hide them (a FUSE pass-through), the file is also opened for writing, and a
// folder that shows none is asked by a probe made and removed there. A folder marked immutable
// refuses the new file itself, which its making tells.
FolderRefusal refused_replace(const std::string& folder, const std::string& path);

// What a removal of the file at `path` in `folder` is sure to meet, asked as refused_replace
// asks it: EPERM for a folder marked append-only or immutable (one where no probe can be made
// for want of the right to change it: EPERM, EACCES or EROFS) and for a file marked immutable
// or append-only, EBUSY for a file that is a mount point. The probe is made whatever marks the
// folder shows, since what it tells here is also whether this user may change the folder.
FolderRefusal refused_removal(const std::string& folder, const std::string& path);

// Why the folder of this user that is open to others can never be made private, where its file
// system keeps no modes (exFAT and NTFS through FUSE keep everything open to everyone), in
// words that follow the caller's naming of the folder; nothing where a change of mode would do,
// or where it cannot be told. Asked of a file made private in the folder: one with no name
// where the folder has such files, else one at a fresh name, removed again at once.
std::optional<std::string> keeps_no_private_access(const std::string& folder);

// Whether the open folder keeps every name it is given (marked append-only or immutable,
// chattr's +a and +i), so that a file made there to go again would stay: as its marks say, read
// once, where the file system shows them (shown_marks()); nothing where it shows none (a share
// may hide them), where only a name made there can tell (renamed_to_ask()).
std::optional<bool> keeps_every_name(int folder);

// Asks a folder that shows no marks whether it lets a name go again, with a file of the
// caller's own just made there, before any byte goes into it, rather than by a probe beside
// it: the file `made`, at `from` in the open folder `folder` (or AT_FDCWD), is renamed to the
// fresh name `to`, never over a file there, and listed at `to_path` (the same file reached from
// the working folder) in the same step, with the signals held. False where the folder refused:
// the file is still at `from`, listed there, holding nothing; a folder that keeps that name
// keeps it, and the caller gives it the line break a probe holds before it asks to remove it.
bool renamed_to_ask(int folder, const std::string& from, const std::string& to,
                    const std::string& to_path, ListedNewFile& made);

}  // namespace harbrix::platform
