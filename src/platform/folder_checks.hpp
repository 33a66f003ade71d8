#pragma once
// What a folder will refuse, asked before anything is done that cannot be taken back: whether
// a new file can be moved over a name in it, whether a file can be removed from it, and whether
// it keeps files private at all.

#include <optional>
#include <string>

namespace harbrix::platform {

// The errno value that a rename of a new file from `folder` over `path` (a file in it, or a
// name not taken yet) is sure to meet, else 0: EPERM for a folder marked append-only (it takes
// new names but never lets one go) and for a file at `path` marked immutable or append-only
// (chattr's +i and +a), EBUSY for a file at `path` that is a mount point. A folder marked
// immutable refuses the new file itself, which its making tells.
int refused_replace(const std::string& folder, const std::string& path);

// The errno value that a removal of the file at `path` in `folder` is sure to meet, else 0:
// EPERM for a folder marked append-only or immutable and for a file marked immutable or
// append-only, EBUSY for a file that is a mount point, and the error of a name made and taken
// again in the folder where that is refused for want of rights (EACCES for a folder the user
// may not write, EROFS on a read-only mount).
int refused_removal(const std::string& folder, const std::string& path);

// Why the folder of this user that is open to others can never be made private, where its file
// system keeps no modes (exFAT and NTFS through FUSE keep everything open to everyone), in
// words that follow the caller's naming of the folder; nothing where a change of mode would do,
// or where it cannot be told. Asked of a file made private in the folder: one with no name
// where the folder has such files, else one at a fresh name, removed again at once.
std::optional<std::string> keeps_no_private_access(const std::string& folder);

// Whether the folder keeps every name it is given (marked append-only or immutable, chattr's
// +a and +i), so that a file made there to go again would stay. False where it cannot be told.
bool keeps_every_name(const std::string& folder);

}  // namespace harbrix::platform
