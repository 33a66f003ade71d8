#include "store/profile_credential.hpp"

#include <string>

#include "output/text.hpp"
#include "output/waiting.hpp"
#include "platform/file_lock.hpp"
#include "platform/signals.hpp"
#include "store/profile.hpp"

namespace harbrix {

Result<PreparedProfileCredential> prepare_profile_credential(platform::Context& context, std::string_view profile,
                                                             std::uint64_t needed) {
    HARBRIX_TRY(std::string path, resolve_credentials_path(profile, context.env));
    // The lock is taken only for the write, after the request: its file is made and opened now,
    // so that one that cannot be had fails while nothing is lost.
    HARBRIX_TRY(platform::Fd lock_file, open_profile_lock_file(path));
    HARBRIX_TRY(PreparedCredential file, PreparedCredential::prepare(path, needed));
    return PreparedProfileCredential{std::move(file), std::move(lock_file)};
}

Result<platform::FileLock> await_profile_lock_saying(platform::Context& context, platform::Fd lock_file,
                                                     std::string_view profile, std::string_view doing) {
    WaitingIndicator waiting = create_waiting_indicator(context);
    const Text line = text::format("profile {}: another command holds it; waiting to {}", profile, doing);
    return await_profile_lock(std::move(lock_file), context, [&] { update_waiting_status(waiting, line); });
}

Status store_profile_credential(platform::Context& context, std::string_view profile,
                                PreparedProfileCredential& prepared, const Credentials& credentials,
                                const std::function<void()>& placed) {
    // The request has gone out and cannot be taken back (a spent code, an open session): giving
    // up on a lock that another command holds would lose what it gave, so the lock is waited
    // for as long as it takes, and the wait is said on standard error.
    HARBRIX_TRY(platform::FileLock lock,
                await_profile_lock_saying(context, std::move(prepared.lock_file), profile, "store the credential"));
    // Held from the lock on, so that a signal during the write comes only after `placed`.
    const platform::InterruptHold hold;
    HARBRIX_CHECK(prepared.file.write(credentials));
    if (placed) placed();
    return ok_status();
}

}  // namespace harbrix
