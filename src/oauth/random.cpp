#include "oauth/random.hpp"

#include <openssl/sha.h>

#include <vector>

#include "platform/private_files.hpp"
#include "platform/random.hpp"

namespace harbrix::oauth {

std::string base64url_encode(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    for (; i + 3 <= bytes.size(); i += 3) {
        unsigned group = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += kAlphabet[group & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        unsigned group = byte(i) << 16;
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
    } else if (rest == 2) {
        unsigned group = (byte(i) << 16) | (byte(i + 1) << 8);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
    }
    return text;
}

Result<std::string> random_url_safe_text(std::size_t count) {
    std::vector<char> bytes(count);
    if (int error = platform::fill_random_bytes(bytes.data(), count); error != 0) {
        return make_unusable_failure("random bytes for the sign-in could not be drawn: " +
                                     platform::system_error_text(error));
    }
    return base64url_encode(std::string_view(bytes.data(), bytes.size()));
}

std::string code_challenge_for(std::string_view verifier) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    ::SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
    return base64url_encode(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

}  // namespace harbrix::oauth
