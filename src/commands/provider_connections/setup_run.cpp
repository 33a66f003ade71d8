/*
 * Runs the guided setup from the wizard's answers to a verified connection. One series,
 * run_setup_attempts, goes through the usable kinds: build the request, save it as a draft, have a
 * generated key authorised, then check it. A series ends verified, limited by the old host, in
 * need of a repair, or with a failure that ends the run. The outer loop answers the middle two by
 * asking the user, changing the answers and starting another series. The draft in retained links
 * the series, so that a retry updates the same connection instead of creating a second one.
 */
#include "commands/provider_connections/setup_run.hpp"

#include <fmt/format.h>

#include <string_view>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/connections.hpp"
#include "api/render_error.hpp"
#include "commands/provider_connections/check.hpp"
#include "commands/provider_connections/output.hpp"
#include "commands/provider_connections/request.hpp"
#include "commands/provider_connections/setup_attempts.hpp"
#include "commands/provider_connections/setup_request.hpp"
#include "core/failure.hpp"
#include "output/terminal_text.hpp"
#include "output/text.hpp"
#include "platform/home.hpp"
#include "platform/interrupt_note.hpp"
#include "tui/wizard/connection.hpp"
#include "tui/wizard/public_key.hpp"
#include "tui/wizard/repair.hpp"

namespace harbrix {
namespace provider_connections_setup_run {
namespace {

using Connection = api::HostingProviderConnectionData;
using Check = api::HostingProviderCheckData;
using Reason = api::ProviderFailureReason;

constexpr std::string_view kStoppedWhileSaving =
    "Stopped. The connection may have been created: `harbrix provider-connections list` shows it, with the same "
    "--company and API settings.\n";

// The draft for one kind: created, or the retained one updated. A failure the user can fix in
// the wizard comes back as a repair; any other failure as itself.
using DraftAnswer = std::variant<Connection, SetupNeedsRepair>;

// Takes the request by value because it carries the credential and is used up here. Whether a
// draft is retained decides between update and create.
Result<DraftAnswer> send_draft(const ProviderSetupTarget& target, const tui::AddressLoginAnswers& input,
                               api::StoreHostingProviderConnectionRequest request,
                               const std::optional<Connection>& retained) {
    // The lambda gives both calls a single result, so the mapping of refused members to a wizard
    // field below is written once and serves both.
    Result<Connection> answered = [&]() -> Result<Connection> {
        if (retained) {
            std::string recovery = describe_connection_recovery(retained->uuid, std::nullopt);
            api::UpdateHostingProviderConnectionRequest update =
                update_retained_draft_request(std::move(request), *retained);
            auto sent = client::call<operations::HostingProviderConnectionsUpdate>(
                target.client, {target.company, retained->uuid}, {}, &update);
            // Wiped before the result is tested, so that the wipe also runs when the call failed.
            wipe_provider_request(update);
            if (!sent) {
                return render_api_error(sent.error(),
                                        failure_format("updating the retained provider connection. {}", recovery));
            }
            return std::move(*sent);
        }
        auto sent =
            client::call<operations::HostingProviderConnectionsStore>(target.client, {target.company}, {}, &request);
        wipe_provider_request(request);
        if (!sent) return render_api_error(sent.error(), "creating the provider connection");
        return std::move(*sent);
    }();
    if (answered) return DraftAnswer(std::move(*answered));
    CommandFailure failure = std::move(answered).failure();
    std::optional<tui::AddressLoginField> field;
    // Only a 422, the status for refused input, is searched for a field. A 422 on "port" reopens
    // the address field; a 500, or a 422 on members without a field, goes back as the plain
    // failure.
    if (failure.status == 422) field = first_repair_field(failure.field_errors, input.credential_kind);
    if (!field) return failure;
    const std::string_view hint = repair_hint_for_field(*field, input.credential_kind);
    std::string message = fmt::format("{} {}", displayed_failure(failure), hint);
    // The repair carries the draft from before this call, since a refused create yields none.
    // There is no check to name yet.
    return DraftAnswer(
        SetupNeedsRepair{std::move(message), append_repair_hint(failure, hint), *field, retained, std::nullopt});
}

// A generated key must be authorised on the old host before a check can sign in with it.
Status show_generated_public_key(platform::Context& context, const Connection& draft) {
    // Shown before the wait for the user, so that the way back to this draft is on screen even if
    // setup is stopped while the key is being installed.
    const std::string recovery = describe_connection_recovery(draft.uuid, std::nullopt);
    show_text(context.err, text::format("{}\n", recovery));
    if (draft.draftExpiresAt) {
        show_text(context.err, text::format("This unchecked draft expires at {}.\n", *draft.draftExpiresAt));
    }
    // Without the key the user has nothing to install and a check could not sign in, so the run
    // ends here and the draft is left in place.
    if (!draft.publicKey || draft.publicKey->empty()) {
        return make_unusable_failure(failure_format(
            "The API did not return the generated public key. Read the connection with provider-connections show "
            "before continuing. {}",
            recovery));
    }
    // A plain "not yet" is different from an error: it refuses with the recovery text, and the
    // draft stays for a later check.
    HARBRIX_TRY(bool authorised, tui::show_public_key_instructions(*draft.publicKey, context));
    if (!authorised) {
        return make_refused_failure(
            failure_format("Setup paused before checking. The unchecked draft may expire. {}", recovery));
    }
    return {};
}

// An unreachable kind's own draft is of no further use: take its credential away, then remove it.
Status remove_detection_draft(platform::Context& context, const ProviderSetupTarget& target, const Connection& draft,
                              const FailureMessage& recovery) {
    // Revoking comes first, so if the removal then fails, the draft left behind has already had
    // its credential revoked. A failure of either call ends the whole run with the recovery text.
    auto revoked =
        client::call<operations::HostingProviderConnectionsRevoke>(target.client, {target.company, draft.uuid});
    if (!revoked) return render_api_error(revoked.error(), recovery);
    auto removed =
        client::call<operations::HostingProviderConnectionsDestroy>(target.client, {target.company, draft.uuid});
    if (!removed) return render_api_error(removed.error(), recovery);
    show_text(context.err, text::format("Removed unreachable detection draft {}.\n", draft.uuid));
    return {};
}

// Empty when the repair has no draft, for instance after a refused create; callers then add no
// recovery text. The check is named only when the repair came from a failed check.
std::optional<std::string> draft_recovery(const SetupNeedsRepair& repair) {
    if (!repair.draft) return std::nullopt;
    return describe_connection_recovery(repair.draft->uuid, repair.check);
}

// The old host refused another connection: on Enter, the next series tries only that kind
// again, on the same draft, with Gentle's limits. Anything else ends the run.
Status offer_gentle_retry(platform::Context& context, SetupConnectionLimited& limited, tui::AddressLoginAnswers& input,
                          std::optional<Connection>& retained) {
    const std::string recovery = describe_connection_recovery(limited.draft.uuid, limited.check.uuid);
    const std::string body = fmt::format(
        "{}\n\n{}\n\n{}", describe_check_failure_repair(Reason::connection_limited, limited.draft.credentialType),
        "Switch to Gentle and retry: 1 connection at once and 2 requests a second, then check again.", recovery);
    auto retry = tui::show_connection_repair(body, tui::kGentleRetryKeys, context);
    // Three results are told apart: the screen itself failed, the user declined, or the user
    // pressed Enter. Only the last goes on to change the answers.
    if (!retry) return append_connection_recovery(retry.failure(), recovery);
    if (!*retry) return make_refused_failure(failure_format("{} {}", describe_gentle_retry(limited.draft.uuid), recovery));
    // The host imports and the retry wait are not part of Gentle and stay as they were.
    const tui::OldHostLimits gentle = tui::make_old_host_limits_for_preset(tui::OldHostLimitsPreset::Gentle);
    // Written into the answers rather than the draft, because limits set in the answers win over
    // the draft's when the update is built.
    input.limits.connections = gentle.connections;
    input.limits.requestsPerSecond = gentle.requestsPerSecond;
    input.limits.speedLimit = gentle.speedLimit;
    // Narrowed to the kind that did reach the host. The others would only repeat attempts that
    // have already failed or were not needed.
    input.candidate_kinds = {limited.kind};
    // Makes the next series update this draft, so the lower limits apply to the same connection.
    retained = std::move(limited.draft);
    return {};
}

// A value of the answers was refused: on Enter the wizard reopens on that field with every value
// kept, and its new answers start the next series. Anything else ends the run.
Status offer_repair(platform::Context& context, SetupNeedsRepair& repair, tui::AddressLoginAnswers& input,
                    std::optional<Connection>& retained) {
    const std::optional<std::string> recovery = draft_recovery(repair);
    const std::string body = recovery ? fmt::format("{}\n\n{}", repair.message, *recovery) : repair.message;
    auto edit = tui::show_connection_repair_for_edit(body, context);
    if (!edit) return append_connection_recovery(edit.failure(), recovery);
    // Declining the edit ends the run with the failure that led here, not with a new one, so the
    // exit kind still reflects the original problem.
    if (!*edit) return append_connection_recovery(repair.failure, recovery);
    tui::ConnectionWizardState state{.form = tui::rebuild_address_login_form(input, repair.field),
                                     .limits = tui::build_old_host_limits_step(input.limits)};
    auto answers = tui::run_connection_setup_wizard(state, context);
    if (!answers) return append_connection_recovery(answers.failure(), recovery);
    // Leaving the reopened wizard without answers counts the same as declining the edit.
    if (!*answers) return append_connection_recovery(repair.failure, recovery);
    input = std::move(**answers);
    // May be empty, when nothing had been saved before the refusal; the next series then creates
    // its first draft. Otherwise the old draft is updated, even if the user has chosen another
    // kind.
    retained = std::move(repair.draft);
    return {};
}

}  // namespace
}  // namespace provider_connections_setup_run

// Tries the kinds in order and returns at the first one that gives a definite answer; only an
// unreachable host moves on to the next. With SFTP, FTPS and FTP, an SFTP timeout reported as
// unreachable leads to FTPS, and a wrong password there ends the series without trying FTP. The
// retained draft is this function's own copy, so the caller learns of changes only through the
// outcome.
Result<SetupAttemptOutcome> run_setup_attempts(platform::Context& context, const ProviderSetupTarget& target,
                                               const tui::AddressLoginAnswers& input,
                                               std::optional<provider_connections_setup_run::Connection> retained) {
    using namespace provider_connections_setup_run;
    HARBRIX_TRY(std::vector<std::uint8_t> kinds, usable_candidate_kinds(input));
    // Only a private key has a path that may begin with "~/", so the user database is not
    // consulted for other sign-in methods.
    const std::optional<std::string> account_home =
        input.credential_kind == tui::CredentialKind::PrivateKey ? platform::account_home_folder() : std::nullopt;
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        const auto kind = static_cast<tui::OldHostKind>(kinds[index]);
        // Noted before the request goes out; it later decides both the wording and whether an
        // unreachable draft is kept or removed.
        const bool updating = retained.has_value();
        ConnectionRequest built = build_connection_request(context, input, kind, account_home);
        if (auto* error = std::get_if<ConnectionRequestError>(&built)) {
            auto repair = make_key_file_repair(*error);
            if (auto* failure = std::get_if<CommandFailure>(&repair)) return std::move(*failure);
            auto& key_repair = std::get<KeyFileRepair>(repair);
            // Nothing has been sent for this kind yet, so the repair hands back the draft the
            // series already had, if any.
            return SetupAttemptOutcome(SetupNeedsRepair{std::move(key_repair.message), std::move(key_repair.failure),
                                                        key_repair.field, retained, std::nullopt});
        }
        if (index == 0) {
            // Nothing shows on the terminal until the platform has answered the first request.
            write_text(context.err, "Checking the connection: saving it as a draft first.\n");
        }
        // Stopped from here on, the platform may already hold the connection.
        const platform::InterruptNote note(kStoppedWhileSaving);
        HARBRIX_TRY(DraftAnswer answer, send_draft(target, input, std::move(std::get<0>(built)), retained));
        if (auto* repair = std::get_if<SetupNeedsRepair>(&answer)) return SetupAttemptOutcome(std::move(*repair));
        Connection draft = std::move(std::get<Connection>(answer));
        show_text(context.err, text::format("{} draft {} for {}; checks will run from environment {}.\n",
                                            updating ? "Updated" : "Created", draft.uuid,
                                            setup_protocol_word(kind), target.environment.to_string()));
        // Has to come between saving and checking: the key pair exists only once the draft does,
        // and the check needs the public half on the old host.
        if (input.credential_kind == tui::CredentialKind::GeneratedKey) {
            HARBRIX_CHECK(show_generated_public_key(context, draft));
        }
        HARBRIX_TRY(Check check, start_provider_connection_check(context, target.client, target.company, draft.uuid,
                                                                 target.environment));
        const std::string recovery = describe_connection_recovery(draft.uuid, check.uuid);
        // A check without a failure reason is not taken as proof on its own. The connection is
        // read again, and only a verified status counts, because it may have been edited while the
        // check ran.
        if (!check.failureReason) {
            auto read = client::call<operations::HostingProviderConnectionsShow>(target.client,
                                                                                 {target.company, draft.uuid});
            if (!read) return render_api_error(read.error(), failure_format("reading the verified connection. {}", recovery));
            if (read->status != api::ProviderConnectionStatus::verified) {
                return make_refused_failure(
                    failure_format("The connection changed while it was checked; it is not verified. {}", recovery));
            }
            write_text(context.err, "Connection verified and saved. No copy has started; the check includes the "
                                    "readable folders.\n");
            return SetupAttemptOutcome(SetupVerified{std::move(*read), std::move(check)});
        }
        // On the last kind this is false, so an unreachable host falls through to the
        // classification below and becomes a repair of the address. With three kinds, index 1
        // still moves on and index 2 does not.
        if (*check.failureReason == Reason::host_unreachable && index + 1 < kinds.size()) {
            // A draft from an earlier series is carried on and updated to the next kind. One
            // created just now for this kind is removed, so that detection does not leave a draft
            // behind for each kind tried.
            if (updating) {
                retained = std::move(draft);
            } else {
                HARBRIX_CHECK(remove_detection_draft(context, target, draft, FailureMessage::value(recovery)));
            }
            continue;
        }
        FailedCheckOutcome failed = classify_failed_check(check, draft, input.credential_kind);
        switch (failed.kind) {
            case FailedCheckOutcome::Kind::ConnectionLimited:
                // The kind goes along so that the Gentle retry can be limited to it.
                return SetupAttemptOutcome(SetupConnectionLimited{std::move(draft), std::move(check), kind});
            case FailedCheckOutcome::Kind::NeedsRepair:
                // The hint serves as both the screen text and the final failure. The recovery text
                // is left out here because offer_repair adds it from the draft and the check uuid.
                // Every NeedsRepair from classify_failed_check sets a field, so the address is
                // only a fallback.
                return SetupAttemptOutcome(SetupNeedsRepair{failed.hint, make_refused_failure(own_failure_words(failed.hint)),
                                                            failed.field.value_or(tui::kAddressField), std::move(draft),
                                                            check.uuid});
            case FailedCheckOutcome::Kind::Refused:
                break;
        }
        // The draft is not removed; the recovery text tells the user how to return to it.
        return make_refused_failure(failure_format("{} {}", failed.hint, recovery));
    }
    // usable_candidate_kinds never answers an empty list, and the last kind always ends the loop.
    return make_unusable_failure("No connection type was left to try.");
}

// The answers are taken by value because each repair or Gentle retry rewrites them. The loop has
// no limit of its own: every further series needs the user's consent, and declining returns a
// failure.
Result<VerifiedProviderConnection> run_provider_connection_setup(platform::Context& context,
                                                                 const ProviderSetupTarget& target,
                                                                 tui::AddressLoginAnswers input) {
    using namespace provider_connections_setup_run;
    std::optional<Connection> retained;
    for (;;) {
        // A failure returned here ends the run. The other outcomes set the draft for the next
        // series through the two offers below, which replace retained each time they succeed.
        HARBRIX_TRY(SetupAttemptOutcome outcome, run_setup_attempts(context, target, input, retained));
        if (auto* verified = std::get_if<SetupVerified>(&outcome)) {
            // The connection is already verified and saved at this point; what remains is the
            // choice of the folder to start from.
            return choose_start_folder(context, target, std::move(verified->connection), std::move(verified->check));
        }
        if (auto* limited = std::get_if<SetupConnectionLimited>(&outcome)) {
            HARBRIX_CHECK(offer_gentle_retry(context, *limited, input, retained));
        } else {
            HARBRIX_CHECK(offer_repair(context, std::get<SetupNeedsRepair>(outcome), input, retained));
        }
    }
}

}  // namespace harbrix
