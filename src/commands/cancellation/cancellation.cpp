/*
 * Carries out the cancellation commands for one environment: a read, and writes that change or
 * escalate its cancellation. A command opens the company client first. A write then composes the
 * description the user must accept, and a request body where the operation takes one, and passes
 * the description with a sending lambda to a shared helper that gates, sends and prints. API
 * answers pass through one converter, which turns an API error into a failure naming its subject.
 * The lambdas borrow the command's locals, so those must stay alive until the helper returns.
 */
#include "commands/cancellation/cancellation.hpp"

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/cancellation.hpp"
#include "api/render_error.hpp"
#include "cli/tree/cancellation.hpp"
#include "clock/timestamp.hpp"
#include "commands/cancellation/cancellation_text.hpp"
#include "commands/common/company_client.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace cancellation {
namespace {

using api::HostingCancellationData;

// What each write tells the user it does; `--confirm` after reading it is the only consent.
constexpr Layout kRequestNowLines =
    "  Service ends at this confirmation, not at the date the review showed, and the environment, its\n"
    "  applications, its databases, its volumes and the addresses they answer on are destroyed with it.\n"
    "  The retained restore points are the only way back, and they are gone after the review's\n"
    "  recoverable-until date. This cannot be withdrawn once deletion starts.";

// "That date" points back to the first line of the description, which ends in "service ends" and
// the date, so this text makes no sense printed without it.
constexpr Layout kRequestAtServiceEndLines =
    "  The environment keeps serving until that date. When deletion runs, its live persistent storage is\n"
    "  irreversibly removed rather than retained; the retained restore points are the only way back, and they are\n"
    "  gone after the review's recoverable-until date. The request can still be withdrawn until deletion starts.";

constexpr Layout kWithdrawLines =
    "  The episode is closed and kept as history; the environment keeps serving, and another cancellation can be\n"
    "  asked for later. If service had already ended, withdrawing asks the platform to start it again. Nothing\n"
    "  is deleted and no data is removed.";

// Restore points outlive this act until the review's date, which is what separates it from the
// purge text below. Keep the two distinct when editing, since the user consents to exactly what is
// read here.
constexpr Layout kDeleteNowLines =
    "  Service ends immediately and the environment, its applications, its databases, its volumes and the\n"
    "  addresses they answer on are destroyed. The retained restore points are the only way back, and they are\n"
    "  gone after the review's recoverable-until date. This cannot be withdrawn, and it is not the\n"
    "  cancellation's own confirmation, which keeps the data recoverable until its date.";

constexpr Layout kPurgeLines =
    "  Service ends immediately and the environment, its applications, its databases, its volumes and its\n"
    "  retained backups are destroyed. This is erasure rather than the ordinary deletion: the restore points\n"
    "  are removed too, so there is no export, no restore and no undo. It cannot be withdrawn, and no date\n"
    "  agreed earlier applies.";

constexpr Layout kReconfirmLines =
    "  Deletion was approved against a scope that no longer describes this environment, so this states that the\n"
    "  scope as it now stands is the scope to delete; the ordinary deletion then continues against it.\n"
    "  The environment, its applications, its databases and its volumes are destroyed, so its live persistent "
    "storage is irreversibly removed rather than retained;\n"
    "  the retained restore points are the only way back, and they are gone after the review's "
    "recoverable-until date. This cannot be withdrawn.";

// Takes the answer by value so that the record can be moved out rather than copied. The error test
// has to come before the dereference, which needs an answer holding a record.
template <typename Answer>
Result<HostingCancellationData> cancellation_answer(Answer answer, const FailureMessage& subject) {
    if (!answer) return render_api_error(answer.error(), subject);
    return std::move(*answer);
}

// The shared end of every write: gate, send, and the outcome with the cancellation.
template <typename Send>
Status run_cancellation_write(platform::Context& context, const GlobalOptions& globals, Text description,
                              Send&& send) {
    // The description is moved on, so callers must not use it afterwards. The printing lambda is
    // generic over the outcome the gate hands it, and takes JSON or text from the global options.
    return run_gated_write(context, globals,
                           std::move(description), std::forward<Send>(send), [&](const auto& outcome) {
        return print_cancellation_write_outcome(context, output_mode(globals.json), outcome);
    });
}

// The effective date checked against the timing, before anything is composed.
Result<std::optional<std::string>> effective_date_for(const cli::cancellation::Request& args) {
    // Trimmed before the checks, so they judge the same text that the caller later sends.
    std::optional<std::string> effective = trim_optional_owned_text(args.effective_at);
    // For this timing the request takes the clock's time, so a given date would have no effect.
    // Refusing it keeps the user from believing that a later end was agreed.
    if (args.timing == "now" && effective) {
        return make_unusable_failure("--timing now ends service at the confirmation, so it takes no --effective-at.");
    }
    // The caller dereferences the date for this timing without testing it again, so a missing one
    // has to stop here.
    if (args.timing == "at-service-end" && !effective) {
        return make_unusable_failure("--timing at-service-end needs --effective-at, the date service should end.");
    }
    return effective;
}

}  // namespace
}  // namespace cancellation

Status run_cancellation_show(platform::Context& context, const GlobalOptions& globals,
                             const cli::cancellation::Show& args) {
    using namespace cancellation;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Named references, not a structured binding: the handlers' lambdas capture them, and
    // clang 14 cannot capture a binding.
    const ApiClient& client = open.client;
    const std::string& company = open.company;
    HARBRIX_TRY(HostingCancellationData cancellation,
                cancellation_answer(client::call<operations::HostingCancellationShow>(
                                        client, {company, args.environment}, {std::nullopt}),
                                    failure_format("the cancellation of environment {}", args.environment)));
    const OutputMode mode = output_mode(globals.json);
    // The report is built for text mode alone; under JSON an empty Text is passed and the record
    // itself is serialised.
    return print_read_record_answer(context, mode, cancellation, json::to_json_value<api::HostingCancellationData>,
                                    mode == OutputMode::Json ? Text() : render_cancellation(cancellation));
}

// The timing shapes the description and the body together. With "now", the first line ends
// "deleting NOW." and the body carries the clock's time and deletionAcknowledged. With
// "at-service-end", the first line ends "service ends" and the given date, and the body carries
// that same date without deletionAcknowledged. Keep the two in step, or the user confirms
// something other than what is sent.
Status run_cancellation_request(platform::Context& context, const GlobalOptions& globals,
                                const cli::cancellation::Request& args) {
    using namespace cancellation;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const ApiClient& client = open.client;
    const std::string& company = open.company;
    HARBRIX_TRY(std::optional<std::string> effective, effective_date_for(args));
    const bool now = args.timing == "now";

    const std::string base = fmt::format("Request cancellation of {} at generation {}, reason: {}", args.environment,
                                         args.generation, args.reason);
    Text description =
        now ? text::format("{} \u2014 deleting NOW.\n{}", base, kRequestNowLines)
            : text::format("{} \u2014 service ends {}.\n{}", base, *effective, kRequestAtServiceEndLines);

    // Composed before the gate, so a date the request cannot hold is refused under --dry-run too.
    Json value = Json::object();
    // This flag and the storage acknowledgement below are fixed, not read from the command line:
    // the description shown at the gate spells out the loss they accept.
    value["accepted"] = true;
    // For an immediate end the clock is read here, while composing, so the time sent is a little
    // earlier than the send itself.
    value["effectiveAt"] = now ? format_utc_now_iso(context.clock) : *effective;
    value["reason"] = args.reason;
    value["reviewGeneration"] = args.generation;
    value["deletionTiming"] = args.timing;
    value["liveStorageDisposalAcknowledged"] = true;
    // Left out altogether, not sent as false, when service ends later.
    if (now) value["deletionAcknowledged"] = true;
    // Consumes the loose JSON and yields the typed request; a value the type cannot hold comes
    // back as a failure, which is reported as unusable input before the gate is reached.
    auto request = api::convert_value_to_create_hosting_cancellation_request(std::move(value));
    if (!request) {
        return make_unusable_failure(
            failure_format("the cancellation request could not be composed: {}", request.failure().typed_message()));
    }

    // The lambda passes the address of the typed request, which therefore has to be a local that
    // outlives this call. The request goes out when the gate runs the lambda, not before.
    return run_cancellation_write(context, globals, std::move(description), [&] {
        return cancellation_answer(
            client::call<operations::HostingCancellationStore>(client, {company, args.environment}, {}, &*request),
            failure_format("the cancellation of environment {}", args.environment));
    });
}

// Passes no body: the company, environment and cancellation identifiers are all this operation is
// given.
Status run_cancellation_withdraw(platform::Context& context, const GlobalOptions& globals,
                                 const cli::cancellation::Withdraw& args) {
    using namespace cancellation;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const ApiClient& client = open.client;
    const std::string& company = open.company;
    Text description = text::format("Withdraw cancellation {} of environment {}.\n{}", args.cancellation,
                                    args.environment, kWithdrawLines);
    return run_cancellation_write(context, globals, std::move(description), [&] {
        return cancellation_answer(client::call<operations::HostingCancellationWithdraw>(
                                       client, {company, args.environment, args.cancellation}),
                                   failure_format("cancellation {} of {}", args.cancellation, args.environment));
    });
}

// Escalates a cancellation already recorded, so it needs that cancellation's identifier besides
// the environment. The generation goes into both the description and the body, so the number the
// user confirms is the number sent.
Status run_cancellation_delete_now(platform::Context& context, const GlobalOptions& globals,
                                   const cli::cancellation::DeleteNow& args) {
    using namespace cancellation;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const ApiClient& client = open.client;
    const std::string& company = open.company;
    Text description =
        text::format("DELETE environment {} now, escalating cancellation {} at generation {}.\n{}", args.environment,
                     args.cancellation, args.generation, kDeleteNowLines);
    // A named local, because the lambda hands its address to the client. The initialiser is
    // positional: the fixed true first, then the generation.
    const api::CancellationEscalationRequest body{true, args.generation};
    return run_cancellation_write(context, globals, std::move(description), [&] {
        return cancellation_answer(client::call<operations::HostingCancellationDeleteNow>(
                                       client, {company, args.environment, args.cancellation}, {}, &body),
                                   failure_format("deleting environment {} now", args.environment));
    });
}

// Takes the same steps and body type as delete-now but calls another operation, with a warning
// that covers the backups. Change the operation and its warning together: swapping one alone would
// have the user confirm a different loss from the one carried out.
Status run_cancellation_purge(platform::Context& context, const GlobalOptions& globals,
                              const cli::cancellation::Purge& args) {
    using namespace cancellation;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const ApiClient& client = open.client;
    const std::string& company = open.company;
    Text description = text::format(
        "DELETE environment {} AND its retained backups now, escalating cancellation {} at generation {}.\n{}",
        args.environment, args.cancellation, args.generation, kPurgeLines);
    const api::CancellationEscalationRequest body{true, args.generation};
    return run_cancellation_write(context, globals, std::move(description), [&] {
        return cancellation_answer(client::call<operations::HostingCancellationPurge>(
                                       client, {company, args.environment, args.cancellation}, {}, &body),
                                   failure_format("destroying environment {} and its backups", args.environment));
    });
}

// Sends a digest beside the generation and quotes both in the description, so the user can see
// which scope is being approved before confirming it.
Status run_cancellation_reconfirm(platform::Context& context, const GlobalOptions& globals,
                                  const cli::cancellation::Reconfirm& args) {
    using namespace cancellation;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const ApiClient& client = open.client;
    const std::string& company = open.company;
    Text description = text::format(
        "Re-confirm the approved deletion scope of environment {} (cancellation {}) at generation {}, digest {}.\n{}",
        args.environment, args.cancellation, args.generation, args.digest, kReconfirmLines);
    // Positional again, with the digest ahead of the generation, the reverse of their order in the
    // description.
    const api::CancellationReconfirmRequest body{true, args.digest, args.generation};
    return run_cancellation_write(context, globals, std::move(description), [&] {
        return cancellation_answer(client::call<operations::HostingCancellationReconfirm>(
                                       client, {company, args.environment, args.cancellation}, {}, &body),
                                   failure_format("the approved scope of {}", args.environment));
    });
}

}  // namespace harbrix
