#pragma once
// Bytes from the kernel's cryptographically secure generator.

#include <cstddef>
#include <string>

namespace harbrix::platform {

// Fills `size` bytes at `buffer`; 0 on success, else the errno of the failure.
int fill_random_bytes(char* buffer, std::size_t size);

// Appends `size` random bytes to `out` as lower-case hex digits (a name no other writer picks);
// 0 on success, else the errno of the failure, `out` then unchanged.
int append_random_hex(std::string& out, std::size_t size);

}  // namespace harbrix::platform
