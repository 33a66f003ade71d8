#pragma once
// The latest published version of a package, and comparing version texts.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io.hpp"

namespace harbrix::update {

// The registry's root with every trailing "/" removed, then "/", the package with each "/"
// written "%2F", then "/latest".
std::string registry_latest_url(std::string_view registry_root, std::string_view package);

// The `version` the registry names as the package's latest, within 5 seconds. Nothing when it
// could not be asked or did not answer a JSON object with a string `version`: the version is
// then unknown, which is no failure of the command.
std::optional<std::string> fetch_latest_published_version(const platform::Context& context,
                                                          std::string_view package);

// The first three "."-separated pieces as unsigned 64-bit decimal numbers (an optional leading
// "+"); later pieces are not read. Nothing for fewer pieces or one that is not a number.
std::optional<std::array<std::uint64_t, 3>> parse_version_triple(std::string_view text);

// True only when both texts read as versions and `a` is greater at the first number in which
// they differ.
bool is_newer_version(std::string_view a, std::string_view b);

}  // namespace harbrix::update
