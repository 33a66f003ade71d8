#pragma once
// The secrets of one sign-in: the state that ties the callback to this run and the PKCE
// code verifier with its challenge.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace harbrix::oauth {

// `count` bytes from the kernel's cryptographically secure generator, base64url encoded.
Result<std::string> random_url_safe_text(std::size_t count);

// The S256 challenge: base64url of the SHA-256 digest of the verifier text.
std::string code_challenge_for(std::string_view verifier);

}  // namespace harbrix::oauth
