#include "store/profile_credential.hpp"

#include <string>

#include "output/text.hpp"
#include "output/waiting.hpp"
#include "platform/file_lock.hpp"
#include "store/profile.hpp"

namespace harbrix {

Result<PreparedCredential> prepare_profile_credential(platform::Context& context, std::string_view profile,
                                                      std::uint64_t needed) {
    HARBRIX_TRY(std::string path, resolve_credentials_path(profile, context.env));
    // The lock is taken only for the write, after the request: its file is made now, so that
    // one that cannot be had fails while nothing is lost.
    HARBRIX_CHECK(open_profile_lock_file(path));
    return PreparedCredential::prepare(path, needed);
}

Status store_profile_credential(platform::Context& context, std::string_view profile, PreparedCredential& prepared,
                                const Credentials& credentials) {
    // The request has gone out and cannot be taken back (a spent code, an open session): giving
    // up on a lock that another command holds would lose what it gave, so the lock is waited
    // for as long as it takes, and the wait is said on standard error.
    WaitingIndicator waiting = create_waiting_indicator(context);
    const Text line = text::format("profile {}: another command holds it; waiting to store the credential", profile);
    HARBRIX_TRY(platform::FileLock lock,
                await_profile_lock(prepared.path(), context, [&] { update_waiting_status(waiting, line); }));
    return prepared.write(credentials);
}

}  // namespace harbrix
