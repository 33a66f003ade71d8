#pragma once
// Storing a profile's credential as the commands that make one do: its file made ready before
// the request that brings the token, and the write itself under the profile's lock, replacing
// any credential the profile held in one move.

#include <cstdint>
#include <string_view>

#include "api/request_note.hpp"
#include "core/result.hpp"
#include "platform/fd.hpp"
#include "platform/file_lock.hpp"
#include "platform/io.hpp"
#include "store/credentials.hpp"
#include "store/prepared_credential.hpp"

namespace harbrix {

// A profile's credential made ready before the request that brings its token (see
// PreparedCredential), and its lock file made and opened, and kept open, so that the lock can be
// had for the write with nothing opened after the request (a process with few descriptors to
// spare). No lock is taken: the file made is this process's own, and no other command can meet
// it. Its room is that of a credential the answer sizes (kAnswerSizedCredentialNeed).
struct PreparedProfileCredential {
    PreparedCredential file;
    platform::Fd lock_file;
};
Result<PreparedProfileCredential> prepare_profile_credential(platform::Context& context,
                                                             std::string_view profile);

// The profile's lock for a command whose request has gone out and cannot be taken back (see
// await_profile_lock()), on the lock file opened before it: waited for as long as another
// command holds it, the wait said on standard error ("profile {}: another command holds it;
// waiting to {}", with `doing`), repeated every ten seconds with the time waited. A `note`
// holding the signals back since its answer lets them through once the lock is found held: the
// wait may last, and a signal ends it.
Result<platform::FileLock> await_profile_lock_saying(platform::Context& context,
                                                     platform::Fd lock_file,
                                                     std::string_view profile,
                                                     std::string_view doing,
                                                     RequestNote* note = nullptr);

// Takes the profile's lock on the lock file opened before, writes the credential into the
// prepared file and moves it into place, replacing any credential the profile held, and gives
// the lock back. Called once the request that brought the credential has gone out, it waits
// for the lock for as long as another command holds it, saying so on standard error
// ("profile {}: another command holds it; waiting to store the credential", repeated every ten
// seconds with the time waited). `note` holds the signals back from the answer on: they are let
// through only for such a wait, and the note is told once the credential is in place, before a
// signal that came meanwhile ends the process.
Status store_profile_credential(platform::Context& context, std::string_view profile,
                                PreparedProfileCredential& prepared, const Credentials& credentials,
                                RequestNote& note);

}  // namespace harbrix
