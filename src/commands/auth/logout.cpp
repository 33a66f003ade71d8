// `auth logout`: signs one profile out of this machine. It needs no usable token (an expired
// or refused one is the usual reason to sign out), so it works from the stored credential
// alone; it acts without --confirm, and --dry-run only describes what it would do.

#include <fmt/format.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "api/client/call_error.hpp"
#include "api/client/frame.hpp"
#include "api/operations/auth.hpp"
#include "api/render_error.hpp"
#include "cli/tree/auth.hpp"
#include "commands/auth/auth.hpp"
#include "output/answer.hpp"
#include "store/credentials.hpp"
#include "store/profile.hpp"

namespace harbrix {
namespace auth_logout {
namespace {

struct LogoutOutcome {
    std::string profile;
    std::string file;
    bool had_session = false;
    bool revoked_remotely = false;
    std::optional<std::string> remote_error;
    // A copy of the credential stays beside it (a live run's, or one whose maker's state the
    // file system cannot tell): what it holds was not revoked.
    bool copy_left = false;
};

Json logout_json(const LogoutOutcome& outcome) {
    Json value = Json::object();
    value["profile"] = outcome.profile;
    value["file"] = outcome.file;
    value["hadSession"] = outcome.had_session;
    value["revokedRemotely"] = outcome.revoked_remotely;
    value["remoteError"] = outcome.remote_error ? Json(*outcome.remote_error) : Json(nullptr);
    return value;
}

Text logout_text(const LogoutOutcome& outcome) {
    if (!outcome.had_session)
        return text::format("No session for profile {}; nothing to remove.", outcome.profile);
    Text explanation;
    if (outcome.remote_error) {
        explanation = text::format("  The API did not revoke it: {}", *outcome.remote_error);
    } else if (outcome.revoked_remotely && outcome.copy_left) {
        // A copy left holds a token nothing revoked: that no token can be used is not so.
        return text::format("Removed the session for profile {} from {}.", outcome.profile,
                            outcome.file);
    } else if (outcome.revoked_remotely) {
        explanation = "  The API revoked it, so the refresh token cannot be used anywhere.";
    } else {
        explanation = "  The API was not asked (--local); the token expires on its own.";
    }
    return text::format("Removed the session for profile {} from {}.\n{}", outcome.profile,
                        outcome.file, explanation);
}

Status print_dry_run(platform::Context& context, const GlobalOptions& globals, const LogoutOutcome& base,
                     bool local) {
    const bool would_revoke = base.had_session && !local;
    Json value = logout_json(base);
    value["wouldRevoke"] = would_revoke;
    value["wouldDelete"] = base.had_session;
    Text text = text::format(
        "Would {} and {}.\nNothing was sent or deleted (--dry-run).",
        would_revoke ? Text("revoke the stored session") : Text("skip the API revocation"),
        base.had_session ? Text("delete the stored credential")
                         : Text("delete nothing, because no credential is stored"));
    return print_answer(context, output_mode(globals.json), value, std::move(text));
}

// What became of one revocation: the failure, if any, and whether the token can be used no more
// (revoked, or refused by the API as a token it does not know or no longer takes).
struct Revocation {
    std::optional<std::string> failure;
    bool gone = false;
};

// The revocation goes to the API the credential was issued by, with its own token, whatever
// --api-url says. Any failure on the way is the answer's remoteError, never the command's:
// the local sign-out goes ahead. A plain-http address off this machine is refused before the
// token leaves, and that refusal is reported the same way.
Revocation revoke(const Credentials& credentials) {
    const ApiAccess access{credentials.apiUrl, credentials.accessToken, std::nullopt};
    auto client = build_api_client(access);
    if (!client) return {client.failure().display(), false};
    auto revoked = client::call<operations::AuthLogout>(*client, {});
    if (revoked) return {std::nullopt, true};
    const Answered* answer = revoked.error().answered();
    return {render_api_error(revoked.error(), "the session").display(),
            answer != nullptr && answer->status == 401};
}

// A session that cannot be renewed holds no refresh token: its access token tells it apart.
const std::string& token_of(const Credentials& one) {
    return one.refreshToken.empty() ? one.accessToken : one.refreshToken;
}

// The copies dead runs left of the credential (a renewal killed before its move holds the
// rotated refresh token, the only one that still works): each token other than the stored one
// is revoked once, and a copy goes only once its token can be used no more, so that an end in
// the middle (Ctrl-C during a revocation) leaves the rest where the next sign-out finds them.
// One holding the stored token goes with the stored credential, and one cut short holds no
// token to revoke. `failed` keeps the first failure.
CredentialCopies settle_copies(const std::string& path, const Credentials& stored, bool local,
                               std::optional<std::string>& failed) {
    std::set<std::string> tried{token_of(stored)};
    std::set<std::string> gone{token_of(stored)};
    return settle_credential_copies(path, [&](const CredentialCopy& copy) {
        if (local || !copy.held) return true;
        const std::string& token = token_of(*copy.held);
        if (!tried.insert(token).second) return gone.contains(token);
        Revocation revoked = revoke(*copy.held);
        if (!failed) failed = std::move(revoked.failure);
        if (revoked.gone) gone.insert(token);
        return revoked.gone;
    });
}

}  // namespace
}  // namespace auth_logout

Status run_auth_logout(platform::Context& context, const GlobalOptions& globals, const cli::auth::Logout& args) {
    using namespace auth_logout;
    HARBRIX_TRY(std::string profile, resolve_profile_name(globals.profile));
    HARBRIX_TRY(std::string path, resolve_credentials_path(profile, context.env));
    HARBRIX_TRY(std::optional<Credentials> first, read_credential_file(path));
    LogoutOutcome outcome{profile, path, first.has_value(), false, std::nullopt};
    if (globals.dry_run) return print_dry_run(context, globals, outcome, args.local);

    HARBRIX_TRY(platform::FileLock lock, acquire_profile_lock(path, context));
    // Under the lock the file is read again: another command may have replaced or removed it.
    HARBRIX_TRY(std::optional<Credentials> stored, read_credential_file(path));
    outcome.had_session = stored.has_value();
    if (stored) {
        // A removal sure to be refused is found before the revocation, which would otherwise
        // leave the profile holding a token the API no longer takes.
        HARBRIX_CHECK(check_credential_removable(path));
        if (!args.local) outcome.remote_error = revoke(*stored).failure;
        // The copies dead runs left beside it go with it, each once its token is revoked:
        // signed out, the profile keeps no token the API still takes.
        const CredentialCopies copies =
            settle_copies(path, *stored, args.local, outcome.remote_error);
        outcome.revoked_remotely = !args.local && !outcome.remote_error;
        outcome.copy_left = copies.left;
        HARBRIX_CHECK(remove_credential_file(path));
        HARBRIX_CHECK(copies.removed);
    }
    // Signed out whatever the API said: a lost answer says so.
    const CarriedOut done = outcome.had_session ? CarriedOut::SessionSignedOut : CarriedOut::Nothing;
    return print_answer(context, output_mode(globals.json), logout_json(outcome),
                        logout_text(outcome), done);
}

}  // namespace harbrix
