#pragma once
// What an environment is created with: its permanent slug, the slice it is cut at and the
// request body of either create route. `environment create` and the guided setup share these,
// so both refuse the same values before anything reaches the API.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "model/hosting/environment_requests.hpp"
#include "model/hosting/packages.hpp"

namespace harbrix::cli::environment {
struct EnvironmentSliceArgs;
}  // namespace harbrix::cli::environment

namespace harbrix {

// The size an environment is cut at: millicores and MiB, as the user stated them. Request and
// limit are not compared here; the API judges the slice.
struct ResourceSlice {
    std::int64_t cpu_request = 0;
    std::int64_t cpu_limit = 0;
    std::int64_t memory_request = 0;
    std::int64_t memory_limit = 0;
    std::int64_t storage_limit = 0;
};

// All five flags give a slice, none gives nothing; some but not all is refused, naming the
// missing flags.
Result<std::optional<ResourceSlice>> read_resource_slice_flags(const cli::environment::EnvironmentSliceArgs& flags);

// "  Sized at {}m/{}m CPU (request/limit), {}MiB/{}MiB memory and {}MiB disk."
std::string format_resource_slice_line(const ResourceSlice& slice);

// The given slug trimmed (never lower-cased), or one derived from the name; either way it must
// be 3-63 lower-case letters, digits and single hyphens, starting and ending with a letter or
// digit.
Result<std::string> check_or_derive_environment_slug(const std::optional<std::string>& given,
                                                     std::string_view name);

// The package `--package` names (trimmed, matched byte for byte), or the catalog's first one when
// it names none; a key the catalog lacks, or an empty catalog, is refused listing the keys.
Result<std::string> choose_package(const std::vector<api::HostingEnvironmentPackageData>& catalog,
                                   const std::optional<std::string>& package_flag);

// The request of each route. `profile` is the catalog key, sent as the resource profile; a key
// this program cannot send is refused with `subject` naming the creation.
Result<api::CreateHostingEnvironmentRequest> build_environment_create_request(
    std::string_view name, std::string_view slug, std::string_view profile, std::string_view mode,
    const std::optional<ResourceSlice>& slice, const FailureMessage& subject);
Result<api::StorePlatformHostingEnvironmentRequest> build_platform_environment_create_request(
    std::string_view name, std::string_view slug, std::string_view profile, std::string_view mode,
    const std::optional<ResourceSlice>& slice, const FailureMessage& subject);

}  // namespace harbrix
