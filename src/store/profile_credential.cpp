#include "store/profile_credential.hpp"

#include <string>

#include "platform/file_lock.hpp"
#include "store/profile.hpp"

namespace harbrix {

Result<PreparedCredential> prepare_profile_credential(platform::Context& context, std::string_view profile) {
    HARBRIX_TRY(std::string path, resolve_credentials_path(profile, context.env));
    // The lock is taken only for the write, after the request: its file is made now, so that
    // one that cannot be had fails while nothing is lost.
    HARBRIX_CHECK(open_profile_lock_file(path));
    return PreparedCredential::prepare(path);
}

Status store_profile_credential(platform::Context& context, PreparedCredential& prepared,
                                const Credentials& credentials) {
    HARBRIX_TRY(platform::FileLock lock, acquire_profile_lock(prepared.path(), context));
    return prepared.write(credentials);
}

}  // namespace harbrix
