// `auth impersonate`: an operator acting as another user. `start` opens a session and keeps its
// token only as the credential of a profile of its own, so later commands given that profile
// act as the user while the operator's own profile stays as it was; `stop` ends the session the
// profile in use holds and removes that profile once it is plainly the impersonation's.

#include <fmt/format.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/auth.hpp"
#include "api/render_error.hpp"
#include "api/request_note.hpp"
#include "cli/tree/auth.hpp"
#include "clock/timestamp.hpp"
#include "commands/auth/auth.hpp"
#include "commands/auth/common.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/failure_text.hpp"
#include "paging/page_walk.hpp"
#include "platform/interrupt_hold.hpp"
#include "store/access.hpp"
#include "store/credentials.hpp"
#include "store/profile.hpp"
#include "store/profile_credential.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace auth_impersonate {
namespace {

constexpr char kSessionWhat[] = "the impersonation session";
constexpr std::int64_t kDefaultMinutes = 60;
// About 270 years either way: any instant this reaches is one the clock and the timestamp
// writer can hold, so the stored expiry is never a wrapped-around one.
constexpr std::int64_t kLifetimeBound = std::int64_t{1} << 33;

struct ImpersonationOutcome {
    std::optional<api::ImpersonationSessionData> session;
    std::optional<Json> sessions;
    std::optional<std::string> stored_as;
    std::optional<std::string> expires_at;
    std::optional<std::string> removed_profile;
    std::string action;
};

// The profile option of a command given to run next, naming the profile the start was run with.
Text profile_option_of(const std::optional<std::string>& profile) {
    return profile ? text::format(" --profile {}", *profile) : Text();
}

// What a start leaves when it ends once the session is open but before its token is stored:
// the session stays open at the API, so the ending names it with the command, as it runs,
// that ends it (from the profile the start was run with).
Text left_open_text(const api::ImpersonationSessionData& session, const std::optional<std::string>& profile) {
    return text::format(
        "Impersonation session {} is open and its token was not stored; end it with harbrix auth impersonate end "
        "{}{} --confirm.",
        session.uuid, session.uuid, profile_option_of(profile));
}

// What a start leaves when the API opened the session with an answer that cannot be read: the
// session is open and nothing names it, so the ending points at the list of sessions.
Text opened_unnamed_text(const std::optional<std::string>& profile) {
    return text::format(
        "An impersonation session was opened and its token was not stored; `harbrix auth "
        "impersonate list{}` shows it.",
        profile_option_of(profile));
}

// What an end says while the start is out, its answer not yet in: the API may have opened a
// session that nothing names yet, which the list of sessions (from the profile the start was
// run with) shows.
Text maybe_open_text(const std::optional<std::string>& profile) {
    return text::format(
        "An impersonation session may have been opened; `harbrix auth impersonate list{}` shows "
        "it.",
        profile_option_of(profile));
}


// What a stop leaves when it ends once the API has ended the session but before the profile
// holding its token is removed: the session is over, and the dead token stays in the profile
// until the command given, which asks nothing of the API, removes it.
Text stop_ended_text(const std::optional<api::ImpersonationSessionData>& session,
                     const std::optional<std::string>& left_in) {
    Text text = session ? text::format("Impersonation session {} was ended", session->uuid)
                        : Text("The impersonation was ended");
    if (!left_in) return text + ".";
    return text + text::format(
                      "; its token stays in profile {}: remove it with harbrix auth logout --profile {} --local.",
                      *left_in, *left_in);
}

// The same while the stop is out, its answer not yet in.
Text stop_maybe_ended_text(const std::optional<std::string>& left_in) {
    const Text text = "The impersonation may have been ended";
    if (!left_in) return text + ".";
    return text + text::format(
                      "; its token stays in profile {}: remove it with harbrix auth logout "
                      "--profile {} --local.",
                      *left_in, *left_in);
}

Json optional_text(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

Json outcome_json(const ImpersonationOutcome& outcome) {
    Json value = Json::object();
    value["session"] = outcome.session ? json::to_json_value(*outcome.session) : Json(nullptr);
    value["sessions"] = outcome.sessions ? *outcome.sessions : Json(nullptr);
    value["storedAs"] = optional_text(outcome.stored_as);
    value["expiresAt"] = optional_text(outcome.expires_at);
    value["removedProfile"] = optional_text(outcome.removed_profile);
    value["action"] = outcome.action;
    return value;
}

// The printed outcome of the three writes; the token is in neither form.
Status print_impersonation_write_outcome(platform::Context& context, const GlobalOptions& globals,
                                         const WriteOutcome<ImpersonationOutcome>& outcome,
                                         Text (*render)(const ImpersonationOutcome&)) {
    return print_write_outcome(context, output_mode(globals.json), outcome, outcome_json, render);
}

Text started_text(const ImpersonationOutcome& outcome) {
    const std::string& profile = *outcome.stored_as;
    return text::format(
        "Impersonating {} in {}.\n  Stored as profile \"{}\" until {}.\n"
        "  Act as them with --profile {} (or HARBRIX_PROFILE={}).\n  The session you started it "
        "from is unchanged.",
        outcome.session->target.email, outcome.session->companySlug, profile, *outcome.expires_at,
        profile, profile);
}

Text stopped_text(const ImpersonationOutcome& outcome) {
    Text text = "Impersonation ended.";
    if (outcome.removed_profile) {
        text += text::format("\n  Removed the local profile \"{}\".", *outcome.removed_profile);
    }
    return text;
}

Text ended_text(const ImpersonationOutcome& outcome) {
    const auto& session = *outcome.session;
    return text::format(
        "  {}  {} -> {}  {}  {}  {}", session.uuid, session.operator_.email, session.target.email,
        session.companySlug,
        session.active ? text::format("{}s left", session.remainingSeconds) : Text("ended"),
        session.reason);
}

Text status_text(const std::optional<api::ImpersonationSessionData>& session) {
    if (!session) return "Not impersonating.";
    return text::format(
        "Impersonating in {}\n  operator  {} <{}>\n  reason    {}\n  started   {}\n  expires   "
        "{}\n  remaining {}s",
        session->companySlug, session->operator_.name, session->operator_.email, session->reason,
        session->startedAt, session->expiresAt, session->remainingSeconds);
}

Text list_text(const std::vector<api::ImpersonationSessionData>& rows,
               const api::PageMetaData& meta) {
    if (rows.empty()) return "No impersonation sessions.";
    Text text = text::format("Sessions ({}):", meta.total);
    for (const auto& row : rows) {
        text += text::format("\n  {}  {}  {}", row.companySlug, row.active ? "active" : "ended",
                             row.expiresAt);
    }
    return text;
}

// The expiry `lifetime` seconds after `answered` (when the API gave the token), at offset zero,
// to the clock's precision.
OffsetDateTime instant_after(std::chrono::system_clock::time_point answered, std::int64_t lifetime) {
    using namespace std::chrono;
    const auto at = time_point_cast<nanoseconds>(answered) + seconds(lifetime);
    const auto day = floor<days>(at);
    return OffsetDateTime{year_month_day(day), at - day, minutes(0)};
}

std::uint64_t stored_expiry(std::chrono::system_clock::time_point answered, std::int64_t lifetime) {
    using namespace std::chrono;
    const auto at = floor<seconds>(answered) + seconds(lifetime);
    const auto unix_seconds = at.time_since_epoch().count();
    return unix_seconds > 0 ? static_cast<std::uint64_t>(unix_seconds) : 0;
}

// Only the file that is plainly this impersonation's goes: no refresh token, and the very token
// and API this command uses. A signed-in profile, or one whose token came from elsewhere, stays.
bool plainly_this_impersonation(const Credentials& stored, const ApiAccess& access) {
    return stored.refreshToken.empty() && stored.accessToken == access.token && stored.apiUrl == access.base_url;
}

// True when a failed call was answered with exactly this status.
template <typename Error>
bool answered_with(const Error& error, std::uint16_t status) {
    const Answered* answer = error.answered();
    return answer != nullptr && answer->status == status;
}

}  // namespace
}  // namespace auth_impersonate

Status run_auth_impersonate_start(platform::Context& context, const GlobalOptions& globals,
                                  const cli::auth::impersonate::Start& args) {
    using namespace auth_impersonate;
    HARBRIX_TRY(ApiAccess access, resolve_api_access(context, globals));
    HARBRIX_TRY(ApiClient client, build_api_client(access));
    const std::string target = utf8::trimmed(args.target);
    const std::string reason = utf8::trimmed(args.reason);
    const std::string store_as = utf8::trimmed(args.store_as);
    const std::string company = globals.company ? utf8::trimmed(*globals.company) : std::string();
    if (target.empty() || company.empty() || reason.empty()) {
        return make_unusable_failure("start needs --target, --company and --reason.");
    }
    if (store_as.empty()) return make_unusable_failure("start needs --store-as <profile>.");
    HARBRIX_CHECK(validate_profile_name(store_as));
    const std::int64_t minutes = args.minutes.value_or(kDefaultMinutes);
    HARBRIX_TRY(std::string profile, resolve_profile_name(globals.profile));
    if (store_as == profile) {
        return make_unusable_failure(failure_format(
            "Refusing to store an impersonation token over the session in use (\"{}\"). Name another profile.",
            profile));
    }
    std::string uuid_fault;
    auto target_uuid = json::Uuid::parse(target, &uuid_fault);
    if (!target_uuid) return make_unusable_failure(failure_format("--target must be a user uuid: {}", uuid_fault));
    const api::StartImpersonationRequest body{company, minutes, reason, *target_uuid};

    Text description = text::format(
        "Impersonate {} in {}: {}\n  The token is stored as profile \"{}\" for {} minutes. Session \"{}\" is not "
        "changed.",
        target, company, reason, store_as, minutes, profile);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<ImpersonationOutcome> {
            // A session once opened stays open at the API for its minutes: the profile's
            // folder and credential file are made ready before it is asked for; its lock is
            // taken for the write alone.
            HARBRIX_TRY(PreparedProfileCredential prepared, prepare_profile_credential(context, store_as));
            // From the request on, whatever ends the command (a failure, Ctrl-C in the wait for
            // the lock, a closed terminal, a stop) says what the session may be, and once it is
            // open, names it; from the answer on, its token is stored before such a signal ends
            // it.
            return through_request_note(
                context, globals.json, [&](RequestNote& note) -> Result<ImpersonationOutcome> {
                    auto started = note.send(
                        maybe_open_text(globals.profile),
                        [&] {
                            return client::call<operations::ImpersonationStore>(client, {}, {},
                                                                                &body);
                        },
                        [&](const auto& answer) {
                            return answer ? left_open_text(answer->session, globals.profile)
                                          : opened_unnamed_text(globals.profile);
                        });
                    if (!started) return render_api_error(started.error(), kSessionWhat);
                    // The token's lifetime runs from the answer, however long the store waits
                    // after it.
                    const auto answered = context.clock.system_now();
                    const std::int64_t lifetime = started->expiresIn;
                    if (lifetime < -kLifetimeBound || lifetime > kLifetimeBound) {
                        return make_unusable_failure(failure_format(
                            "the API gave the impersonation token a lifetime of {} seconds, which "
                            "this client cannot store; nothing was stored",
                            lifetime));
                    }
                    Credentials credentials;
                    credentials.apiUrl = access.base_url;
                    credentials.accessToken = std::move(started->accessToken.text);
                    credentials.expiresAt = stored_expiry(answered, lifetime);
                    note.parsed();
                    HARBRIX_CHECK(
                        store_profile_credential(context, store_as, prepared, credentials, note));
                    return ImpersonationOutcome{
                        std::move(started->session), std::nullopt, store_as,
                        format_timestamp_millis_utc(instant_after(answered, lifetime)),
                        std::nullopt, "start"};
                });
        },
        [&](const WriteOutcome<ImpersonationOutcome>& outcome) {
            return print_impersonation_write_outcome(context, globals, outcome, started_text);
        });
}

Status run_auth_impersonate_status(platform::Context& context, const GlobalOptions& globals,
                                   const cli::auth::impersonate::Status&) {
    using namespace auth_impersonate;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    std::optional<api::ImpersonationSessionData> session;
    auto current = client::call<operations::ImpersonationCurrent>(client, {});
    if (current) {
        session = std::move(*current);
    } else if (!answered_with(current.error(), 404)) {
        // A 404, whatever its body, is the API saying there is no impersonation.
        return render_api_error(current.error(), kSessionWhat);
    }
    ImpersonationOutcome outcome{session, std::nullopt, std::nullopt, std::nullopt, std::nullopt, "status"};
    return print_read_answer(context, output_mode(globals.json), outcome_json(outcome), status_text(session));
}

Status run_auth_impersonate_list(platform::Context& context, const GlobalOptions& globals,
                                 const cli::auth::impersonate::List&) {
    using namespace auth_impersonate;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(api::ImpersonationPageData list,
                walk_pages("impersonation sessions", "the impersonation sessions",
                           [&](std::int64_t page, std::int64_t per_page) {
                               return client::call<operations::ImpersonationIndex>(client, {}, {page, per_page});
                           }));
    ImpersonationOutcome outcome{std::nullopt, json::to_json_value(list), std::nullopt, std::nullopt, std::nullopt, "list"};
    return print_read_answer(context, output_mode(globals.json), outcome_json(outcome),
                             list_text(list.items, list.meta));
}

Status run_auth_impersonate_stop(platform::Context& context, const GlobalOptions& globals,
                                 const cli::auth::impersonate::Stop&) {
    using namespace auth_impersonate;
    HARBRIX_TRY(ApiAccess access, resolve_api_access(context, globals));
    HARBRIX_TRY(ApiClient client, build_api_client(access));
    HARBRIX_TRY(std::string profile, resolve_profile_name(globals.profile));
    return run_gated_write(
        context, globals, "End the impersonation this session holds.",
        [&]() -> Result<ImpersonationOutcome> {
            ImpersonationOutcome outcome{std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                         "stop"};
            HARBRIX_TRY(std::string path, resolve_credentials_path(profile, context.env));
            // Once the API has ended the session, a credential that cannot go would keep its dead
            // token in the profile: a removal sure to be refused, and a lock file that cannot be
            // had, are found before the request. What the file holds is read again under the
            // lock, where a failure to read it is the command's.
            auto before = read_credential_file(path);
            if (before && *before && plainly_this_impersonation(**before, access)) {
                HARBRIX_CHECK(check_credential_removable(path));
            }
            HARBRIX_TRY(platform::Fd lock_file, open_profile_lock_file(path));
            // The profile left holding the session's token once the API has ended it.
            const std::optional<std::string> left_in =
                before && *before && plainly_this_impersonation(**before, access) ? std::optional(profile)
                                                                                   : std::nullopt;
            // From the request on, whatever ends the command (a failure, a signal in the wait for
            // the lock) says that the session may be ended, and once it is (a success status,
            // its answer read or not), says so and names the profile left holding its dead
            // token; from the answer on, the removal is done before such a signal ends it.
            return through_request_note(
                context, globals.json, [&](RequestNote& note) -> Result<ImpersonationOutcome> {
                    auto stopped = note.send(
                        stop_maybe_ended_text(left_in),
                        [&] { return client::call<operations::ImpersonationStop>(client, {}); },
                        [&](const auto& answer) {
                            return stop_ended_text(
                                answer ? std::optional(*answer) : std::nullopt, left_in);
                        });
                    // A 204 ends the session as the API's 200 does, with no session to show. A
                    // 200 that cannot be read fails as the answer it is, though the session is
                    // ended: its token is left in the profile, which the note names.
                    if (!stopped && !answered_with(stopped.error(), 204)) {
                        return render_api_error(stopped.error(), kSessionWhat);
                    }
                    if (stopped) outcome.session = std::move(*stopped);
                    note.parsed();
                    // Another command holding the profile is waited for, a signal ending the
                    // wait.
                    HARBRIX_TRY(platform::FileLock lock,
                                await_profile_lock_saying(context, std::move(lock_file), profile,
                                                          "remove the credential", &note));
                    // Held to the note's end, so that a signal during the removal comes only
                    // once the note says no more than what is left.
                    const platform::InterruptHold hold;
                    HARBRIX_TRY(std::optional<Credentials> stored, read_credential_file(path));
                    if (stored && plainly_this_impersonation(*stored, access)) {
                        // With the copies dead runs left of it that hold this very session, or
                        // no token whole. One that holds another (a start killed before its
                        // move, its session still open) is the last handle on that session: it
                        // stays as it is, for the profile's next sign-out to revoke before it
                        // removes it.
                        const Status copies_removed =
                            settle_credential_copies(path, [&](const CredentialCopy& copy) {
                                return !copy.held ||
                                       plainly_this_impersonation(*copy.held, access);
                            }).removed;
                        HARBRIX_CHECK(remove_credential_file(path));
                        HARBRIX_CHECK(copies_removed);
                        outcome.removed_profile = profile;
                    }
                    note.kept();
                    return outcome;
                });
        },
        [&](const WriteOutcome<ImpersonationOutcome>& outcome) {
            return print_impersonation_write_outcome(context, globals, outcome, stopped_text);
        });
}

Status run_auth_impersonate_end(platform::Context& context, const GlobalOptions& globals,
                                const cli::auth::impersonate::End& args) {
    using namespace auth_impersonate;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    const std::string session = utf8::trimmed(args.session);
    if (session.empty()) return make_unusable_failure("end needs the uuid of the session to end.");
    return run_gated_write(
        context, globals, text::format("End impersonation session {}.", session),
        [&]() -> Result<ImpersonationOutcome> {
            auto ended = client::call<operations::ImpersonationDestroy>(client, {session});
            if (!ended) return render_api_error(ended.error(), failure_format("the impersonation session {}", session));
            return ImpersonationOutcome{std::move(*ended), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                        "end"};
        },
        [&](const WriteOutcome<ImpersonationOutcome>& outcome) {
            return print_impersonation_write_outcome(context, globals, outcome, ended_text);
        });
}

}  // namespace harbrix
