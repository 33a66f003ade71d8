/*
 * Lists the sending blocks offered to a company. One call made for that company gives the offers,
 * and the same list is turned into both a JSON array and a text with one line per offer. The
 * output mode picks which of the two is printed.
 */
#include "commands/email/sending_packages.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/email.hpp"
#include "cli/tree/email.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/prologue.hpp"
#include "output/answer.hpp"
#include "output/money.hpp"

namespace harbrix {
namespace email_sending_packages {
namespace {

// The switch has no default, so a compiler can warn when a basis is added without words. The last
// return is for a value outside the enum, which gives no words.
std::string_view basis_text(api::PriceAmountBasis basis) {
    switch (basis) {
        case api::PriceAmountBasis::per_month:
            return "a month";
        case api::PriceAmountBasis::once_off:
            return "once off";
        case api::PriceAmountBasis::per_month_including_vat:
            return "a month including VAT";
    }
    return "";
}

Text render_offer(const api::EmailSendingPackageOfferData& offer) {
    Text price = "no published price";
    if (offer.monthlyPrice) {
        price = text::format(
            "{} {}",
            format_currency_amount(offer.monthlyPrice->amountCents, offer.monthlyPrice->currency),
            basis_text(offer.monthlyPrice->amountBasis));
    }
    // The widths are minimums: a key longer than 20 characters is kept whole and pushes its row to
    // the right. The plural depends on the count: 1 gives "pair", 0 and 2 give "pairs".
    return text::format("  {:<20} {:>9} emails {:<10} {}  {}", offer.packageKey,
                       format_grouped_integer(offer.emailsPerMonth), offer.stackable ? "stackable" : "one block",
                       text::format("{} included sending IP pair{}", offer.includedSendingIpPairs,
                                   offer.includedSendingIpPairs == 1 ? "" : "s"),
                       price);
}

}  // namespace
}  // namespace email_sending_packages

Status run_email_sending_packages(platform::Context& context, const GlobalOptions& globals,
                                  const cli::email::SendingPackages&) {
    using namespace email_sending_packages;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    HARBRIX_TRY(auto offers,
                email::answer_or_failure(client::call<operations::EmailSendingPackagesIndex>(
                                             open.client, {open.company}),
                                         "the sending packages"));
    // Made an array at once, so that no offers give [] in JSON and not null.
    Json packages = Json::array();
    for (const auto& offer : offers)
        packages.push_back(json::to_json_value(offer));
    Text text = "No sending blocks are offered.";
    if (!offers.empty()) {
        text = text::format("Sending blocks ({}):", offers.size());
        for (const auto& offer : offers)
            text += "\n" + render_offer(offer);
    }
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("sending-packages", "packages", std::move(packages)),
                             std::move(text));
}

}  // namespace harbrix
