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
//    and fails (ENOSPC, EDQUOT). No count made before can be exact (a file system's own blocks,
//    a quota told only at the close), so what the new bytes go over is kept: as many old bytes
//    as there are new ones, or the whole old file where it must be started anew. Then the
//    bytes are written over the old ones from the start, flushed and closed through a
//    duplicate (where a share tells its quota), and what is left of the old file beyond them is
//    cut off last, so the file never stands empty while it is written; a write or a cut the
//    share refuses (one that takes writes only at a file's end, or cuts only to nothing) has
//    the file started anew as `>` starts it. A step that fails once bytes went in has exactly
//    the old bytes the new ones went over put back where they were, and the file cut to its old
//    length only where it grew past it, flushed and closed the same way: the save fails with
//    the file as it was. Nothing of that cuts the file or starts it anew unless the share
//    refused the gentler way. Only where even that is refused (or the old bytes could not be
//    read) does the file hold what `>` leaves, the new bytes so far and never the old tail
//    after them (cut off only behind new bytes read back from the file: a share that lost what
//    it held keeps the file as it holds it), and the failure says so (SaveFailure::left); where
//    that is all of the new bytes, written again, flushed, closed once nothing is beyond them
//    and read back, the file is saved, whatever close or flush a share refused on the way (one
//    whose quota the old tail broke). The last close is such a step too, and so is the read
//    back: a share that kept only part of what it took fails the save as a refused write does.
//    Success only for a file read back as exactly the new bytes, each way (a renamed temporary
//    and a nameless file too, read back before they take the name; without /proc at the path,
//    a link the user gave followed as `>` followed it), and still named by its path once it is
//    closed (a file written into that a share moved away fails, saying what is at the path; a
//    file made at the path leaves the name to whatever is there by then, opened as `>` would);
//    a failure's words say what
//    the file holds as read back, or, where it cannot be read, only what is known. Interrupting
//    signals wait until that is done. A temporary or a file made for the save that cannot be
//    removed again is named in the failure, and a temporary that stays fails the save, with the
//    file as it was (but the one that asked a folder letting no name go, which holds no byte of
//    the new ones: it is named after a failure's reason, and beside a success through
//    `left_beside`, where the caller asks, for a note).
// The bytes are all at hand before the path is opened, so no transfer can cut the file short.
// The failure names the path, the step and the system's error number. Once the file is in
// place, a folder that could not be flushed is no failure: it is told through
// `folder_unflushed`, where the caller asks.
SaveProblem save_to_named_path(const std::string& path, std::string_view bytes, FileMode mode,
                               SaveProblem* folder_unflushed = nullptr,
                               SaveProblem* left_beside = nullptr);

// Writes all of `bytes` into the regular file open on `fd` (opened for writing and not cut, as
// `>` opens it less its truncation) at `path`, as a save to a named path writes into an existing
// file (see above: the room decided first, the old bytes put back on a failure, the old tail cut
// off last, the last close heard and the file read back), and closes it. The failure names
// `path` and the step's error number, and what the file holds where it is not as it was.
SaveProblem write_over(Fd fd, const std::string& path, std::string_view bytes);

// Writes the bytes of a private file of the program's own at `path` as `>` writes them, for a
// file whose move into place was refused: into the file there when it is one the program reads
// as its own (a regular file of this user that no one else may open, reached by no link), as
// write_over() writes, but only where what it replaces can be read and so put back (else
// refused before any byte goes in), so that the next reader finds the old file whole or the new
// one; where nothing is there, into a file made new as a save to a new path makes it (above),
// exactly 0600 with the mode read back and its room asked first. The folder is flushed, as
// above, and interrupting signals wait for the write into the file there, as above.
SaveProblem write_private_at(const std::string& path, std::string_view bytes,
                             SaveProblem* folder_unflushed = nullptr);

}  // namespace harbrix::platform
