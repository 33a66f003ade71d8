#include "store/credentials.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "json/read_record.hpp"
#include "output/json.hpp"
#include "platform/clock.hpp"
#include "platform/private_files.hpp"
#include "store/profile.hpp"

namespace harbrix {
namespace {

std::string parent_folder(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string temporary_path_for(const std::string& path, platform::Context& context) {
    auto since_epoch = context.clock.system_now().time_since_epoch();
    auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
    std::string stem = lock_path_for(path);
    stem.resize(stem.size() - std::string_view(".lock").size());
    return fmt::format("{}.tmp.{}.{}", stem, ::getpid(), nanos < 0 ? 0 : nanos);
}

}  // namespace

std::string serialize_credentials(const Credentials& credentials) {
    Json document = Json::object();
    document["apiUrl"] = credentials.apiUrl;
    document["clientId"] = credentials.clientId;
    document["refreshToken"] = credentials.refreshToken;
    document["accessToken"] = credentials.accessToken;
    document["expiresAt"] = credentials.expiresAt;
    if (credentials.company) document["company"] = *credentials.company;
    return document.dump(2, ' ', false, Json::error_handler_t::replace);
}

Result<std::optional<Credentials>> read_credential_file(const std::string& path) {
    HARBRIX_CHECK(validate_credential_location(path));
    auto opened = platform::open_private_file(path);
    if (auto* problem = std::get_if<std::string>(&opened)) {
        return make_unusable_failure(fmt::format("credential at {} could not be read: {}", path, *problem));
    }
    const auto& fd = std::get<platform::Fd>(opened);
    if (!fd.valid()) return std::optional<Credentials>();
    std::string error;
    auto bytes = platform::read_up_to(fd.get(), kCredentialFileLimit + 1, &error);
    if (!bytes) {
        return make_unusable_failure(fmt::format("credential at {} could not be read: {}", path, error));
    }
    if (bytes->size() > kCredentialFileLimit) {
        return make_unusable_failure(fmt::format(
            "credential at {} is larger than {} bytes, so it was not written by this CLI", path,
            kCredentialFileLimit));
    }
    auto credentials = json::parse_json_body<Credentials>(*bytes);
    if (!credentials) {
        return make_unusable_failure(fmt::format("credential at {} is not a credential this CLI wrote: {}",
                                                 path, credentials.failure().message));
    }
    return std::optional<Credentials>(std::move(*credentials));
}

Status write_credential_file(const std::string& path, const Credentials& credentials,
                             platform::Context& context) {
    std::string folder = parent_folder(path);
    if (folder.empty()) return make_unusable_failure("credential path has no parent directory");
    HARBRIX_CHECK(ensure_private_directory(folder));
    HARBRIX_CHECK(validate_credential_location(path));
    std::string document = serialize_credentials(credentials);
    if (document.size() > kCredentialFileLimit) {
        return make_unusable_failure(fmt::format(
            "credential exceeds {} bytes; the existing profile was not changed", kCredentialFileLimit));
    }
    std::string temporary = temporary_path_for(path, context);
    auto created = platform::create_private_file(temporary);
    if (auto* problem = std::get_if<std::string>(&created)) {
        return make_unusable_failure(fmt::format("credential {} could not be written: {}", temporary, *problem));
    }
    platform::Fd fd = std::move(std::get<platform::Fd>(created));
    // The temporary file holds a refresh token: it goes whatever happens next.
    auto discard = [&](CommandFailure failure) {
        fd.reset();
        ::unlink(temporary.c_str());
        return failure;
    };
    if (auto problem = platform::write_all(fd.get(), document)) {
        return discard(make_unusable_failure(
            fmt::format("credential {} could not be written: {}", temporary, *problem)));
    }
    if (::fsync(fd.get()) != 0 || ::close(fd.release()) != 0) {
        return discard(make_unusable_failure(fmt::format("credential {} could not be written: {}",
                                                         temporary, platform::system_error_text(errno))));
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        return discard(make_unusable_failure(fmt::format("credential could not be moved into place at {}: {}",
                                                         path, platform::system_error_text(errno))));
    }
    return ok_status();
}

Status remove_credential_file(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return make_unusable_failure(
            fmt::format("credential could not be removed: {}", platform::system_error_text(errno)));
    }
    return ok_status();
}

Result<std::optional<Credentials>> load_profile_credentials(std::string_view profile,
                                                            const platform::Environment& env) {
    HARBRIX_TRY(std::string path, resolve_credentials_path(profile, env));
    return read_credential_file(path);
}

}  // namespace harbrix
