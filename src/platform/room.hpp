#pragma once
// Room on a file system, decided once for every save, a document's or a credential's: whether
// a file's bytes fit (room_for()), and room held through something that cannot be taken back
// (HeldRoom). Short of room is always the file system's own word for it: ENOSPC, EDQUOT or
// EFBIG, as fallocate or a write gives it, else ENOSPC where the free room was measured.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/fd.hpp"
#include "platform/file_identity.hpp"
#include "platform/interrupted_cleanup.hpp"
#include "platform/save_failure.hpp"

namespace harbrix::platform {

// Whether `bytes` bytes fit in a file, before any of them goes in.
struct Room {
    // 0 when they fit, else why not (ENOSPC, EDQUOT, EFBIG).
    int refused = 0;
    // Whether the room is reserved in the file itself (fallocate), held from now on; else it was
    // measured, which a quota the file system keeps apart does not show, and the writes tell.
    bool reserved = false;
};

// The one decision of room: whether `bytes` bytes fit in the regular file open on `fd`, over
// what it holds now (its size left as it is, so that nothing of it changes yet). Where the file
// system reserves room ahead, the room is reserved in the file, and its refusal is the answer (a
// full quota included). Elsewhere (ext2, exFAT, most FUSE shares) the free room with the blocks
// the file holds already, which its new bytes take first, must hold the bytes in whole blocks of
// the file system; one that tells no size (a share that counts nothing) is taken at its word.
Room room_for(int fd, std::uint64_t bytes);

// Room held (HeldRoom) for the bytes of a new file that come only after something that cannot
// be taken back (a token request, material the API issues once), so that a full disk or quota
// refuses the save before it, and the bytes find their room after it even where another
// process filled the disk meanwhile.
//
// The room is the file's own: its bytes are written through it (write()), and it gives
// itself back. Where the file system reserves room ahead (room_for()), the room is reserved in
// the file itself, its size left as it is, and what its bytes do not use is cut off after them
// (finish()). Elsewhere the room is measured and then proven by zeros in a reserve file of its
// own beside the file: written, flushed and closed once through a duplicate (a file system may
// tell of a full quota only at the flush, a FUSE share only at the close), and held until just
// before the file's own bytes are written. The file itself is never written but with its own
// bytes: from its start, in order, nothing after them to cut, which a share that takes writes
// only at a file's end and cuts a file only to nothing takes as well as any disk. Whatever is
// still held goes with the object.
//
// The reserve has no name where the folder has nameless files (O_TMPFILE), so that nothing is
// left of it whatever ends the process; elsewhere it has a fresh name of its own beside the
// file (`.harbrix-room.tmp.<pid>.<hex>`), listed for removal should an interrupting signal end
// the process (platform/interrupted_cleanup.hpp). A folder that keeps every name it is given
// (append-only) would keep that one too: there the zeros go into the file itself and are taken
// away again before the request, which proves the room but holds none through it. Its marks
// tell, where they can be read; where they cannot (a share may hide them), the reserve itself
// asks, before a zero goes in: made empty under one name and renamed to another
// (renamed_to_ask(), platform/folder_checks.hpp). A folder that refuses the rename and the
// removal keeps it, holding one line break, for a later run's sweep to take where it can; it
// is named by reserve_left() as any reserve that stays.

// How much room a file is given, in bytes: as much as the file system has, up to `wanted`, and
// never less than `needed`, both counted in whole blocks of the file system (one at least). A
// reserve of zeros whose blocks of the need are refused is asked again for the need's own bytes
// alone, since a share that counts its quota in bytes at the close refuses blocks that a file of
// those bytes never takes: only a need that does not fit refuses the save.
struct RoomSize {
    std::uint64_t wanted = 0;
    std::uint64_t needed = 0;
};

class HeldRoom {
public:
    // Holds the room for the new, empty file open on `fd`, whose name is (or will be) `path`
    // (a name in its folder, which the failure gives), for the life of the object, which writes
    // that file from then on: the failed write of the file (ENOSPC, EDQUOT, EFBIG, or the
    // folder's own failure to take a reserve) when not even `size.needed` can be had. Room
    // beyond the need is taken only while room stays free for other runs saving at the same
    // time, so that each finds the room it needs: all that is wanted while as much again stays
    // free, else as much again as the need while as much as this one holds stays free. The
    // descriptor stays the caller's, open until the object is done with it.
    static std::variant<HeldRoom, SaveFailure> hold(int fd, std::string path, RoomSize size);

    // No room held: the writes of the file open on `fd` at `path` go straight to it.
    HeldRoom(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    HeldRoom() = default;
    HeldRoom(HeldRoom&& other) noexcept;
    HeldRoom& operator=(HeldRoom&& other) noexcept;
    HeldRoom(const HeldRoom&) = delete;
    HeldRoom& operator=(const HeldRoom&) = delete;
    ~HeldRoom();

    // Writes all of `bytes` to the file from its offset: the room a reserve holds goes back to
    // the file system just before, for the bytes that take it. The failure is the file's failed
    // write, as hold() gives it.
    SaveProblem write(std::string_view bytes);

    // Once all of the file's bytes are written: gives back what room is still held, the room
    // reserved in the file beyond its bytes cut off there (a file system that cuts a file only
    // to nothing keeps it, which does no harm while the file holds its bytes and nothing after
    // them), and flushes the file to disk. The failure of the step that failed is the file's
    // failed write, as write() gives it.
    SaveProblem finish();

    // A named reserve that the folder would not let go again when its room was given back: it
    // stays, holding its zeros, and this is its removal's failure, whose `left` says so. The
    // file's own bytes are not touched by it; its caller says it, in a failure or a note.
    [[nodiscard]] const SaveProblem& reserve_left() const { return reserve_left_; }

    // Gives the room a reserve holds back to the file system now (reserve_left() then says
    // whether it stays); write(), finish() and the object's end do so too.
    void give_back();

private:
    // Takes the room for hold(): the errno value when not even the need can be had.
    int take(RoomSize size);

    // The file the room is held for (the caller's descriptor) and its name.
    int fd_ = -1;
    std::string path_;
    // The reserve of zeros; invalid where the room is in the file itself, or was given back.
    Fd reserve_;
    // A named reserve's path, which goes with it; empty for a nameless one.
    std::string name_;
    FileIdentity made_;
    ListedTemporary listed_;
    bool in_file_ = false;
    // The bytes written through write(), behind which the room in the file is cut off.
    std::uint64_t written_ = 0;
    SaveProblem reserve_left_;
};

}  // namespace harbrix::platform
