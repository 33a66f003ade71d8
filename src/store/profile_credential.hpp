#pragma once
// Storing a profile's credential as the commands that make one do: its file made ready before
// the request that brings the token, and the write itself under the profile's lock, replacing
// any credential the profile held in one move.

#include <cstdint>
#include <string_view>

#include "core/result.hpp"
#include "platform/io.hpp"
#include "store/credentials.hpp"
#include "store/prepared_credential.hpp"

namespace harbrix {

// A profile's credential made ready before the request that brings its token (see
// PreparedCredential), its lock file made and opened once so that the lock can be had for the
// write. No lock is taken: the file made is this process's own, and no other command can meet
// it. `needed` is as PreparedCredential::prepare() takes it.
Result<PreparedCredential> prepare_profile_credential(platform::Context& context, std::string_view profile,
                                                      std::uint64_t needed = 0);

// Takes the profile's lock (its lock file made when missing), writes the credential into the
// prepared file and moves it into place, replacing any credential the profile held, and gives
// the lock back. Called once the request that brought the credential has gone out, it waits
// for the lock for as long as another command holds it, saying so on standard error
// ("profile {}: another command holds it; waiting to store the credential", repeated every ten
// seconds with the time waited).
Status store_profile_credential(platform::Context& context, std::string_view profile, PreparedCredential& prepared,
                                const Credentials& credentials);

}  // namespace harbrix
