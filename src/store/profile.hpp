#pragma once
// Where a profile's stored credential lives: the configuration folder, the profile name and
// the paths derived from it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "platform/atomic_file.hpp"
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

// The credential path with its extension (what follows the last dot of its file name, when
// there is one) replaced by `extension`.
std::string path_with_extension(std::string_view credential_path, std::string_view extension);

// The lock file beside the credential file.
std::string lock_path_for(std::string_view credential_path);

// Double quotes around the text, with quotes, backslashes and control characters escaped.
std::string quoted_for_message(std::string_view text);

// Takes the profile's exclusive lock (creating the private folder and the empty lock file
// when missing), waiting up to the deadline for another holder.
Result<platform::FileLock> acquire_profile_lock(const std::string& credential_path,
                                                platform::Context& context);

// What acquire_profile_lock() does up to the lock itself (the folder made, the lock file opened),
// with its failures, and no lock taken: for a command that must know, before a request it cannot
// take back, that it will be able to take the lock for its write. The lock file stays open for
// await_profile_lock(), so that nothing is opened for the lock after the request.
Result<platform::Fd> open_profile_lock_file(const std::string& credential_path);

// As acquire_profile_lock(), on the lock file open_profile_lock_file() opened, for a command whose
// request has gone out and given what must not be lost (a spent code, an open session): the lock
// is waited for as long as another command holds it, with `held` called each time it is found
// held. An interrupt still ends the wait.
Result<platform::FileLock> await_profile_lock(platform::Fd lock_file, platform::Context& context,
                                              std::function<void()> held);

// "{kind} {path} — {Action} failed: {detail}"
CommandFailure private_path_failure(std::string_view kind, std::string_view path,
                                    std::string_view action, std::string_view detail);

// Why a new private file could not be made, for a sentence that names it itself: the system's
// words, after the step that failed where that was giving the file its private mode.
std::string creation_reason(const platform::SaveFailure& failure);

// The folder exists (created private when missing) and is private.
Status ensure_private_directory(const std::string& folder);

// A new file at `path` that only this user may open (0600), for commit_new(): an existing path
// is refused. A failure to make it reads "credential {shown} — CreateEmptyFile failed: {why}",
// the system's reason.
Result<platform::AtomicFile> create_private_secret_file(const std::string& path, std::string_view shown);

// Saves `bytes` whole into a new file of create_private_secret_file(), flushed; nothing is left
// at the path on a failure. A failed write reads "credential {shown} could not be written: {why}".
Status write_private_file(const std::string& path, std::string_view shown, std::string_view bytes);
// The folder (when there is one) and an existing file are private; a missing file passes.
Status validate_credential_location(const std::string& path);

}  // namespace harbrix
