/*
 * Turns a profile name and the environment into a credential path, and does the file work around
 * that path: private folder, new secret file, lock. Names are checked before they become part of a
 * path, and the lock's path is derived from the credential's, so both sit in one folder. The lock
 * is taken in two stages, opening and then locking, which a caller can run together or on either
 * side of a request. Nothing is kept between calls, and failures come back as a Result or Status
 * whose text names the thing that failed.
 */
#include "store/profile.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <utility>

#include "core/utf8.hpp"
#include "platform/clock.hpp"
#include "platform/file_steps.hpp"
#include "platform/folder_checks.hpp"
#include "platform/private_files.hpp"

namespace harbrix {
namespace store_profile {
namespace {

constexpr std::size_t kMaxProfileLength = 32;
constexpr std::string_view kReservedProfile = "credentials";

// Folds "not set" and "set to an empty text" into one answer, so that an empty variable falls
// through to the next choice in config_directory() instead of giving a path that starts at the
// root.
std::optional<std::string> non_empty(const platform::Environment& env, std::string_view name) {
    auto value = env.get(name);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

// Works on the text alone, without asking the file system: "/cfg/work.json" gives "/cfg",
// "/work.json" gives "/", and "work.json" gives an empty text. Callers must handle the empty
// answer themselves, and they do so differently: validate_credential_location() skips the folder
// check, ensure_lock_folder() refuses.
std::string parent_of(std::string_view path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return "";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

// A failure to write or place a file of create_private_secret_file(). A file that took the
// path while the bytes went in leaves the new file without its name: the creation is what
// failed.
CommandFailure private_file_write_failure(std::string_view shown, const platform::SaveFailure& failure) {
    if (failure.error == EEXIST) {
        // The same kind and action as create_private_secret_file() uses, so that a path found
        // taken at the start or at the end reads as one failure.
        return private_path_failure("credential", shown, "CreateEmptyFile", platform::system_error_text(EEXIST));
    }
    return make_unusable_failure(failure_format("credential {} could not be written: {}", shown, failure.reason()));
}

// The folder is not private: where its file system keeps no modes, so that no change of mode
// can ever make it so, the refusal says that, else the check's own words.
CommandFailure folder_not_private(const std::string& folder, const std::string& problem) {
    return private_path_failure("config directory", folder, "ValidateDirectory",
                                platform::keeps_no_private_access(folder).value_or(problem));
}

}  // namespace
}  // namespace store_profile

// The step is recognised by its wording, "made private" or a text starting with "given mode ". If
// the platform code words these steps otherwise, the branch is passed over and the plain reason is
// given. An error of 0 has no system words to show, so it takes the plain reason too.
std::string creation_reason(const platform::SaveFailure& failure) {
    // A refused change of mode says so before the system's words, which alone would not tell
    // what was refused.
    if (failure.error != 0 && (failure.tried == "made private" || failure.tried.starts_with("given mode "))) {
        return fmt::format("it could not be given mode 0600: {}{}",
                           platform::system_error_text(failure.error), failure.left);
    }
    return failure.reason();
}

std::string quoted_for_message(std::string_view text) {
    std::string result = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
            case '"': result += "\\\""; break;
            case '\\': result += "\\\\"; break;
            case '\n': result += "\\n"; break;
            case '\r': result += "\\r"; break;
            case '\t': result += "\\t"; break;
            case '\0': result += "\\0"; break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    result += fmt::format("\\u{{{:x}}}", byte);
                } else if (byte == 0xC2 && i + 1 < text.size() &&
                           static_cast<unsigned char>(text[i + 1]) < 0xA0) {
                    result += fmt::format("\\u{{{:x}}}", static_cast<unsigned char>(text[++i]));
                } else {
                    result.push_back(text[i]);
                }
        }
    }
    result += "\"";
    return result;
}

Status validate_profile_name(std::string_view name) {
    using namespace store_profile;
    // Tested first because "credentials" is 11 lowercase letters and would pass the rule below.
    if (name == kReservedProfile) {
        return make_unusable_failure(failure_format(
            "profile {} is reserved for the npm client's {}.json document in this directory; "
            "choose another name",
            quoted_for_message(name), name));
    }
    // The length is counted in code points, but the loop refuses every byte outside a-z, 0-9 and
    // the hyphen, so for a name that passes, characters and bytes are the same number. An empty
    // name must be refused here, since the loop has nothing to look at.
    bool valid = !name.empty() && utf8::count_code_points(name) <= kMaxProfileLength;
    for (char c : name) {
        valid = valid && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
    }
    if (!valid) {
        return make_unusable_failure(failure_format("profile must be 1-{} characters of a-z, 0-9 or -: got {}",
                                                 kMaxProfileLength, quoted_for_message(name)));
    }
    return ok_status();
}

Result<std::string> resolve_profile_name(const std::optional<std::string>& given) {
    // Only a missing name gives the default. A name given as an empty text goes on to the check
    // and is refused.
    if (!given) return std::string(kDefaultProfile);
    HARBRIX_CHECK(validate_profile_name(*given));
    return *given;
}

// The first variable with a value decides, and whether that folder exists is not looked at. With
// HARBRIX_CONFIG_HOME not set, XDG_CONFIG_HOME empty and HOME=/home/u, the answer is
// /home/u/.config/harbrix.
Result<std::string> config_directory(const platform::Environment& env) {
    using namespace store_profile;
    if (auto home = non_empty(env, "HARBRIX_CONFIG_HOME")) return *home;
    if (auto xdg = non_empty(env, "XDG_CONFIG_HOME")) return *xdg + "/harbrix";
    if (auto home = non_empty(env, "HOME")) return *home + "/.config/harbrix";
    return make_unusable_failure(
        "XDG_CONFIG_HOME and HOME are not set, so no config directory can be found");
}

Result<std::string> resolve_credentials_path(std::string_view profile,
                                             const platform::Environment& env) {
    // A name that passes holds no slash or dot, so the path built from it stays directly in the
    // folder, and the extension is the only dot in the file name.
    HARBRIX_CHECK(validate_profile_name(profile));
    HARBRIX_TRY(std::string folder, config_directory(env));
    return fmt::format("{}/{}.json", folder, profile);
}

std::string path_with_extension(std::string_view credential_path, std::string_view extension) {
    std::string_view stem = credential_path;
    auto dot = stem.find_last_of('.');
    auto slash = stem.find_last_of('/');
    // A dot before the last slash belongs to a folder. "/cfg/work.json" with "lock" gives
    // "/cfg/work.lock", while "/home/u/.config/work" keeps its whole text and gives
    // "/home/u/.config/work.lock".
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
        stem = stem.substr(0, dot);
    }
    return fmt::format("{}.{}", stem, extension);
}

std::string lock_path_for(std::string_view credential_path) { return path_with_extension(credential_path, "lock"); }

CommandFailure private_path_failure(std::string_view kind, std::string_view path,
                                    std::string_view action, std::string_view detail) {
    return make_unusable_failure(
        failure_format("{} {} \u2014 {} failed: {}", kind, path, action, detail));
}

Status ensure_private_directory(const std::string& folder) {
    if (auto problem = platform::ensure_directory(folder)) {
        return private_path_failure("config directory", folder, "EnsureDirectory", problem->reason());
    }
    // Checked even when the folder was just made, since a file system that keeps no modes can
    // leave a new folder open to others.
    if (auto problem = platform::validate_private_directory(folder)) {
        return store_profile::folder_not_private(folder, *problem);
    }
    return ok_status();
}

Result<platform::AtomicFile> create_private_secret_file(const std::string& path, std::string_view shown) {
    auto created = platform::AtomicFile::create_new(path, 0600);
    if (auto* problem = std::get_if<platform::SaveFailure>(&created)) {
        return private_path_failure("credential", shown, "CreateEmptyFile", creation_reason(*problem));
    }
    // std::get names the value inside a local variant, which would be copied without the move.
    return std::move(std::get<platform::AtomicFile>(created));
}

Status write_private_file(const std::string& path, std::string_view shown, std::string_view bytes) {
    using namespace store_profile;
    HARBRIX_TRY(platform::AtomicFile file, create_private_secret_file(path, shown));
    // Both failures go through one function, since a path taken meanwhile shows up only when
    // commit_new() gives the file its name.
    if (auto problem = file.write(bytes)) return private_file_write_failure(shown, *problem);
    if (auto problem = file.commit_new()) return private_file_write_failure(shown, *problem);
    return ok_status();
}

// Only checks, and makes nothing, unlike ensure_private_directory().
Status validate_credential_location(const std::string& path) {
    using namespace store_profile;
    std::string folder = parent_of(path);
    if (!folder.empty()) {
        if (auto problem = platform::validate_private_directory(folder)) return folder_not_private(folder, *problem);
    }
    if (auto problem = platform::validate_private_file(path)) {
        return private_path_failure("credential", path, "ValidateFile", *problem);
    }
    return ok_status();
}

namespace store_profile {
namespace {

// The folder the lock file goes in, made private when missing.
Status ensure_lock_folder(const std::string& credential_path) {
    std::string folder = parent_of(credential_path);
    if (folder.empty()) return make_unusable_failure("credential path has no parent");
    return ensure_private_directory(folder);
}

CommandFailure lock_not_opened(const std::string& detail) {
    return make_unusable_failure(failure_format("credential lock could not be opened: {}", detail));
}

}  // namespace
}  // namespace store_profile

Result<platform::Fd> open_profile_lock_file(const std::string& credential_path) {
    using namespace store_profile;
    // The folder must come first, as the lock file cannot be made in one that is missing.
    HARBRIX_CHECK(ensure_lock_folder(credential_path));
    auto opened = platform::open_lock_file(lock_path_for(credential_path));
    if (auto* error = std::get_if<platform::LockError>(&opened)) return lock_not_opened(error->detail);
    return std::move(std::get<platform::Fd>(opened));
}

namespace store_profile {
namespace {

// The profile's lock taken as `timing` says, on the context's clock, from the lock file open on
// `lock_file`.
Result<platform::FileLock> lock_profile(platform::Fd lock_file, platform::Context& context,
                                        platform::LockTiming timing) {
    // Sleeping and reading the time are set together, so that a deadline is measured on the same
    // clock that the waiting moves forward. Any functions the caller put in these two fields are
    // replaced.
    timing.sleep = [&](std::chrono::milliseconds step) { context.clock.sleep_for(step); };
    timing.now = [&] { return context.clock.steady_now(); };
    auto locked = platform::lock_open_file(std::move(lock_file), timing);
    if (auto* lock = std::get_if<platform::FileLock>(&locked)) return std::move(*lock);
    const auto& error = std::get<platform::LockError>(locked);
    switch (error.kind) {
        case platform::LockFailure::OpenFailed:
            // Worded as in open_profile_lock_file(), so that a failed opening reads the same from
            // either stage.
            return lock_not_opened(error.detail);
        case platform::LockFailure::TimedOut:
            return make_unusable_failure(
                "another command held this profile for too long; finish it and retry");
        case platform::LockFailure::LockFailed:
            // Leaves the switch for the return below, which also gives the function a result after
            // the switch.
            break;
    }
    return make_unusable_failure(failure_format("credential lock could not be acquired: {}", error.detail));
}

}  // namespace
}  // namespace store_profile

Result<platform::FileLock> acquire_profile_lock(const std::string& credential_path, platform::Context& context) {
    HARBRIX_TRY(platform::Fd lock_file, open_profile_lock_file(credential_path));
    return store_profile::lock_profile(std::move(lock_file), context, platform::LockTiming{});
}

Result<platform::FileLock> await_profile_lock(platform::Fd lock_file, platform::Context& context,
                                              std::function<void()> held) {
    platform::LockTiming timing;
    // No deadline means no limit on the wait, where acquire_profile_lock() keeps the default
    // timing and can end with the "held this profile for too long" failure.
    timing.deadline = std::nullopt;
    timing.held = std::move(held);
    return store_profile::lock_profile(std::move(lock_file), context, std::move(timing));
}

}  // namespace harbrix
