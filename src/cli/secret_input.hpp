#pragma once
// The pieces that every secret and token reader shares.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cli/groups.hpp"
#include "core/failure.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {

// The text without one trailing line break: a final "\n", and then one "\r" before it.
std::string_view trim_secret_line_end(std::string_view text);

// "Could not read the {name} file [{path}]."
CommandFailure make_unreadable_secret_file_failure(std::string_view name,
                                                   const std::filesystem::path& path);

inline constexpr std::uint64_t kClientSecretMaximum = 8192;

// The machine identity's client secret, from --client-secret-file or --client-secret-stdin.
Result<std::string> read_client_secret(platform::Context& context,
                                       const ClientIdentityFlags& flags);

// A token from the global --token-file or --token-stdin.
Result<std::string> read_token_input(platform::Context& context, const GlobalOptions& cli);

}  // namespace harbrix::cli
