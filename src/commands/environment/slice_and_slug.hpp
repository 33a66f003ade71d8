#pragma once
// The two checks an environment is made with before anything is asked of the API: the slice it
// is cut at (five flags, all or none) and its permanent slug (given, or derived from the name).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace harbrix::cli::environment {
struct EnvironmentSliceArgs;
}  // namespace harbrix::cli::environment

namespace harbrix {

struct ResourceSlice {
    std::int64_t cpu_request = 0;     // millicores
    std::int64_t cpu_limit = 0;       // millicores
    std::int64_t memory_request = 0;  // MiB
    std::int64_t memory_limit = 0;    // MiB
    std::int64_t storage_limit = 0;   // MiB
};

// All five flags give a slice, none gives none; otherwise "A slice is all five dimensions or
// none: also pass {the missing flags}."
Result<std::optional<ResourceSlice>> read_resource_slice_flags(
    const cli::environment::EnvironmentSliceArgs& flags);

// "  Sized at {}m/{}m CPU (request/limit), {}MiB/{}MiB memory and {}MiB disk."
std::string format_resource_slice_line(const ResourceSlice& slice);

// `given` trimmed when not blank, else derived from the name: lower-cased, every character but
// a-z and 0-9 a hyphen, runs of hyphens one, at most 63 characters, no hyphen at either end.
// Either must be 3 to 63 of a-z, 0-9 and single hyphens, starting and ending with a letter or
// digit.
Result<std::string> check_or_derive_environment_slug(const std::optional<std::string>& given,
                                                     std::string_view name);

}  // namespace harbrix
