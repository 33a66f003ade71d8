#include "store/credentials.hpp"

#include <fmt/format.h>

#include "json/read_record.hpp"
#include "json/write_record.hpp"
#include "output/json.hpp"
#include "platform/atomic_file.hpp"
#include "platform/private_files.hpp"
#include "store/profile.hpp"

namespace harbrix {
namespace store_credentials {
namespace {

std::string parent_folder(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace
}  // namespace store_credentials

std::optional<std::string> serialize_credentials(const Credentials& credentials) {
    Json document = json::to_json_value(credentials);
    // A profile without a company stores no member for it rather than a null.
    if (!credentials.company) document.erase("company");
    return render_pretty_json(document);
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

Status write_credential_file(const std::string& path, const Credentials& credentials) {
    using namespace store_credentials;
    std::string folder = parent_folder(path);
    if (folder.empty()) return make_unusable_failure("credential path has no parent directory");
    HARBRIX_CHECK(ensure_private_directory(folder));
    HARBRIX_CHECK(validate_credential_location(path));
    auto document = serialize_credentials(credentials);
    if (!document) return make_unusable_failure("credential could not be written: it cannot be written as JSON");
    if (document->size() > kCredentialFileLimit) {
        return make_unusable_failure(fmt::format(
            "credential exceeds {} bytes; the existing profile was not changed", kCredentialFileLimit));
    }
    // The temporary file holds a refresh token: it is private from the start and goes
    // whatever happens before the move.
    if (auto problem = platform::save_file_atomically(path, *document, 0600, platform::Existing::Replace)) {
        return make_unusable_failure(fmt::format("credential could not be written: {}", *problem));
    }
    return ok_status();
}

Status remove_credential_file(const std::string& path) {
    if (auto problem = platform::remove_file(path)) {
        return make_unusable_failure(fmt::format("credential could not be removed: {}", *problem));
    }
    return ok_status();
}

Result<std::optional<Credentials>> load_profile_credentials(std::string_view profile,
                                                            const platform::Environment& env) {
    HARBRIX_TRY(std::string path, resolve_credentials_path(profile, env));
    return read_credential_file(path);
}

}  // namespace harbrix
