/*
 * Carries out the realm commands for application sign-in. Each command builds a description, path
 * arguments and error wording and hands them to one shared template, which passes the gate, makes
 * the call and prints the message from the answer. The operation type given to the template
 * settles the types of the path and the body. Four commands take their company from the opened
 * company client; the attestation uses a plain client, names its company in the path and is the
 * one that sends a body.
 */
#include "commands/realm/realm.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/access.hpp"
#include "api/render_error.hpp"
#include "cli/tree/realm.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/message_outcome.hpp"
#include "core/utf8.hpp"
#include "store/access.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace realm {
namespace {

using namespace operations;

// The outcome as it stands: {"sent", "description", "result": {"message"}}, no kind.
Status print_message_outcome(platform::Context& context, const GlobalOptions& globals,
                             const WriteOutcome<std::string>& outcome) {
    return print_answer(
        context, output_mode(globals.json),
        write_outcome_json(
            outcome, [](const std::string& message) { return write_message_data_json(message); }),
        render_message_write_outcome_text(outcome), outcome.carried_out());
}

// One realm write: the gate, then the operation's call with `what` naming it in a failure.
template <typename Op>
Status run_realm_write(platform::Context& context, const GlobalOptions& globals, const ApiClient& client,
                       Text description, typename Op::PathArgs path, FailureMessage what,
                       const typename Op::BodyType* body = nullptr) {
    // Both callbacks hold references to this function's parameters, and `body` points into the
    // caller's frame, so the gate must be done with them before it returns.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<std::string> {
            // `body` is null unless the caller passes one; prepare, retry, activate and retire
            // leave it so.
            auto answer = client::call<Op>(client, path, {}, body);
            if (!answer) return render_api_error(answer.error(), what);
            // Of the whole answer only the message is kept, and it becomes the result in both
            // output forms.
            return std::move(answer->message);
        },
        [&](const WriteOutcome<std::string>& outcome) { return print_message_outcome(context, globals, outcome); });
}

}  // namespace
}  // namespace realm

Status run_realm_prepare(platform::Context& context, const GlobalOptions& globals, const cli::realm::Prepare& args) {
    using namespace realm;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The path is filled by position: company, environment, then application. The order must
    // follow the operation's PathArgs.
    return run_realm_write<HostingSiteAccessRealmPrepare>(
        context, globals, open.client,
        text::format("Prepare Kestrin for application {} in {}. The current issuer stays active.", args.workload,
                     args.environment),
        {open.company, args.environment, args.workload}, failure_format("Kestrin preparation for {}", args.workload));
}

// Works on the environment as a whole, so the path has no application. Success means that the
// platform accepted the retry, not that the realm is ready.
Status run_realm_retry(platform::Context& context, const GlobalOptions& globals, const cli::realm::Retry& args) {
    using namespace realm;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_realm_write<HostingSiteAccessRealmRetry>(
        context, globals, open.client,
        text::format("Retry the deployment realm of {}. The accepted answer records the retry; reconciliation "
                     "observes its result.",
                     args.environment),
        {open.company, args.environment}, failure_format("the realm retry of {}", args.environment));
}

// The path narrows from company to environment, application and release, while a failure names the
// release alone.
Status run_realm_activate(platform::Context& context, const GlobalOptions& globals,
                          const cli::realm::Activate& args) {
    using namespace realm;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_realm_write<HostingDeploymentDeployWithKestrin>(
        context, globals, open.client,
        text::format("Activate Kestrin with release {} of application {}.", args.release, args.workload),
        {open.company, args.environment, args.workload, args.release},
        failure_format("Kestrin activation for {}", args.release));
}

Status run_realm_retire(platform::Context& context, const GlobalOptions& globals, const cli::realm::Retire& args) {
    using namespace realm;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The path has the same four parts as an activation, so the operation type is what makes this
    // call retire the old identity.
    return run_realm_write<HostingDeploymentRetireLegacyIdentity>(
        context, globals, open.client,
        text::format("Retire the former Keycloak client and group after verifying release {} of {}.", args.release,
                     args.workload),
        {open.company, args.environment, args.workload, args.release},
        failure_format("Keycloak retirement for {}", args.release));
}

Status run_realm_attest(platform::Context& context, const GlobalOptions& globals, const cli::realm::Attest& args) {
    using namespace realm;
    // No company is opened here: the one acted on is given as an option and goes straight into the
    // path.
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    // Both identifiers are checked before the gate, so a dry run refuses a malformed one too.
    Json value = Json::object();
    // White space around an identifier is dropped first, so one pasted with a trailing space still
    // converts.
    value["kestrinCompanyUuid"] = std::string(utf8::trim_white_space(args.kestrin_company));
    value["owningUserUuid"] = std::string(utf8::trim_white_space(args.owning_user));
    // Building a JSON value and converting it leaves the UUID rule to the request type, and a
    // success yields the typed body to send.
    auto body = api::convert_value_to_attest_hosting_kestrin_authority_request(value);
    if (!body) {
        return make_unusable_failure(
            failure_format("--kestrin-company and --owning-user must both be UUIDs: {}", body.failure().typed_message()));
    }
    // The last argument points at the local `body`, which stays alive until this call has
    // returned.
    return run_realm_write<PlatformHostingKestrinAuthorityStore>(
        context, globals, client,
        text::format("Attest Kestrin company {}, owned by {}, for {}.\nEach environment's realm then follows from "
                     "the applications that require sign-in.",
                     args.kestrin_company, args.owning_user, args.hosting_company),
        {args.hosting_company}, failure_format("the Kestrin authority of {}", args.hosting_company), &*body);
}

}  // namespace harbrix
