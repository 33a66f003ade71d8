#include "store/profile_credential.hpp"

#include <string>

#include "output/text.hpp"
#include "output/waiting.hpp"
#include "platform/file_lock.hpp"
#include "platform/interrupt_hold.hpp"
#include "store/prepared_credential.hpp"
#include "store/profile.hpp"

namespace harbrix {
Result<PreparedProfileCredential> prepare_profile_credential(platform::Context& context,
                                                             std::string_view profile) {
    HARBRIX_TRY(std::string path, resolve_credentials_path(profile, context.env));
    // The lock is taken only for the write, after the request: its file is made and opened now,
    // so that one that cannot be had fails while nothing is lost.
    HARBRIX_TRY(platform::Fd lock_file, open_profile_lock_file(path));
    // A whole credential that a dead run of the profile left beside it (a renewal killed in its
    // move, or a first sign-in, with none stored) is one the API gave: it is taken up before the
    // making of this file sweeps away what dead runs left there.
    take_up_credential_copies_while_free(path);
    HARBRIX_TRY(PreparedCredential file,
                PreparedCredential::prepare(path, kAnswerSizedCredentialNeed));
    return PreparedProfileCredential{std::move(file), std::move(lock_file)};
}

Result<platform::FileLock> await_profile_lock_saying(platform::Context& context,
                                                     platform::Fd lock_file,
                                                     std::string_view profile,
                                                     std::string_view doing, RequestNote* note) {
    WaitingIndicator waiting = create_waiting_indicator(context);
    const Text line = text::format("profile {}: another command holds it; waiting to {}", profile, doing);
    return await_profile_lock(std::move(lock_file), context, [&] {
        if (note != nullptr) note->let_signals_through();
        update_waiting_status(waiting, line);
    });
}

Status store_profile_credential(platform::Context& context, std::string_view profile,
                                PreparedProfileCredential& prepared, const Credentials& credentials,
                                RequestNote& note) {
    // The request has gone out and cannot be taken back (a spent code, an open session): giving
    // up on a lock that another command holds would lose what it gave, so the lock is waited
    // for as long as it takes, and the wait is said on standard error. A signal ends that wait,
    // with the note's words; a lock that is free is had with the signals still held.
    HARBRIX_TRY(platform::FileLock lock,
                await_profile_lock_saying(context, std::move(prepared.lock_file), profile,
                                          "store the credential", &note));
    // Held from the lock on, so that a signal during the write comes only once the note is told.
    const platform::InterruptHold hold;
    HARBRIX_CHECK(prepared.file.write(credentials, context.err));
    note.kept();
    return ok_status();
}

}  // namespace harbrix
