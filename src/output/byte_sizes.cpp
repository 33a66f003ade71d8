/*
 * Words byte counts with binary units, rounding only in the final formatting.
 */
#include "output/byte_sizes.hpp"

#include <fmt/format.h>

#include <cmath>

namespace harbrix {

std::string format_measured_size(std::optional<std::int64_t> bytes) {
    if (!bytes) return "not measured";
    return format_bytes_as_mib_or_gib(*bytes);
}

std::string format_bytes_as_mib_or_gib(std::int64_t bytes) {
    const auto count = static_cast<double>(bytes);
    // Scaling by a power of two changes only the exponent, so it adds no rounding: 1610612736
    // gives exactly 1.5.
    const double gib = std::ldexp(count, -30);
    if (gib >= 1.0) return fmt::format("{:.1f} GiB", gib);
    return fmt::format("{:.0f} MiB", std::ldexp(count, -20));
}

// MiB is the largest unit here, so 5 GiB reads "5120.0 MiB".
std::string format_byte_size(std::uint64_t bytes) {
    if (bytes < 1024) return fmt::format("{} B", bytes);
    const auto count = static_cast<double>(bytes);
    if (bytes < 1048576) return fmt::format("{:.1f} KiB", count / 1024.0);
    return fmt::format("{:.1f} MiB", count / 1048576.0);
}

}  // namespace harbrix
