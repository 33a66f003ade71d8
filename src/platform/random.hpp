#pragma once
// Bytes from the kernel's cryptographically secure generator.

#include <cstddef>

namespace harbrix::platform {

// Fills `size` bytes at `buffer`; 0 on success, else the errno of the failure.
int fill_random_bytes(char* buffer, std::size_t size);

}  // namespace harbrix::platform
