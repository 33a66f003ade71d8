#pragma once
// Replaces a file so that a half-written file never takes the place of a good one. The bytes
// go to a new temporary sibling (same folder, so the final move is a rename) that only an
// explicit commit() moves over the target; if the object dies first, or any step fails, the
// temporary is removed and the target is left as it was. A temporary the folder will not let go
// again stays, and the failure names it (temporary_left()).
//
//   auto file = AtomicFile::create(path, 0600);
//   if (auto* problem = std::get_if<SaveFailure>(&file)) ...;
//   auto& out = std::get<AtomicFile>(file);
//   if (auto problem = out.write(bytes)) ...;
//   if (auto problem = out.commit()) ...;
//
// A file that must not replace anything (a download the user names) is made with
// create_unnamed() or create_new() and commit_new(): a file with no name at all in the target's
// folder (O_TMPFILE), given the target's name by linkat(2) only once its bytes are whole, which
// never replaces a file that appeared in the meantime. Nothing named is made before then, so a
// name as long as the system allows and a folder that takes new names but refuses renames and
// removals (append-only) both work, and a signal has nothing to remove. On a file system
// without such files, or where this process could not give one a name (no /proc, and a kernel
// that lets only a privileged user link a descriptor), which is known when the file is made,
// the file is made at the target's own name (O_EXCL) and written there: listed from its making,
// removed again on any failure, and in place at the commit only while the name still names it.
// create_new() also refuses an existing target before anything else is done.
//
// A save to a path the user names is no AtomicFile: save_to_named_path() opens the path as the
// shell's `>` does (see there).
//
// Every named temporary (and a file made at the target's own name) is listed for removal should
// an interrupting signal end the process before it is moved or removed
// (platform/interrupted_cleanup.hpp).
//
// A file is moved or named only once it reads back, through a descriptor of its own, as what was
// written into it: a share that kept only part of it fails the write (EIO), and the file goes.
//
// A commit succeeds once the file is in place: a folder that could not be flushed after the
// move is told by folder_unflushed(), not by a failure, since the new file is there either way.
//
// A failure is one value (platform/save_failure.hpp): the file, what was tried
// and the system's error number, which a caller whose sentence depends on the cause (a target
// that already exists, say) reads; its text() names the file and gives the system's words.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/fd.hpp"
#include "platform/file_steps.hpp"
#include "platform/interrupted_cleanup.hpp"
#include "platform/named_path_save.hpp"
#include "platform/private_files.hpp"
#include "platform/room.hpp"

namespace harbrix::platform {

// How a new file's mode is set: exactly as asked (a private file, whatever the umask), or as
// open(2) sets it, the mode asked less the umask or what the folder's default access list
// gives (a user's document, as `>` makes it).
enum class NewFileMode { Exact, AsCreated };

class AtomicFile {
public:
    // Creates the temporary sibling of `path` with exactly `mode` (0600 for secrets): a new
    // regular file, never an existing one nor through a link. A move over `path` that its
    // folder or the file there is sure to refuse (refused_replace(), platform/folder_checks.hpp)
    // is the failure before anything is made, so that no temporary stays where none can go; a
    // probe that asked the folder and that it kept is named in the failure.
    static std::variant<AtomicFile, SaveFailure> create(const std::string& path, FileMode mode);
    // As create(), with the temporary at `temporary` (a sibling of `path`) in place of a fresh
    // name. Whatever is at that name already, a file or a link, is refused and left as it is:
    // the temporary is only ever a file this call made.
    static std::variant<AtomicFile, SaveFailure> create_at(const std::string& path, std::string temporary,
                                                           FileMode mode);
    // As create_at(), with the file nameless (O_TMPFILE) until its commit where the folder has
    // nameless files: it is given the name `temporary` only then, just before it is moved over
    // `path`, so that while it waits to be written (for a token request, say) there is no name
    // for a process killed meanwhile to leave behind. Elsewhere it is made at `temporary` as
    // create_at() makes it. A failure to name it at the commit names `temporary`.
    static std::variant<AtomicFile, SaveFailure> create_named_at_commit(const std::string& path,
                                                                        std::string temporary, FileMode mode);
    // A new file for `path` with `mode` (as `rule` says), for commit_new(): nameless until then
    // (see above).
    static std::variant<AtomicFile, SaveFailure> create_unnamed(const std::string& path, FileMode mode,
                                                                NewFileMode rule = NewFileMode::Exact);
    // As create_unnamed(), after refusing a `path` that exists in any form (a dangling link
    // included; the failure's error number then EEXIST).
    static std::variant<AtomicFile, SaveFailure> create_new(const std::string& path, FileMode mode);

    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&& other) noexcept;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    // Appends bytes to the temporary. After a failure, or after commit(), every call fails.
    SaveProblem write(std::string_view bytes);

    // Before any write: holds room for the file's bytes (HeldRoom, platform/room.hpp),
    // so that a full disk or quota refuses the file now, before anything is done that its
    // bytes must not be lost after, and the bytes find that room after it (see
    // commit_or_write_at_target() for bytes beyond it). The file's writes go through that room,
    // which gives itself back: a reserve beside the file just before the first write, room
    // reserved in the file that its bytes do not use at the commit. A failure ends the file as
    // a failed write does.
    SaveProblem hold_room(RoomSize size);

    // Flushes the temporary to disk, moves it over the target and flushes the folder, so the
    // target holds either the old bytes or all of the new ones, even after a power loss.
    SaveProblem commit();
    // Writes `bytes`, all a private file (mode 0600) with nothing written to it yet is to hold,
    // and commits it as commit() does, for bytes that must not be lost once they are at hand
    // (what an irreversible request gave). Where the temporary cannot take them for want of
    // room (a disk filled since its room was held, bytes beyond that room), the move itself
    // is refused, which nothing could tell before (a share that refuses every rename, or one
    // over a taken name), or the temporary is no longer at its name once closed (a share that
    // moved it away), the temporary goes and the bytes are written at the target's name as
    // `>` would write them (write_private_at(), platform/named_path_save.hpp): into the file
    // there when it is a private regular file of this user reached by no link, from its start,
    // only where what it replaces can be put back, and put back on any failure, so that the
    // next reader finds the old file whole or the new one; or into a file made new there (0600,
    // the mode read back). For want of room only where the bytes fit there (room_for(),
    // platform/room.hpp: the free room with the blocks of the file there), asked before that
    // file is touched. Where that fails too, the failure is the temporary's, or the move's,
    // unless the file there could not be put back as it was, which its own failure then says.
    // A temporary that stays is named in the failure, or, where the bytes are in place, by
    // temporary_left().
    SaveProblem commit_or_write_at_target(std::string_view bytes);
    // For a file of create_unnamed() or create_new(): flushes it and gives it the target's
    // name, never over a file that is there by now (refused, EEXIST); a file made at the
    // target's own name is in place only while that name still names it (anything put there
    // is refused and kept, and a name removed meanwhile is ENOENT). The folder is flushed.
    SaveProblem commit_new();

    // Why the folder could not be flushed after a commit that put the file in place; a move
    // that may not outlive a power loss, worth a warning but no failure.
    [[nodiscard]] const SaveProblem& folder_unflushed() const { return unflushed_; }
    // The temporary that the folder would not let go again, which stays, holding what was
    // written to it: its removal's failure, whose `left` says so. A failure names it too; after
    // a commit_or_write_at_target() that put the bytes in place at the target's name, the target
    // is whole and this alone tells it: a note for the caller to give, never a failure.
    [[nodiscard]] const SaveProblem& temporary_left() const { return temporary_left_; }
    // As temporary_left(), for the named reserve of room that hold_room() made (zeros, no byte
    // of the file's own).
    [[nodiscard]] const SaveProblem& reserve_left() const { return reserve_left_; }

    // Closes and removes the temporary now; says why when it could not be removed (the bytes
    // written so far then stay behind at temporary_path()). A nameless file only closes.
    SaveProblem remove();

    [[nodiscard]] const std::string& path() const { return path_; }
    // Empty for a nameless file; for one of create_named_at_commit(), the name it takes.
    [[nodiscard]] const std::string& temporary_path() const { return temporary_; }

private:
    // How the file is named until its commit.
    enum class Naming {
        Sibling,   // a temporary name beside the target, renamed over it
        Nameless,  // no name (O_TMPFILE), linked at the target
        AtTarget,  // the target's own name, made new (O_EXCL)
        NamedAtCommit,  // no name (O_TMPFILE) until the commit, then a Sibling
    };
    AtomicFile(std::string path, std::string temporary, Fd fd, Naming naming);

    // Checks the new file is a regular one and, for NewFileMode::Exact, gives it exactly
    // `mode`; else it goes, and why.
    SaveProblem take_mode(FileMode mode, NewFileMode rule);
    // The name the bytes are written under: the temporary's, else the target's.
    [[nodiscard]] const std::string& written_name() const { return temporary_.empty() ? path_ : temporary_; }
    // The failed write (the name written under and the system's error number); the temporary goes.
    SaveFailure write_failed(int error);
    // A step's failure, once the temporary went; where it could not go, the failure says that
    // it stays.
    SaveFailure discarded(SaveFailure failure);
    // Closes and removes the temporary, if there still is one; where it could not be removed,
    // temporary_left_ says why and that it stays.
    void discard();
    // Takes the temporary off the list an interrupting signal removes.
    void unlist();
    // Keeps what the room's reserve left, if anything, once it gave its room back.
    void take_reserve_left();
    // Gives back the room held beyond the bytes, if any, and flushes the file.
    SaveProblem flush();
    // Flushes and closes the temporary before it is moved, keeping another descriptor of it, and
    // reads it back.
    SaveProblem finish_writing();
    // The file's last close (as `close` says) and its read back against what was written
    // (close_and_read_back()): the failed write where it is not saved (the close's error, or
    // EIO for other bytes).
    SaveProblem closed_and_read_back(LastClose close);
    // Gives a NamedAtCommit file its temporary name and lists it, making it a Sibling.
    SaveProblem take_temporary_name();
    // The failed move (the errno value it failed with); the temporary goes.
    SaveFailure move_failed(int error);
    // As move_failed(), the temporary left as it is.
    [[nodiscard]] SaveFailure move_failure(int error) const;
    // The target holds the new bytes; flushes the folder.
    SaveProblem placed();

    std::string path_;
    std::string temporary_;
    // The file while it is written, with its name while it has one and its identity (so that
    // only that file is ever removed by its name); once closed (closed_), another descriptor of
    // it, kept until it is moved or removed, so that its identity stays its own.
    SavedFile file_;
    bool committed_ = false;
    bool closed_ = false;
    // Whether the file, once closed, was no longer at its name (SavedFileEnd::away).
    bool away_ = false;
    Naming naming_ = Naming::Sibling;
    // The temporary's place in the list of files an interrupting signal removes.
    ListedTemporary listed_;
    // The room held for the bytes until they are written.
    HeldRoom room_;
    // What was written, for the read back that tells whether the file holds it.
    ByteTally written_;
    SaveProblem unflushed_;
    SaveProblem temporary_left_;
    SaveProblem reserve_left_;
};

// Whether a save may take the place of a file already at its path.
enum class Existing {
    // The program's own files: a temporary sibling renamed over whatever is at the path, a link
    // there included, which is replaced and never followed.
    Replace,
    // A path the user names: as save_to_named_path().
    Truncate,
    // An existing path is refused before anything is written, and so is a file that appears
    // there while the bytes are written.
    Refuse,
};

// Saves all of `bytes` at `path` with `mode`: through an AtomicFile for Replace and Refuse (the
// target then holds either what it held before or all of the new bytes, and no temporary is
// left behind on a failure), through save_to_named_path() for Truncate. The failure is as
// those give it; what a success leaves beside the file, for the caller's note, is told through
// `left_beside` (save_to_named_path()'s).
SaveProblem save_file_atomically(const std::string& path, std::string_view bytes, FileMode mode, Existing existing,
                                 SaveProblem* left_beside = nullptr);

}  // namespace harbrix::platform
