// The smaller registrar writes on one name: closing an unknown transfer, the auto-renew
// intent, the delegation and the DNS and mail choice. Each reads the name's status first, in
// a dry run too, so a name the API does not know fails before anything is described.

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/registrar.hpp"
#include "api/render_error.hpp"
#include "cli/tree/registrar.hpp"
#include "commands/common/company_client.hpp"
#include "commands/registrar/registrar.hpp"
#include "commands/registrar/registrar_options.hpp"
#include "commands/registrar/status_read.hpp"
#include "commands/registrar/registrar_text.hpp"
#include "commands/registrar/write_outcomes.hpp"
#include "core/strings.hpp"
#include "json/record.hpp"
#include "json/write_record.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace registrar_writes {
namespace {

// The mode is shown by name and slug, and a missing mail choice gets a phrase instead of a blank.
Text render_setup_intent_text(const api::RegistrarSetupIntentData& intent) {
    return text::format(
        "Setup choice recorded for {}\n  DNS: {} ({})\n  Email: {}\n  Accepted: {}", intent.domainUuid,
        intent.dnsModeName, intent.dnsModeSlug,
        intent.mailIntentName.value_or("no choice recorded yet"), intent.acceptedAt);
}

}  // namespace
}  // namespace registrar_writes

Status run_registrar_supersede_transfer(platform::Context& context, const GlobalOptions& globals,
                                        const cli::registrar::SupersedeTransfer& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The status is kept here because the description shows its hostname, while the request and
    // its failure use the domain as typed.
    HARBRIX_TRY(api::RegistrarStatusData status, read_registrar_status(open.client, open.company, args.domain));
    // run_gated_write gets the sentence describing the change, a closure that sends it and a
    // closure that prints the outcome. Both closures capture by reference, so they must run before
    // this function returns. The other writes below follow the same pattern.
    return run_gated_write(
        context, globals,
        text::format("Close the unknown zero-cost transfer {} for {}. Its prior outcome remains unknown; this does "
                     "not start another transfer.",
                     args.operation, status.hostname),
        [&]() -> Result<api::RegistrarOperationData> {
            // The terms are checked inside the sending closure, just before the request, so a
            // refusal here means the change was not sent. Moved out of the closure, the check
            // would fail before run_gated_write is given the description.
            HARBRIX_CHECK(require_accept_terms(args.accept_terms,
                                               "Superseding an unknown transfer needs --accept-terms, which confirms "
                                               "this closure after the provider checks."));
            const api::RegistrarSupersedeTransferRequest body{};
            // The operation to close is named in the first braces and the body carries no choices
            // from the flags. The empty braces hold the place where the history read passes its
            // page.
            auto closed = client::call<operations::DomainsRegistrarOperationsSupersedeTransfer>(
                open.client, {open.company, args.domain, args.operation}, {}, &body);
            if (!closed) {
                return render_api_error(closed.error(),
                                        failure_format("closing operation {} of {}", args.operation, args.domain));
            }
            return std::move(*closed);
        },
        [&](WriteOutcome<api::RegistrarOperationData> outcome) {
            // The outcome arrives by value so that it can be moved on to the printer, which takes
            // it by value as well.
            return print_registrar_operation_write_outcome(context, output_mode(globals.json), std::move(outcome));
        });
}

Status run_registrar_autorenew(platform::Context& context, const GlobalOptions& globals,
                               const cli::registrar::Autorenew& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Equal flags mean both or neither was given, and both cases are refused. Past this test
    // exactly one is set, so args.enabled alone tells the direction.
    if (args.enabled == args.disabled) {
        return make_unusable_failure("Set the intent with exactly one of --enabled or --disabled.");
    }
    HARBRIX_CHECK(read_registrar_status(open.client, open.company, args.domain));
    return run_gated_write(
        context, globals,
        text::format("Set supplier auto-renew {} for {}.", args.enabled ? "on" : "off", args.domain),
        [&]() -> Result<api::RegistrarStatusData> {
            HARBRIX_CHECK(require_accept_terms(
                args.accept_terms,
                "Changing auto-renew needs --accept-terms, which accepts the registrar's terms for the change."));
            // The first two fields are sent as true whatever the flags say, so this body belongs
            // after the terms check. The third carries the choice: --disabled arrives as false.
            const api::RegistrarAutorenewRequest body{true, true, args.enabled};
            auto changed = client::call<operations::DomainsRegistrarAutorenewStore>(
                open.client, {open.company, args.domain}, {}, &body);
            if (!changed) {
                return render_api_error(changed.error(), failure_format("the auto-renew intent for {}", args.domain));
            }
            return std::move(*changed);
        },
        [&](const WriteOutcome<api::RegistrarStatusData>& outcome) {
            // This write answers with a full status, not an operation, so it prints with the
            // status renderer.
            return print_write_outcome(context, output_mode(globals.json), outcome,
                                       json::to_json_value<api::RegistrarStatusData>, render_registrar_status_text);
        });
}

Status run_registrar_nameservers(platform::Context& context, const GlobalOptions& globals,
                                 const cli::registrar::Nameservers& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The list is required here, so it is split and counted directly, without the mode check that
    // also allows none.
    std::vector<std::string> names = split_nameserver_list(args.nameservers);
    // Counted after empty pieces are dropped and with repeats kept, and ahead of the status read,
    // so a bad list fails before that request.
    if (names.size() < 2 || names.size() > 5) {
        return make_unusable_failure("Changing nameservers needs 2 to 5 comma-separated --nameservers.");
    }
    HARBRIX_CHECK(read_registrar_status(open.client, open.company, args.domain));
    return run_gated_write(
        context, globals,
        text::format("Change {} to the nameservers {}.", args.domain, join_texts(names, ", ")),
        [&]() -> Result<api::RegistrarOperationData> {
            HARBRIX_CHECK(require_accept_terms(args.accept_terms,
                                               "Changing nameservers needs --accept-terms, which accepts that this "
                                               "changes the name's public delegation."));
            // names is copied, not moved, so the closure leaves it intact. The leading true is
            // fixed, and is reached only once the terms are accepted.
            const api::RegistrarNameserversRequest body{true, names};
            auto changed = client::call<operations::DomainsRegistrarNameserversStore>(
                open.client, {open.company, args.domain}, {}, &body);
            if (!changed) return render_api_error(changed.error(), failure_format("the delegation of {}", args.domain));
            return std::move(*changed);
        },
        [&](WriteOutcome<api::RegistrarOperationData> outcome) {
            return print_registrar_operation_write_outcome(context, output_mode(globals.json), std::move(outcome));
        });
}

Status run_registrar_setup_intent(platform::Context& context, const GlobalOptions& globals,
                                  const cli::registrar::SetupIntent& args) {
    using namespace registrar_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The mode comes from the word alone; the default by action in resolve_dns_mode plays no part
    // here.
    const api::DnsMode mode = dns_mode_from_text(args.dns);
    HARBRIX_CHECK(read_registrar_status(open.client, open.company, args.domain));
    // An absent mail choice stays absent in the request body too; this wording is what tells the
    // user so.
    const std::string mail_part =
        args.mail ? fmt::format("mail {}", *args.mail) : std::string("leaving the accepted mail choice unchanged");
    // The description shows the mode's wire word rather than the typed --dns text, so the user
    // sees what will be sent. An unrecognised word, for example, shows as the hosting-managed
    // mode.
    return run_gated_write(
        context, globals,
        text::format("Record the DNS and mail choice for {}: DNS {}, {}.", args.domain, json::wire_word(mode),
                     mail_part),
        [&]() -> Result<api::RegistrarSetupIntentData> {
            const api::RegistrarSetupIntentRequest body{mode, args.mail};
            auto recorded = client::call<operations::DomainsRegistrarSetupIntentStore>(
                open.client, {open.company, args.domain}, {}, &body);
            if (!recorded) {
                return render_api_error(recorded.error(), failure_format("the DNS and mail choice for {}", args.domain));
            }
            return std::move(*recorded);
        },
        [&](const WriteOutcome<api::RegistrarSetupIntentData>& outcome) {
            return print_write_outcome(context, output_mode(globals.json), outcome,
                                       json::to_json_value<api::RegistrarSetupIntentData>, render_setup_intent_text);
        });
}

}  // namespace harbrix
