#pragma once
// Where a profile's stored credential lives: the configuration folder, the profile name and
// the paths derived from it.

#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "platform/file_lock.hpp"
#include "platform/io.hpp"

namespace harbrix {

inline constexpr std::string_view kDefaultProfile = "default";

// The name itself when valid, or "default" when none is given.
Result<std::string> resolve_profile_name(const std::optional<std::string>& given);
Status validate_profile_name(std::string_view name);

// HARBRIX_CONFIG_HOME itself, else $XDG_CONFIG_HOME/harbrix, else $HOME/.config/harbrix (a
// variable set to an empty text counts as not set).
Result<std::string> config_directory(const platform::Environment& env);

// "<config folder>/<profile>.json"; the folder is not created.
Result<std::string> resolve_credentials_path(std::string_view profile, const platform::Environment& env);

// The lock file beside the credential file.
std::string lock_path_for(std::string_view credential_path);

// Double quotes around the text, with quotes, backslashes and control characters escaped.
std::string quoted_for_message(std::string_view text);

// Takes the profile's exclusive lock (creating the private folder and the empty lock file
// when missing), waiting up to the deadline for another holder.
Result<platform::FileLock> acquire_profile_lock(const std::string& credential_path,
                                                platform::Context& context);

// "{kind} {path} — {Action} failed: {detail}"
CommandFailure private_path_failure(std::string_view kind, std::string_view path,
                                    std::string_view action, std::string_view detail);

// The folder exists (created private when missing) and is private.
Status ensure_private_directory(const std::string& folder);
// The folder (when there is one) and an existing file are private; a missing file passes.
Status validate_credential_location(const std::string& path);

}  // namespace harbrix
