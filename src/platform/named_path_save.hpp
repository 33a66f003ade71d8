#pragma once
// The saves that write as the shell's `>` does: to a path the user names (every `--out`), and
// into a file of the program's own whose move into place was refused.

#include <string>
#include <string_view>

#include "platform/fd.hpp"
#include "platform/file_identity.hpp"
#include "platform/save_failure.hpp"

namespace harbrix::platform {

// A save to a path the user names ends as the shell's `>` would end it. The path is opened by
// open(2) for writing, created when missing (with `mode`, less the umask) and never truncated
// by the open, so links, the kernel's protections in sticky folders, the user's rights and the
// /proc links (/dev/stdout into a pipe) are the kernel's to decide, as they are for `>`. From
// the descriptor it gives, what is written:
//  - a device or a FIFO takes the bytes as they come, and is never truncated;
//  - where nothing is at the path, the file `>` would make is made with no name in the path's
//    folder and given the path's name once its bytes are whole, never over a file put there
//    meanwhile (that one is then opened as below), so that a failed or interrupted save leaves
//    nothing behind (see save_as_new in the source for file systems without nameless files);
//  - an existing regular file is replaced by a renamed temporary sibling only where that
//    changes nothing but its bytes: a file of this user with one link, no set-id bits and no
//    extended attributes (nor ACLs or security labels, which are kept as such), named by the
//    path itself (no link at its end) in a folder that takes the temporary under a name that
//    fits and lets it be renamed (not append-only), with the same group and the same inode
//    flags (chattr's);
//  - every other file (another user's, a hard link, one with attributes or inode flags, one in
//    a folder this user may not write or that is append-only), and a file whose renamed
//    temporary found no room beside it, is written into, as `>` writes it, keeping its owner,
//    links and attributes. Whether the bytes fit is decided before any byte changes
//    (room_for(), platform/room.hpp): reserved where the file system can, else the free room
//    with the old file's own blocks, so that a full disk or quota leaves the file as it was
//    and fails (ENOSPC, EDQUOT). Then the bytes are written over the old ones from the start
//    and what is left of the old file beyond them is cut off last, once they are flushed and
//    closed through a duplicate (where a quota is told), so the file never stands empty while
//    it is written. A step that still fails after bytes went in leaves what `>` leaves, the
//    new bytes alone and never the old tail after them (a refused flush or close has the tail
//    cut off only behind new bytes read back from the file: a share that lost what it held
//    keeps the file as it holds it, the old bytes whole), and a write or a cut the share
//    refuses (one that takes writes only at a file's end, or cuts only to nothing) has the
//    file started anew as `>` starts it; success only for a file holding exactly the new
//    bytes. Interrupting signals wait until that is done.
// The bytes are all at hand before the path is opened, so no transfer can cut the file short.
// The failure names the path, the step and the system's error number.
SaveProblem save_to_named_path(const std::string& path, std::string_view bytes, FileMode mode);

// Writes all of `bytes` into the regular file open on `fd` (opened for writing and not cut, as
// `>` opens it less its truncation) at `path`, as a save to a named path writes into an existing
// file (see above: the room decided first, the old tail cut off last), and closes it. The
// failure names `path` and the step's error number.
SaveProblem write_over(Fd fd, const std::string& path, std::string_view bytes);

}  // namespace harbrix::platform
