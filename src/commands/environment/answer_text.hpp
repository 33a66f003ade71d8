#pragma once
// Text pieces of environment answers that walk a list lazily: the runtime version choices of
// every application type, and the two selections of declared secrets a configuration preview
// names.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/applications/runtime_versions.hpp"
#include "model/hosting/configuration.hpp"
#include "output/text.hpp"

namespace harbrix {

// Where the walk over the runtime types stands; starts at the first type's header.
struct RuntimeVersionChoiceCursor {
    std::size_t type = 0;
    std::size_t version = 0;
    bool header_given = false;
};

// "  {type}  default {default}", then "    {value}  {label}  {offered or why not}" per version;
// nothing after the last version of the last type.
std::optional<Text> next_runtime_version_choice_lines(
    std::span<const api::HostingRuntimeVersionsData> types, RuntimeVersionChoiceCursor& cursor);

// The next secret, from `position` on, that is not set and will not be generated on apply.
std::optional<std::string_view> next_unset_secret_name(
    std::span<const api::HostingConfigurationSecretStatusData> secrets, std::size_t& position);
// The next secret, from `position` on, that is not set and will be generated on apply.
std::optional<std::string_view> next_generated_secret_name(
    std::span<const api::HostingConfigurationSecretStatusData> secrets, std::size_t& position);

}  // namespace harbrix
