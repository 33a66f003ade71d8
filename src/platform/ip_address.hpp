#pragma once
// IP addresses in the system's own text forms.

#include <optional>
#include <string>
#include <string_view>

namespace harbrix::platform {

// The canonical text form of an IPv6 address as the system writes it (lower case, the longest
// run of zero groups shortened to "::", an IPv4-mapped tail in dotted form); nothing when the
// text is not an IPv6 address. A NUL byte anywhere makes it none.
std::optional<std::string> canonical_ipv6(std::string_view text);

}  // namespace harbrix::platform
