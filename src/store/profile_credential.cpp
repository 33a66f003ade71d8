#include "store/profile_credential.hpp"

#include <string>

#include "store/profile.hpp"

namespace harbrix {

Result<HeldProfileCredential> hold_profile_credential(platform::Context& context, std::string_view profile) {
    HARBRIX_TRY(std::string path, resolve_credentials_path(profile, context.env));
    HARBRIX_TRY(platform::FileLock lock, acquire_profile_lock(path, context));
    HARBRIX_TRY(PreparedCredential credential, PreparedCredential::prepare(path));
    return HeldProfileCredential{std::move(lock), std::move(credential)};
}

Status store_profile_credential(HeldProfileCredential& held, const Credentials& credentials) {
    return held.credential.write(credentials);
}

}  // namespace harbrix
