#include "store/access.hpp"

#include <fmt/format.h>

#include "api/raw.hpp"
#include "api/request_note.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "http/url.hpp"
#include "platform/clock.hpp"
#include "platform/file_steps.hpp"
#include "platform/files.hpp"
#include "output/text.hpp"
#include "platform/private_files.hpp"
#include "store/credentials.hpp"
#include "store/prepared_credential.hpp"
#include "store/profile.hpp"
#include "store/tokens.hpp"

namespace harbrix {
namespace store_access {
namespace {

CommandFailure no_token(std::string_view profile) {
    return make_unusable_failure(failure_format(
        "no token: pass --token, --token-file or --token-stdin, or sign in with `harbrix login "
        "--profile {}`",
        profile));
}

std::string path_text(const std::filesystem::path& path) { return path.string(); }

Result<std::string> read_token_file(const std::filesystem::path& path) {
    auto read = platform::read_regular_file(path, kTokenInputLimit, platform::Links::Follow);
    std::string reason;
    switch (read.status) {
        case platform::FileReadStatus::Read:
            if (!utf8::is_valid(read.bytes)) reason = "it is not UTF-8 text";
            break;
        case platform::FileReadStatus::TooLarge:
            reason = fmt::format("it is larger than {} bytes", kTokenInputLimit);
            break;
        case platform::FileReadStatus::NotRegular:
            reason = "it is not a regular file";
            break;
        case platform::FileReadStatus::OpenFailed:
        case platform::FileReadStatus::ReadFailed:
            reason = platform::system_error_text(read.error);
            break;
    }
    if (!reason.empty()) {
        return make_unusable_failure(failure_format("token file {} could not be read: {}", path_text(path), reason));
    }
    std::string_view token = trim_ascii_whitespace(read.bytes);
    if (token.empty()) return make_unusable_failure(failure_format("token file {} is empty", path_text(path)));
    return std::string(token);
}

Result<std::string> read_token_stdin(platform::Context& context) {
    int error = 0;
    std::optional<std::string> read = platform::read_stream_up_to(context.in, kTokenInputLimit + 1, &error);
    if (!read) {
        return make_unusable_failure(
            failure_format("the token could not be read from stdin: {}", platform::system_error_text(error)));
    }
    const std::string& bytes = *read;
    if (bytes.size() > kTokenInputLimit) {
        return make_unusable_failure(failure_format(
            "the token could not be read from stdin: it is larger than {} bytes", kTokenInputLimit));
    }
    if (!utf8::is_valid(bytes)) {
        return make_unusable_failure("the token could not be read from stdin: it is not UTF-8 text");
    }
    std::string_view token = trim_ascii_whitespace(bytes);
    if (token.empty()) return make_unusable_failure("stdin carried no token");
    return std::string(token);
}

Result<std::string> profile_of(const GlobalOptions& cli) { return resolve_profile_name(cli.profile); }

// What an end says of a renewal whose answer is not kept: its refresh token is spent, so the
// profile can no longer renew itself.
Text refresh_token_spent_text(std::string_view profile) {
    return text::format(
        "The refresh token of profile {} was spent by this renewal; sign in again with `harbrix "
        "login --profile {}`.",
        profile, profile);
}

// The same while the renewal is out, its answer not yet in.
Text refresh_token_maybe_spent_text(std::string_view profile) {
    return text::format(
        "The refresh token of profile {} may have been spent; sign in again with `harbrix login "
        "--profile {}`.",
        profile, profile);
}

// One exchange at the token endpoint `token_url` for the stored refresh token, through `note`,
// which says what it may have spent while it is out, and from its answer on what it spent: the
// stored refresh token, for good, where the endpoint granted the exchange with an answer that
// could not be read, or with a new refresh token in the old one's place.
Result<Credentials> renew(platform::Context& context, std::string_view profile, const Credentials& stored,
                          const std::string& token_url, RequestNote& note) {
    RequestEnding ending = RequestEnding::NotSent;
    auto answer = note.send(
        refresh_token_maybe_spent_text(profile),
        [&] {
            return request_tokens(token_url,
                                  {{"grant_type", "refresh_token"},
                                   {"client_id", stored.clientId},
                                   {"refresh_token", stored.refreshToken}},
                                  make_unusable_failure(failure_format(
                                      "profile {} could not be renewed (invalid_grant); sign in "
                                      "again with `harbrix login --profile {}`",
                                      profile, profile)),
                                  &ending);
        },
        [&](const auto&) { return ending; },
        [&](const Result<Tokens>& tokens) {
            const bool kept_its_refresh_token =
                tokens && !(tokens->refresh_token && *tokens->refresh_token != stored.refreshToken);
            return kept_its_refresh_token ? std::nullopt
                                          : std::optional(refresh_token_spent_text(profile));
        });
    HARBRIX_TRY(Tokens tokens, std::move(answer));
    HARBRIX_TRY(Credentials renewed,
                credentials_from_token_answer(stored.apiUrl, stored.clientId, tokens,
                                              stored.refreshToken, credential_seconds_now(context)));
    renewed.company = stored.company;
    note.parsed();
    return renewed;
}

}  // namespace
}  // namespace store_access

Result<std::optional<std::string>> read_bearer_token_flags(platform::Context& context, const GlobalOptions& cli) {
    using namespace store_access;
    if (cli.token && !cli.token->empty()) return std::optional<std::string>(*cli.token);
    if (cli.token_file) {
        HARBRIX_TRY(std::string token, read_token_file(*cli.token_file));
        return std::optional<std::string>(std::move(token));
    }
    if (cli.token_stdin) {
        HARBRIX_TRY(std::string token, read_token_stdin(context));
        return std::optional<std::string>(std::move(token));
    }
    return std::optional<std::string>();
}

Result<std::string> resolve_api_url(platform::Context& context, const GlobalOptions& cli) {
    using namespace store_access;
    if (cli.api_url && !cli.api_url->empty()) return *cli.api_url;
    HARBRIX_TRY(std::string profile, profile_of(cli));
    HARBRIX_TRY(std::optional<Credentials> stored, load_profile_credentials(profile, context.env));
    if (!stored) return make_unusable_failure("no API URL: pass --api-url or sign in with `harbrix login`");
    return stored->apiUrl;
}

Result<Credentials> require_profile_credentials(std::string_view profile, const platform::Environment& env) {
    HARBRIX_TRY(std::optional<Credentials> stored, load_profile_credentials(profile, env));
    if (!stored) return store_access::no_token(profile);
    return std::move(*stored);
}

bool same_api_target(std::string_view a, std::string_view b) {
    auto left = http::parse_url(a);
    auto right = http::parse_url(b);
    if (!left || !right) return false;
    auto path_of = [](std::string_view url) {
        // The path as written: after the authority, before any query or fragment.
        auto scheme_end = url.find("://");
        std::string_view rest = scheme_end == std::string_view::npos ? url : url.substr(scheme_end + 3);
        auto slash = rest.find('/');
        std::string_view path = slash == std::string_view::npos ? "" : rest.substr(slash);
        path = path.substr(0, path.find_first_of("?#"));
        while (!path.empty() && path.back() == '/') path.remove_suffix(1);
        return std::string(path);
    };
    return left->scheme == right->scheme && left->host == right->host && left->port == right->port &&
           path_of(a) == path_of(b);
}

Result<ApiAccess> access_from_profile_credentials(const GlobalOptions& cli, std::string_view profile,
                                                  const Credentials& credentials) {
    if (cli.api_url && !cli.api_url->empty() && !same_api_target(credentials.apiUrl, *cli.api_url)) {
        return make_unusable_failure(failure_format(
            "profile {} belongs to a different API target.\nRefusing to send it elsewhere.\nPass "
            "--token for this target, or run `harbrix login --profile {} --api-url <url>`.",
            quoted_for_message(profile), profile));
    }
    return ApiAccess{credentials.apiUrl, credentials.accessToken, credentials.company};
}

namespace store_access {
namespace {

// Where a command's access comes from: a token given on its command line, for the API URL it
// resolves, or else the profile it names with that profile's stored credentials.
struct AccessSource {
    std::optional<ApiAccess> given;
    std::string profile;
    // Nothing when the profile stores no credential.
    std::optional<Credentials> stored;
};

// A stored credential that reads as none, over which a dead run was writing the pair of its copy
// beside it when it was killed, before it cut off the old credential's tail: that pair, taken up
// under the profile's lock (take_up_copy_over_cut_credential()). Nothing where there is none.
std::optional<Credentials> taken_up_over_a_cut_credential(platform::Context& context,
                                                          std::string_view profile) {
    auto path = resolve_credentials_path(profile, context.env);
    if (!path || !credential_copies_left(*path)) return std::nullopt;
    auto lock = acquire_profile_lock(*path, context);
    if (!lock) return std::nullopt;
    return take_up_copy_over_cut_credential(*path);
}

// With `taking_up`, a command that takes up what dead runs left: a stored credential that cannot
// be read is taken up where a dead run cut it short (taken_up_over_a_cut_credential()).
Result<AccessSource> access_source(platform::Context& context, const GlobalOptions& cli,
                                   bool taking_up = false) {
    HARBRIX_TRY(std::optional<std::string> token, read_bearer_token_flags(context, cli));
    if (token) {
        HARBRIX_TRY(std::string base, resolve_api_url(context, cli));
        return AccessSource{ApiAccess{std::move(base), std::move(*token), std::nullopt}, {}, {}};
    }
    HARBRIX_TRY(std::string profile, profile_of(cli));
    auto stored = load_profile_credentials(profile, context.env);
    if (!stored && taking_up) {
        if (auto taken = taken_up_over_a_cut_credential(context, profile)) {
            return AccessSource{std::nullopt, std::move(profile), std::move(taken)};
        }
    }
    HARBRIX_TRY(std::optional<Credentials> read, std::move(stored));
    return AccessSource{std::nullopt, std::move(profile), std::move(read)};
}

}  // namespace
}  // namespace store_access

Result<ApiAccess> resolve_api_access(platform::Context& context, const GlobalOptions& cli) {
    using namespace store_access;
    if (cli.resolved_access) return *cli.resolved_access;
    HARBRIX_TRY(AccessSource source, access_source(context, cli));
    if (source.given) return std::move(*source.given);
    if (!source.stored) return no_token(source.profile);
    return access_from_profile_credentials(cli, source.profile, *source.stored);
}

Result<ApiAccess> resolve_dispatch_access(platform::Context& context, const GlobalOptions& cli) {
    using namespace store_access;
    HARBRIX_TRY(AccessSource source, access_source(context, cli, true));
    if (source.given) return std::move(*source.given);
    const std::string& profile = source.profile;
    if (source.stored) {
        HARBRIX_TRY(ApiAccess access,
                    access_from_profile_credentials(cli, profile, *source.stored));
        if (access_token_live(*source.stored, context)) return access;
    }

    HARBRIX_TRY(std::string path, resolve_credentials_path(profile, context.env));
    // With no credential stored, the lock is taken only where a dead run may have left one.
    if (!source.stored && !credential_copies_left(path)) return no_token(profile);
    HARBRIX_TRY(platform::FileLock lock, acquire_profile_lock(path, context));
    HARBRIX_TRY(std::optional<Credentials> current, read_credential_file(path));
    // A renewal killed in its move left the pair the API gave it beside the credential, whose
    // refresh token it spent, and a first sign-in killed before its move left the only one the
    // profile has: that pair is put in place as its move would have, and used.
    current = take_up_credential_copies(path, std::move(current));
    if (!current) {
        if (!source.stored) return no_token(profile);
        return make_unusable_failure(
            failure_format("profile {} was removed; sign in again", profile));
    }
    HARBRIX_TRY(ApiAccess current_access, access_from_profile_credentials(cli, profile, *current));
    // Another command renewed it while this one waited for the lock.
    if (access_token_live(*current, context)) return current_access;
    if (current->refreshToken.empty()) {
        return make_unusable_failure(
            failure_format("profile {} is a one-time session with no refresh token; start it again", profile));
    }
    // A renewal may rotate the refresh token, which the old one then no longer renews: the
    // file it goes to is made ready first, with room for any credential the answer may bring
    // where the disk has it, and at the least for one as large as the credential renewed.
    const auto stored_size = serialize_credentials(*current);
    HARBRIX_TRY(PreparedCredential prepared,
                PreparedCredential::prepare(path, stored_size ? stored_size->size() : 0));
    HARBRIX_TRY(std::string token_url, api_url_with_path(current->apiUrl, "/oauth/token"));
    if (!may_carry_credentials(token_url)) {
        return make_unusable_failure(failure_format(
            "refusing to send the refresh token over plain http to {}; use an https API URL",
            http::redact_url(token_url)));
    }
    // From the request on, an end says what the renewal may have spent, and from its answer on
    // the new pair is kept before a signal ends the process.
    auto renewed =
        through_request_note(context, cli.json, [&](RequestNote& note) -> Result<Credentials> {
            HARBRIX_TRY(Credentials credentials,
                        renew(context, profile, *current, token_url, note));
            HARBRIX_CHECK(prepared.write(credentials, context.err));
            note.kept();
            return credentials;
        });
    if (!renewed) return std::move(renewed).failure();
    return access_from_profile_credentials(cli, profile, *renewed);
}

Result<ApiClient> make_api_client(platform::Context& context, const GlobalOptions& cli) {
    HARBRIX_TRY(ApiAccess access, resolve_api_access(context, cli));
    return build_api_client(access);
}

}  // namespace harbrix
