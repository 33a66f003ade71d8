#pragma once
// Storing a profile's credential as the commands that make one do: under the profile's lock,
// replacing any credential the profile held in one move.

#include <string_view>

#include "core/result.hpp"
#include "platform/file_lock.hpp"
#include "platform/io.hpp"
#include "store/credentials.hpp"
#include "store/prepared_credential.hpp"

namespace harbrix {

// A profile's credential made ready before the request that brings its token: the profile's
// lock taken (its private folder and lock file made when missing) and the credential's
// temporary made with its room held (see PreparedCredential). The lock is held until the
// object goes.
struct HeldProfileCredential {
    platform::FileLock lock;
    PreparedCredential credential;
};
Result<HeldProfileCredential> hold_profile_credential(platform::Context& context, std::string_view profile);

// Writes the credential into the held file and moves it into place, replacing any credential
// the profile held.
Status store_profile_credential(HeldProfileCredential& held, const Credentials& credentials);

}  // namespace harbrix
