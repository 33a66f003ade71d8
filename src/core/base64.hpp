#pragma once
// Base64 in its two alphabets (RFC 4648): the standard one of section 4 with "=" fill, and the
// URL-safe one of section 5 ("-" and "_" in place of "+" and "/") without fill.

#include <string>
#include <string_view>

namespace harbrix {

std::string base64_padded(std::string_view bytes);
std::string base64url_unpadded(std::string_view bytes);

}  // namespace harbrix
