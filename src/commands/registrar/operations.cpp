// `registrar register`, `renew` and `transfer`: one paid operation against a recorded quote.
// The status read names the domain and the registrar in the description; every check of the
// operation's own flags waits until the write is really to be sent.

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/registrar.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/registrar.hpp"
#include "commands/common/company_client.hpp"
#include "commands/registrar/registrar.hpp"
#include "commands/registrar/registrar_options.hpp"
#include "commands/registrar/status_read.hpp"
#include "commands/registrar/write_outcomes.hpp"
#include "json/record.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace registrar_operations {
namespace {

using json::Json;

// Two levels of absence matter here. A null pointer means the operation takes no transfer key at
// all, while a pointer to an empty optional means the key file flag exists but was not given.
struct TransferKeySource {
    const std::optional<std::filesystem::path>* file = nullptr;
    bool from_stdin = false;
};

// What the three commands hand to the shared path. It owns none of the arguments: the domain,
// terms, registrant and key file all point into the parsed arguments, which must outlive it. The
// callers build it as a temporary in the call, which lasts until start_registrar_operation
// returns.
struct OperationStart {
    api::RegistrarAction action;
    std::string_view word;   // "register"
    std::string_view title;  // "Register"
    const std::string& domain;
    const cli::RegistrarOperationArgs& terms;
    // Null for a renewal, and then the request carries no "registrant" member.
    const cli::RegistrarRegistrantArgs* registrant = nullptr;
    TransferKeySource key;
};

// The flags are checked in the order written, and the first one refused ends the build, so the
// order decides which flag the user hears about. Nothing is put in the JSON object until all eight
// have passed.
Result<Json> registrant_value(const cli::RegistrarRegistrantArgs& flags) {
    HARBRIX_TRY(std::string name, require_registrant_flag(flags.name, "--name"));
    HARBRIX_TRY(std::string email, require_registrant_flag(flags.email, "--email"));
    HARBRIX_TRY(std::string country, require_registrant_flag(flags.country, "--country"));
    HARBRIX_TRY(std::string province, require_registrant_flag(flags.province, "--province"));
    HARBRIX_TRY(std::string contact, require_registrant_flag(flags.contact, "--contact"));
    HARBRIX_TRY(std::string postal_code, require_registrant_flag(flags.postal_code, "--postal-code"));
    HARBRIX_TRY(std::string address1, require_registrant_flag(flags.address1, "--address1"));
    HARBRIX_TRY(std::string city, require_registrant_flag(flags.city, "--city"));
    Json value = Json::object();
    value["address1"] = std::move(address1);
    // The optional lines are left out when not given, whereas the contact file reader writes null
    // for them.
    if (flags.address2) value["address2"] = *flags.address2;
    if (flags.address3) value["address3"] = *flags.address3;
    value["city"] = std::move(city);
    value["contactNumber"] = std::move(contact);
    value["country"] = std::move(country);
    value["email"] = std::move(email);
    value["name"] = std::move(name);
    value["postalCode"] = std::move(postal_code);
    value["province"] = std::move(province);
    return value;
}

// The checks and the request, in the order a sent operation makes them; the key is read last
// so that nothing else can fail after a secret has been taken in.
Result<api::RegistrarOperationRequest> build_operation_request(platform::Context& context,
                                                               const OperationStart& start) {
    const auto& terms = start.terms;
    // Acceptance is checked before anything else, so without it no other flag is looked at and no
    // key is read. The "acceptedTerms" value below can be a constant true because this line has
    // already returned otherwise.
    HARBRIX_CHECK(require_accept_terms(
        terms.accept_terms,
        failure_format("Starting a {} needs --accept-terms, which accepts the registrar's terms.", start.word)));
    // The mode depends on both the action and the DNS flags, and it must be settled first because
    // it decides how the nameservers are checked.
    const api::DnsMode mode = resolve_dns_mode(start.action, terms.dns);
    HARBRIX_TRY(auto nameservers,
                check_nameservers_for_dns_mode(mode == api::DnsMode::external_nameservers, terms.nameservers));
    Json value = Json::object();
    value["acceptedTerms"] = true;
    value["action"] = std::string(start.word);
    // The consent repeats the amount and currency from the arguments, the same two values the
    // description shows, so the price the user confirms is the price sent. No price is looked up
    // here.
    Json consent = Json::object();
    consent["accepted"] = true;
    consent["acceptedCurrencyCode"] = terms.currency;
    consent["acceptedSupplierPriceDecimal"] = terms.amount;
    value["consent"] = std::move(consent);
    value["dnsMode"] = std::string(json::wire_word(mode));
    if (nameservers) value["nameservers"] = *nameservers;
    value["periodYears"] = terms.period;
    value["quoteUuid"] = terms.quote;
    if (start.registrant) {
        HARBRIX_TRY(Json registrant, registrant_value(*start.registrant));
        value["registrant"] = std::move(registrant);
    }
    // The conversion runs before the key is read, so the key is never part of the JSON value, nor
    // of the message built when the conversion fails.
    auto request = api::convert_value_to_registrar_operation_request(value);
    if (!request) {
        return make_unusable_failure(failure_format("--quote must be the uuid of a quote this account holds: {}",
                                                 request.failure().typed_message()));
    }
    // Register and renew leave the file pointer null and skip this block. A transfer with neither
    // key flag skips it too and is sent without a key. The null test has to come first, since the
    // rest dereferences the pointer.
    if (start.key.file != nullptr && (*start.key.file || start.key.from_stdin)) {
        // Both sources are refused before either is read, so a conflicting command line consumes
        // nothing from standard input.
        if (*start.key.file && start.key.from_stdin) {
            return make_unusable_failure("Pass the transfer key one way only: --epp-key-file or --epp-key-stdin.");
        }
        HARBRIX_TRY(std::string key, cli::read_secret_input(context, "transfer key", *start.key.file,
                                                            start.key.from_stdin, cli::kFixedSecretMaximum));
        request->eppKey = std::move(key);
    }
    return request;
}

Status start_registrar_operation(platform::Context& context, const GlobalOptions& globals,
                                 const OperationStart& start) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // This read happens ahead of the gate, so a domain whose status cannot be read stops the
    // command before the user is asked to confirm anything.
    HARBRIX_TRY(api::RegistrarStatusData status, read_registrar_status(open.client, open.company, start.domain));
    // The host name comes from the status answer, while the request below uses the domain as
    // typed. With a period of 2, amount 12, currency EUR and no provider name, the text ends "for
    // 2 year(s) at 12 EUR through the registrar."
    Text description =
        text::format("{} {} for {} year(s) at {} {} through {}.", start.title, status.hostname, start.terms.period,
                     start.terms.amount, start.terms.currency, status.providerName.value_or("the registrar"));
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::RegistrarOperationData> {
            // The request is built inside the send callback, so when the gate does not send, the
            // operation's flags go unchecked and the key stays unread.
            HARBRIX_TRY(api::RegistrarOperationRequest body, build_operation_request(context, start));
            auto operation = client::call<operations::DomainsRegistrarOperationsStore>(
                open.client, {open.company, start.domain}, {}, &body);
            if (!operation) {
                return render_api_error(operation.error(), failure_format("the {} of {}", start.word, start.domain));
            }
            return std::move(*operation);
        },
        [&](WriteOutcome<api::RegistrarOperationData> outcome) {
            return print_registrar_operation_write_outcome(context, output_mode(globals.json), std::move(outcome));
        });
}

}  // namespace
}  // namespace registrar_operations

Status run_registrar_register(platform::Context& context, const GlobalOptions& globals,
                              const cli::registrar::Register& args) {
    using namespace registrar_operations;
    // The empty braces at the end leave the key source at its defaults, so no transfer key is
    // looked for.
    return start_registrar_operation(context, globals,
                                     {api::RegistrarAction::register_, "register", "Register", args.domain,
                                      args.terms, &args.registrant, {}});
}

Status run_registrar_renew(platform::Context& context, const GlobalOptions& globals,
                           const cli::registrar::Renew& args) {
    using namespace registrar_operations;
    // A renewal passes neither registrant nor key source, so only the terms, the consent and the
    // DNS settings go into its request.
    return start_registrar_operation(
        context, globals,
        {api::RegistrarAction::renew, "renew", "Renew", args.domain, args.terms, nullptr, {}});
}

Status run_registrar_transfer(platform::Context& context, const GlobalOptions& globals,
                              const cli::registrar::Transfer& args) {
    using namespace registrar_operations;
    // The only one of the three that fills in the key source. It passes the address of the
    // optional, so "flag not given" stays distinct from "no such flag".
    return start_registrar_operation(context, globals,
                                     {api::RegistrarAction::transfer, "transfer", "Transfer", args.domain,
                                      args.terms, &args.registrant, {&args.epp_key_file, args.epp_key_stdin}});
}

}  // namespace harbrix
