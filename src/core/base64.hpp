#pragma once
// Base64 in its two alphabets (RFC 4648): the standard one of section 4 with "=" fill, and the
// URL-safe one of section 5 ("-" and "_" in place of "+" and "/") without fill.

#include <optional>
#include <string>
#include <string_view>

namespace harbrix {

std::string base64_padded(std::string_view bytes);
std::string base64url_unpadded(std::string_view bytes);

// The bytes of standard padded Base64, strictly: only the section 4 alphabet, a length that is a
// multiple of four, the "=" fill exactly where it belongs and no bits set past the last byte.
// Nothing, with `reason` saying what is wrong, for any other text.
std::optional<std::string> decode_base64_padded(std::string_view text, std::string* reason = nullptr);

}  // namespace harbrix
