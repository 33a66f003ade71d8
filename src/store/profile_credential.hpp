#pragma once
// Storing a profile's credential as the commands that make one do: under the profile's lock,
// replacing any credential the profile held in one move.

#include <string_view>

#include "core/result.hpp"
#include "platform/io.hpp"
#include "store/credentials.hpp"

namespace harbrix {

Status store_profile_credential(platform::Context& context, std::string_view profile,
                                const Credentials& credentials);

}  // namespace harbrix
