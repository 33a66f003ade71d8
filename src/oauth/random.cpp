/*
 * Draws random bytes and hashes text, returning both as unpadded base64url, which can stand in a
 * URL query without escaping.
 */
#include "oauth/random.hpp"

#include <openssl/sha.h>

#include <vector>

#include "core/base64.hpp"
#include "platform/file_steps.hpp"
#include "platform/private_files.hpp"
#include "platform/random.hpp"

namespace harbrix::oauth {

Result<std::string> random_url_safe_text(std::size_t count) {
    std::vector<char> bytes(count);
    // A failed draw ends here, so a partly filled buffer is never encoded.
    if (int error = platform::fill_random_bytes(bytes.data(), count); error != 0) {
        return make_unusable_failure("random bytes for the sign-in could not be drawn: " +
                                     own_failure_words(platform::system_error_text(error)));
    }
    return base64url_unpadded(std::string_view(bytes.data(), bytes.size()));
}

std::string code_challenge_for(std::string_view verifier) {
    // The 32 digest bytes encode to 43 characters; the text itself is hashed, not the bytes it
    // encodes.
    unsigned char digest[SHA256_DIGEST_LENGTH];
    ::SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
    return base64url_unpadded(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

}  // namespace harbrix::oauth
