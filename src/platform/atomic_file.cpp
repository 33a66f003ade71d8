#include "platform/atomic_file.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "platform/file_steps.hpp"
#include "platform/folder_checks.hpp"
#include "platform/interrupt_hold.hpp"
#include "platform/interrupted_cleanup.hpp"
#include "platform/nameless_files.hpp"
#include "platform/removal.hpp"

namespace harbrix::platform {
std::variant<AtomicFile, SaveFailure> AtomicFile::create(const std::string& path, FileMode mode) {
    auto named = temporary_name_for(path);
    if (auto* problem = std::get_if<SaveFailure>(&named)) return std::move(*problem);
    // A move the folder or the file in place is sure to refuse is refused before the temporary
    // is made: a folder that keeps every name it is given would keep it, with the new bytes.
    if (const auto refused = refused_replace(folder_of(path), path); refused.error != 0) {
        SaveFailure failure = SaveFailure::failed(std::get<std::string>(std::move(named)),
                                                  "moved into place at " + path, refused.error);
        // The probe that asked a folder letting no name go stays, and is named.
        if (!refused.probe_left.empty()) {
            failure.left = fmt::format("; the folder lets no name go, so the file {} made to ask it stays there",
                                       refused.probe_left);
        }
        return failure;
    }
    return create_at(path, std::get<std::string>(std::move(named)), mode);
}

std::variant<AtomicFile, SaveFailure> AtomicFile::create_at(const std::string& path, std::string temporary,
                                                            FileMode mode) {
    ListedNewFile made = create_listed_file(AT_FDCWD, temporary, temporary, O_WRONLY, mode);
    if (!made.fd.valid()) return SaveFailure::failed(std::move(temporary), "created", made.error);
    AtomicFile file(path, std::move(temporary), std::move(made.fd), Naming::Sibling);
    file.listed_ = std::move(made.listed);
    if (auto problem = file.take_mode(mode, NewFileMode::Exact)) return *std::move(problem);
    return file;
}

std::variant<AtomicFile, SaveFailure> AtomicFile::create_named_at_commit(const std::string& path,
                                                                         std::string temporary, FileMode mode) {
    NamelessFile nameless = open_nameless(folder_of(path), mode, temporary);
    if (!nameless.fd.valid()) {
        if (nameless.error == EOPNOTSUPP) return create_at(path, std::move(temporary), mode);
        // The folder's own failure, which a named file would meet as well.
        return SaveFailure::failed(std::move(temporary), "created", nameless.error);
    }
    AtomicFile file(path, std::move(temporary), std::move(nameless.fd), Naming::NamedAtCommit);
    if (auto problem = file.take_mode(mode, NewFileMode::Exact)) return *std::move(problem);
    return file;
}

std::variant<AtomicFile, SaveFailure> AtomicFile::create_unnamed(const std::string& path, FileMode mode,
                                                                 NewFileMode rule) {
    NamelessFile nameless = open_nameless(folder_of(path), mode);
    if (nameless.fd.valid()) {
        AtomicFile file(path, std::string(), std::move(nameless.fd), Naming::Nameless);
        if (auto problem = file.take_mode(mode, rule)) return *std::move(problem);
        return file;
    }
    // Any failure but the want of nameless files is the folder's, and a named file would fail
    // the same way.
    if (nameless.error != EOPNOTSUPP) return SaveFailure::failed(path, "created", nameless.error);
    ListedNewFile made = create_listed_file(AT_FDCWD, path, path, O_WRONLY, mode);
    if (!made.fd.valid()) return SaveFailure::failed(path, "created", made.error);
    AtomicFile file(path, path, std::move(made.fd), Naming::AtTarget);
    file.listed_ = std::move(made.listed);
    if (auto problem = file.take_mode(mode, rule)) return *std::move(problem);
    return file;
}

std::variant<AtomicFile, SaveFailure> AtomicFile::create_new(const std::string& path, FileMode mode) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        return SaveFailure::refused(path, " already exists; refusing to overwrite it", EEXIST);
    }
    if (errno != ENOENT) return SaveFailure::failed(path, "examined", errno);
    return create_unnamed(path, mode);
}

SaveProblem AtomicFile::take_mode(FileMode mode, NewFileMode rule) {
    const std::string shown = written_name();
    SaveProblem problem;
    struct stat info {};
    if (::fstat(file_.fd(), &info) != 0) {
        problem = SaveFailure::failed(shown, "examined", errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem = SaveFailure::refused(shown, " is the wrong file type; refusing to use it");
    } else if (rule == NewFileMode::Exact && ::fchmod(file_.fd(), mode) != 0) {
        // The umask may have taken bits away; a file whose mode is asked exactly must end up
        // with it.
        problem = SaveFailure::failed(shown, fmt::format("given mode {:04o}", mode), errno);
    } else if (rule == NewFileMode::Exact && (mode & 077) == 0) {
        // A private file is read back: a file system that keeps no private access takes the
        // mode and keeps the file open to everyone.
        if (auto refused = kept_private(file_.fd())) problem = SaveFailure::refused("", std::move(*refused));
    }
    if (problem) return discarded(*std::move(problem));
    return std::nullopt;
}

AtomicFile::AtomicFile(std::string path, std::string temporary, Fd fd, Naming naming)
    : path_(std::move(path)),
      temporary_(std::move(temporary)),
      // Read back at its name where /proc is missing, while it has one of its own (a nameless
      // file has none until its commit): a name this program made, with no link at its end.
      file_(std::move(fd), naming == Naming::Sibling || naming == Naming::AtTarget ? temporary_ : std::string(),
            PathRule::NoLink),
      naming_(naming),
      room_(file_.fd(), written_name()) {}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : path_(std::move(other.path_)),
      temporary_(std::exchange(other.temporary_, std::string())),
      file_(std::move(other.file_)),
      committed_(other.committed_),
      closed_(other.closed_),
      away_(other.away_),
      naming_(other.naming_),
      listed_(std::move(other.listed_)),
      room_(std::move(other.room_)),
      written_(other.written_),
      unflushed_(std::move(other.unflushed_)),
      temporary_left_(std::move(other.temporary_left_)),
      reserve_left_(std::move(other.reserve_left_)) {}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
    if (this != &other) {
        discard();
        path_ = std::move(other.path_);
        temporary_ = std::exchange(other.temporary_, std::string());
        file_ = std::move(other.file_);
        committed_ = other.committed_;
        closed_ = other.closed_;
        away_ = other.away_;
        naming_ = other.naming_;
        listed_ = std::move(other.listed_);
        room_ = std::move(other.room_);
        written_ = other.written_;
        unflushed_ = std::move(other.unflushed_);
        temporary_left_ = std::move(other.temporary_left_);
        reserve_left_ = std::move(other.reserve_left_);
    }
    return *this;
}

// A caller that must know whether the temporary went asks remove() before this.
AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard() {
    // Only the file made here goes: one put at its name since is someone else's. Asked while
    // the file is still open, so that no file made since can have its identity.
    if (!committed_ && !temporary_.empty() && naming_ != Naming::NamedAtCommit) {
        if (const int error = remove_and_close(AT_FDCWD, temporary_, file_.descriptor(), file_.identity()); error != 0) {
            temporary_left_ = SaveFailure::failed(temporary_, "removed", error);
            // A file made at the target's own name is no temporary: it is the file the user named.
            temporary_left_->left = stays_there(
                naming_ == Naming::AtTarget ? "the file made at" : "its temporary", temporary_);
        }
    }
    file_.descriptor().reset();
    // The room held for the bytes goes with the file.
    room_.give_back();
    take_reserve_left();
    room_ = HeldRoom();
    unlist();
    temporary_.clear();
}

void AtomicFile::unlist() { listed_.end(); }

void AtomicFile::take_reserve_left() {
    if (!reserve_left_) reserve_left_ = room_.reserve_left();
}

SaveProblem AtomicFile::write(std::string_view bytes) {
    if (!file_.valid() || closed_) return SaveFailure::refused(path_, " is no longer open for writing");
    auto failure = room_.write(bytes);
    take_reserve_left();
    if (failure) return discarded(std::move(*failure));
    written_.add(bytes);
    return std::nullopt;
}

SaveProblem AtomicFile::hold_room(RoomSize size) {
    if (!file_.valid() || closed_) return SaveFailure::refused(path_, " is no longer open for writing");
    auto held = HeldRoom::hold(file_.fd(), written_name(), size);
    if (auto* failure = std::get_if<SaveFailure>(&held)) return discarded(std::move(*failure));
    room_ = std::get<HeldRoom>(std::move(held));
    return std::nullopt;
}

SaveProblem AtomicFile::flush() {
    if (!file_.valid() || closed_) return SaveFailure::refused(path_, " is no longer open for writing");
    // What held the room beyond the bytes goes.
    auto failure = room_.finish();
    take_reserve_left();
    if (failure) return discarded(std::move(*failure));
    return std::nullopt;
}

SaveFailure AtomicFile::write_failed(int error) {
    return discarded(SaveFailure::failed(written_name(), "written", error));
}

SaveFailure AtomicFile::discarded(SaveFailure failure) {
    discard();
    if (temporary_left_) failure.left += temporary_left_->left;
    if (reserve_left_) failure.left += reserve_left_->left;
    return failure;
}

SaveProblem AtomicFile::finish_writing() {
    if (auto problem = flush()) return problem;
    // Still held by another descriptor once closed, so that the temporary keeps its identity
    // until it is moved or removed.
    closed_ = true;
    return closed_and_read_back(LastClose::KeepingOpen);
}

SaveProblem AtomicFile::closed_and_read_back(LastClose close) {
    // A nameless file has no name to read it at (only /proc reaches it), nor one to be moved
    // away from; a named one is read at its name where /proc is missing.
    const SavedFileEnd end = file_.close_and_read_back(written_, close);
    if (end.saved()) return std::nullopt;
    away_ = !end.away.empty();
    SaveFailure failure = write_failed(end.error());
    failure.left = end.away + failure.left;
    return failure;
}

SaveProblem AtomicFile::commit() {
    if (auto problem = finish_writing()) return problem;
    if (naming_ == Naming::NamedAtCommit) {
        if (auto problem = take_temporary_name()) return problem;
    }
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) return move_failed(errno);
    return placed();
}

SaveProblem AtomicFile::commit_or_write_at_target(std::string_view bytes) {
    // The bytes written at the target's name as `>` writes them: the failure is then the
    // temporary's or the move's (`refused`), unless the file there could not be put back as it
    // was, which its own failure says.
    // A temporary that stays is named by `refused` already, and by the failure of the file
    // there too; where the bytes are in place, temporary_left() tells it. A temporary that holds
    // the bytes whole (`whole`: its move was refused) goes only once they are at the target's
    // name: a run ended before then leaves them in it, for the next one to take up.
    const auto written_at_target = [&](SaveFailure refused, bool whole) -> SaveProblem {
        SaveProblem problem = write_private_at(path_, bytes, &unflushed_);
        if (whole) refused = discarded(std::move(refused));
        if (problem) {
            if (problem->left.empty()) return refused;
            if (temporary_left_) problem->left += temporary_left_->left;
            if (reserve_left_) problem->left += reserve_left_->left;
            return problem;
        }
        committed_ = true;
        return std::nullopt;
    };
    SaveProblem untaken = write(bytes);
    if (!untaken) untaken = finish_writing();
    if (untaken) {
        // A temporary that cannot take the bytes (a disk filled since its room was held, an
        // answer larger than that room) is gone by now, and the room it held with it; the old
        // file's own blocks may take them with that room, written as `>` writes them. Where
        // even those cannot hold them, the old file is not touched, and the failure is the
        // temporary's.
        // A temporary no longer at its name (a share moved it away at its close) cannot be
        // moved into place either: the bytes are written at the target as where the move is
        // refused.
        if (!short_of_room(untaken->error) && !away_) return untaken;
        return written_at_target(std::move(*untaken), false);
    }
    if (naming_ == Naming::NamedAtCommit) {
        // The file that could not be named is gone by now.
        if (auto unnamed = take_temporary_name()) return written_at_target(std::move(*unnamed), false);
    }
    if (::rename(temporary_.c_str(), path_.c_str()) == 0) return placed();
    // The bytes are kept the way `>` keeps them, the failure of that too being the move's.
    return written_at_target(move_failure(errno), true);
}

SaveProblem AtomicFile::commit_new() {
    if (naming_ == Naming::Nameless) {
        // A path taken by now is refused as such, before a share that tells its quota at the
        // flush or the close can give its own reason: the name would be refused either way.
        struct stat info {};
        if (::lstat(path_.c_str(), &info) == 0) return move_failed(EEXIST);
    }
    if (auto problem = flush()) return problem;
    if (naming_ == Naming::Nameless) {
        // Its one descriptor stays: a duplicate's close is heard before it is named.
        if (auto problem = closed_and_read_back(LastClose::OfADuplicate)) return problem;
        if (const int error = link_nameless(file_.fd(), path_); error != 0) {
            return move_failed(error);
        }
        // Flushed before it had a name; in place from here on.
        file_.descriptor().reset();
        return placed();
    }
    // Made at the target's own name: in place only while that name still names it, which is
    // asked while the file is open, so that no file made since can have its identity. A file
    // put there meanwhile is someone else's, and kept.
    if (!still_names(path_, file_.identity())) {
        struct stat info {};
        return move_failed(::lstat(path_.c_str(), &info) == 0 ? EEXIST : ENOENT);
    }
    if (auto problem = closed_and_read_back(LastClose::KeepingOpen)) return problem;
    return placed();
}

SaveProblem AtomicFile::take_temporary_name() {
    // Listed in the same step, with the signals held: from the moment it has a name, a signal
    // that ends the process takes it with it.
    const InterruptHold hold;
    if (const int error = link_nameless(file_.fd(), temporary_); error != 0) {
        return discarded(SaveFailure::failed(temporary_, "created", error));
    }
    naming_ = Naming::Sibling;
    file_.named_at(temporary_);
    listed_ = ListedTemporary(temporary_, file_.identity(), TemporaryKind::File);
    return std::nullopt;
}

SaveFailure AtomicFile::move_failed(int error) { return discarded(move_failure(error)); }

SaveFailure AtomicFile::move_failure(int error) const {
    return error == EEXIST ? SaveFailure::refused(path_, " already exists; refusing to overwrite it", EEXIST)
                          : naming_ != Naming::Sibling
                              ? SaveFailure::failed(path_, "created", error)
                              : SaveFailure::failed(temporary_, "moved into place at " + path_, error);
}

// The file is in place from the move on, whatever the folder's flush says: that failure only
// leaves the move less sure to outlive a power loss, so the caller may warn but never report
// the write as failed (nor try it again over the file now there).
SaveProblem AtomicFile::placed() {
    committed_ = true;
    file_.descriptor().reset();
    unlist();
    temporary_.clear();
    if (auto problem = sync_folder(folder_of(path_))) {
        unflushed_ = std::move(problem);
    }
    return std::nullopt;
}

SaveProblem AtomicFile::remove() {
    if (committed_ || temporary_.empty() || naming_ == Naming::NamedAtCommit) {
        file_.descriptor().reset();
        return std::nullopt;
    }
    // Only the file made here goes: one put at its name since is someone else's. Asked while
    // the file is still open, so that no file made since can have its identity.
    const int error = remove_and_close(AT_FDCWD, temporary_, file_.descriptor(), file_.identity());
    if (error != 0) {
        SaveFailure failure = SaveFailure::failed(temporary_, "removed", error);
        // Kept, so that the caller can say where it is; never tried again.
        committed_ = true;
        unlist();
        return failure;
    }
    unlist();
    temporary_.clear();
    return std::nullopt;
}

SaveProblem save_file_atomically(const std::string& path, std::string_view bytes, FileMode mode, Existing existing,
                                 SaveProblem* left_beside) {
    if (existing == Existing::Truncate) return save_to_named_path(path, bytes, mode, nullptr, left_beside);
    auto created = existing == Existing::Replace ? AtomicFile::create(path, mode) : AtomicFile::create_new(path, mode);
    if (auto* problem = std::get_if<SaveFailure>(&created)) return std::move(*problem);
    auto& file = std::get<AtomicFile>(created);
    if (auto problem = file.write(bytes)) return problem;
    return existing == Existing::Refuse ? file.commit_new() : file.commit();
}

}  // namespace harbrix::platform
