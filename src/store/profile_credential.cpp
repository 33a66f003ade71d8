#include "store/profile_credential.hpp"

#include <string>

#include "store/profile.hpp"

namespace harbrix {

Status store_profile_credential(platform::Context& context, std::string_view profile,
                                const Credentials& credentials) {
    HARBRIX_TRY(std::string path, resolve_credentials_path(profile, context.env));
    HARBRIX_TRY(platform::FileLock lock, acquire_profile_lock(path, context));
    return write_credential_file(path, credentials);
}

}  // namespace harbrix
