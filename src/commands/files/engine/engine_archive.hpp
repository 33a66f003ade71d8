#pragma once
// Takes the copy engine's program out of the publisher's ZIP archive. The archive comes from
// the network, so every offset and length in it is checked against the bytes at hand, and a
// compressed member is inflated into a buffer that never grows past the size its directory
// entry declares: a crafted archive can make the step fail, never read outside the archive or
// take more memory than the program it claims to hold.

#include <optional>
#include <string>
#include <string_view>

namespace harbrix {

// The bytes of the member named exactly `member` (stored or deflated), or nothing when the
// archive is malformed, lacks the member, uses another compression method or holds a member
// whose data does not come out at its declared size.
std::optional<std::string> extract_engine_program(std::string_view archive, std::string_view member);

}  // namespace harbrix
