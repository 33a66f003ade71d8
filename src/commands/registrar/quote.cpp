// `registrar quote`: the exact price of one action. The call is a POST but records nothing the
// user must confirm, so it goes through no gate.

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/registrar.hpp"
#include "api/render_error.hpp"
#include "cli/tree/registrar.hpp"
#include "commands/common/company_client.hpp"
#include "commands/registrar/registrar.hpp"
#include "commands/registrar/registrar_options.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace registrar_quote {
namespace {

// Only the exact lower-case words match, so "Renew" is refused. The failure quotes the text as
// given.
Result<api::RegistrarAction> parse_quote_action(std::string_view text) {
    if (text == "register") return api::RegistrarAction::register_;
    if (text == "renew") return api::RegistrarAction::renew;
    if (text == "transfer") return api::RegistrarAction::transfer;
    return make_unusable_failure(failure_format("--action must be register, renew or transfer (got \"{}\").", text));
}

Text render_quote_text(const api::RegistrarQuoteData& quote) {
    // The price and the quote uuid can be missing independently of each other, so each has its own
    // replacement text and the answer keeps its two lines.
    Text price = quote.supplierPriceDecimal ? text::format("{} {}", *quote.supplierPriceDecimal,
                                                                 quote.currencyCode)
                                                   : Text("no usable price");
    Text second = quote.quoteUuid ? text::format("  Quote: {}", *quote.quoteUuid)
                                         : Text("  No quote was recorded, so there is nothing to consent to.");
    // Only a period of exactly 1 prints "year". An unknown premium state is shown like an ordinary
    // name, with no note. For 2 years, an available name and a price of 12 EUR, the first line
    // continues after the host name with "2 years  available  12 EUR".
    return text::format("{}  {} {}  {}  {}{}\n{}", quote.hostname, quote.periodYears,
                       quote.periodYears == 1 ? "year" : "years", quote.available ? "available" : "not available",
                       price, quote.isRegistryPremium.value_or(false) ? " (registry premium)" : "", second);
}

}  // namespace
}  // namespace registrar_quote

Status run_registrar_quote(platform::Context& context, const GlobalOptions& globals,
                           const cli::registrar::Quote& args) {
    using namespace registrar_quote;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The action must be parsed first because the DNS mode depends on it, and the mode in turn
    // decides how the nameservers are checked. All three steps come before the request, so a bad
    // flag costs no quote call.
    HARBRIX_TRY(api::RegistrarAction action, parse_quote_action(args.action));
    const api::DnsMode mode = resolve_dns_mode(action, args.dns);
    HARBRIX_TRY(auto nameservers,
                check_nameservers_for_dns_mode(mode == api::DnsMode::external_nameservers, args.nameservers));
    // The fields are filled by position, so the order here must follow the order in the request
    // type. The nameservers are moved in and must not be used afterwards.
    const api::RegistrarQuoteRequest body{action, mode, std::move(nameservers), args.period};
    auto quote = client::call<operations::DomainsRegistrarQuote>(open.client, {open.company, args.domain}, {}, &body);
    // The action word can go into the message as typed, since parsing has already limited it to
    // the three known words.
    if (!quote) return render_api_error(quote.error(), failure_format("the {} price for {}", args.action, args.domain));
    // The JSON answer is the quote record itself, without the "kind" wrapper the contact commands
    // add.
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*quote),
                             render_quote_text(*quote));
}

}  // namespace harbrix
