#pragma once
// Sizes in bytes as a reader takes them in. Pure functions: none prints.

#include <cstdint>
#include <optional>
#include <string>

namespace harbrix {

// "not measured", "{:.0} MiB" below one GiB, else "{:.1} GiB".
std::string format_measured_size(std::optional<std::int64_t> bytes);

// "{:.0} MiB" below one GiB, else "{:.1} GiB" (ties to even, no grouping): 1073741823 bytes
// read "1024 MiB", one more "1.0 GiB".
std::string format_bytes_as_mib_or_gib(std::int64_t bytes);

// "{} B" below 1024, "{:.1} KiB" below 1048576 (1048575 reads "1024.0 KiB"), else "{:.1} MiB".
std::string format_byte_size(std::uint64_t bytes);

}  // namespace harbrix
