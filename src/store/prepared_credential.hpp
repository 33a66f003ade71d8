#pragma once
// A credential's file made ready before the request that brings its token: the folder made
// (private) and checked, and the private file that the credential is written to made, with room
// held through the request for as large a credential as the store takes where the disk has it,
// and at the least for what the credential needs now. A renewal, a code exchange or an
// impersonation session cannot be taken back (a rotated refresh token, a spent one-time code, a
// session left open), so whatever can be known to fail the write (a folder that cannot be made
// or written, a full disk or quota, a file system that keeps no private access, a move that the
// folder or the credential in place is sure to refuse) fails before the request. The file has
// no name until it is written, where the folder has such files, so that a process killed
// during the request leaves nothing behind; elsewhere it is made at its temporary name at once.

#include <cstdint>
#include <string>

#include "core/result.hpp"
#include "platform/atomic_file.hpp"
#include "store/credentials.hpp"

namespace harbrix {

// The room a credential whose size only the answer decides (a sign-in's tokens, an
// impersonation's token) is sure to need, whatever the file system's blocks: a page. A JWT-sized
// token takes a kilobyte or two, so a single block of 1 KiB would let through a request whose
// answer then cannot be kept. A renewal keeps its own rule, the size of the credential it renews.
inline constexpr std::uint64_t kAnswerSizedCredentialNeed = 4096;

class PreparedCredential {
public:
  // For the credential at `path`, which is sure to take `needed` bytes (a renewal's: the size
  // of the credential it renews; one the answer sizes: kAnswerSizedCredentialNeed; at least one
  // block of the file system is needed either way): only a disk or quota with less room than that
  // free refuses it. The failures are those of write_credential_file().
  static Result<PreparedCredential> prepare(const std::string& path, std::uint64_t needed = 0);

  // Writes the credential into the file, gives it its temporary name and moves it into place;
  // where the file cannot take it for want of room, or the move is refused, the credential is
  // written at its name as `>` would write it (see AtomicFile::commit_or_write_at_target()).
  // The temporary never outlives a failure, and the file goes when the object does; one that
  // the folder will not let go is named in the failure, or, where the credential is stored
  // whole, in a note on `notes`.
  Status write(const Credentials& credentials, platform::OutputStream& notes);

  [[nodiscard]] const std::string& path() const { return path_; }

private:
    PreparedCredential(std::string path, std::string temporary, platform::AtomicFile file)
        : path_(std::move(path)), temporary_(std::move(temporary)), file_(std::move(file)) {}
    std::string path_;
    std::string temporary_;
    platform::AtomicFile file_;
};

}  // namespace harbrix
