/*
 * Reads and changes what invoices are priced from: price windows, VAT windows and discount codes.
 * The list commands fetch the items and print them as JSON or as one text line per item. The
 * writes check their input first, then give run_gated_write a description, a sending callback and
 * a printing callback. Redeeming a code is the exception in scope: it acts for one company and
 * opens a company client, where the others use a client for the platform as a whole.
 */
#include "commands/billing/price_book.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/billing.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/billing.hpp"
#include "commands/billing/billing_inputs.hpp"
#include "commands/billing/inputs.hpp"
#include "commands/billing/prologue.hpp"
#include "commands/common/kind_answer.hpp"
#include "core/failure.hpp"
#include "output/answer.hpp"
#include "output/money.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace billing_price_book {
namespace {

// Serves each list command here; a new record type needs only a json::to_json_value overload.
template <typename Record>
json::Json json_list(const std::vector<Record>& items) {
    // Starting from an explicit array means that an empty list is still written as an array.
    json::Json list = json::Json::array();
    for (const auto& item : items) list.push_back(json::to_json_value(item));
    return list;
}

// Lists price windows one to a line, from the start date to the end date.
Text render_rates_text(const std::vector<api::BillingRateData>& rates) {
    // An empty list gets a sentence stating the consequence, since blank output would not tell the
    // operator why issuing fails.
    if (rates.empty()) return "No price window is recorded. Nothing can be priced, so nothing can be issued.";
    std::vector<Text> lines;
    for (const auto& rate : rates) {
        // The package and the company are independent, so a line may carry neither, one or both. A
        // rate with package "basic" and no company reads "for basic" after the product; the empty
        // Text adds nothing, not even a space. A window without an end date shows "in force" in
        // its place.
        lines.push_back(text::format("  {}  {}{}{}  {} {}  {} \u2192 {}", rate.uuid, json::wire_word(rate.product),
                                     rate.packageKey ? text::format(" for {}", *rate.packageKey) : Text(),
                                     rate.companySlug ? text::format(" for {}", *rate.companySlug) : Text(),
                                     format_cents_as_decimal(rate.amountCents), rate.currency, rate.effectiveFrom,
                                     rate.effectiveUntil.value_or("in force")));
    }
    return text::join(lines, "\n");
}

// Differs from the price list in its types: here the dates are objects that have to be turned into
// text, and the identifier may be absent.
Text render_tax_rates_text(const std::vector<api::BillingTaxRateData>& rates) {
    if (rates.empty()) return "No VAT window is recorded.";
    std::vector<Text> lines;
    for (const auto& rate : rates) {
        // Basis points are hundredths of a percent just as cents are hundredths of a unit, so the
        // money formatter is reused: 1550 prints as 15.50. The fallback is spelled as std::string
        // so that both sides of the choice have the same type.
        lines.push_back(text::format("  {}  {}%  {} \u2192 {}", rate.uuid.value_or("-"),
                                     format_cents_as_decimal(rate.basisPoints), rate.effectiveFrom.text(),
                                     rate.effectiveUntil ? rate.effectiveUntil->text() : std::string("in force")));
    }
    return text::join(lines, "\n");
}

// Hundredths of a percent, 0 to 100 with at most two decimals; zero is a real rate.
Result<std::int64_t> parse_percent_basis_points(std::string_view text) {
    // Borrows the money parser for the same reason: "15.5" becomes 1550. The upper bound is
    // inclusive, so "100" gives 10000 and passes, while "100.01" gives 10001 and is refused. Text
    // the parser cannot read gets the same message, which quotes it as typed.
    const auto points = cli::parse_amount_cents(text);
    if (!points || *points > 10000) {
        return make_unusable_failure(failure_format(
            "--percent must be between 0 and 100 with at most two decimal places (got {}).", text));
    }
    return *points;
}

// Shared by issuing and ending a code, which both answer with the code's record. The sentence is a
// plain function pointer, so the lambdas passed in cannot capture anything.
Status print_discount_code_write(platform::Context& context, const GlobalOptions& globals,
                                 const WriteOutcome<api::BillingDiscountCodeData>& outcome,
                                 Text (*result_line)(const api::BillingDiscountCodeData&)) {
    return print_kind_tagged_write_outcome(
        context, output_mode(globals.json), "write", outcome,
        [](const api::BillingDiscountCodeData& code) { return json::to_json_value(code); }, result_line);
}

}  // namespace
}  // namespace billing_price_book

Status run_billing_rates(platform::Context& context, const GlobalOptions& globals,
                         const cli::billing_command::Rates& /*args*/) {
    using namespace billing_price_book;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    auto rates = client::call<operations::PlatformBillingRateIndex>(client, {});
    if (!rates) return render_api_error(rates.error(), "the billing rates");
    // Text and JSON are made from the same fetched items, in the order the API returned them.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("rates", "items", json_list(rates->items)),
                             render_rates_text(rates->items));
}

// The same steps as the price list, with its own kind name and renderer.
Status run_billing_tax_rates(platform::Context& context, const GlobalOptions& globals,
                             const cli::billing_command::TaxRates& /*args*/) {
    using namespace billing_price_book;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    auto rates = client::call<operations::PlatformBillingTaxRateIndex>(client, {});
    if (!rates) return render_api_error(rates.error(), "the billing tax rates");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("taxRates", "items", json_list(rates->items)),
                             render_tax_rates_text(rates->items));
}

// Opens a new VAT window. The client is opened first, then the percentage and the date are checked
// in that order, so with two bad values the percentage is the one reported.
Status run_billing_tax_rate_start(platform::Context& context, const GlobalOptions& globals,
                                  const cli::billing_command::tax_rate::Start& args) {
    using namespace billing_price_book;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    HARBRIX_TRY(std::int64_t basis_points, parse_percent_basis_points(args.percent));
    HARBRIX_TRY(OffsetDateTime from, billing::parse_billing_date_argument("--from", args.from));
    // The percentage is printed back from the parsed number, so "15.5" is confirmed as 15.50 and a
    // misread would be visible. The date is shown as it was typed.
    Text description =
        text::format("Start a {} window at {}% from {}. This applies to every month that has no more specific rate.",
                     args.label, format_cents_as_decimal(basis_points), args.from);
    // The fields are filled by position: rate, start, label. The start goes out in the form made
    // by utc_wire_date_time, which need not look like the text in the description.
    const api::StoreBillingTaxRateRequest body{basis_points, billing::utc_wire_date_time(from), args.label};
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::BillingTaxRateData> {
            // The gate can end the command without this callback having run, so nothing outside it
            // may rely on the window having been created.
            auto started = client::call<operations::PlatformBillingTaxRateStore>(client, {}, {}, &body);
            if (!started) return render_api_error(started.error(), "the billing tax rate");
            return std::move(*started);
        },
        [&](const WriteOutcome<api::BillingTaxRateData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const api::BillingTaxRateData& rate) { return json::to_json_value(rate); },
                [](const api::BillingTaxRateData& rate) {
                    // The identifier is optional in this record, hence the dash, as in the list.
                    return text::format("VAT window {} is {}%.", rate.uuid.value_or("-"),
                                        format_cents_as_decimal(rate.basisPoints));
                });
        });
}

Status run_billing_discounts(platform::Context& context, const GlobalOptions& globals,
                             const cli::billing_command::Discounts& /*args*/) {
    using namespace billing_price_book;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    auto codes = client::call<operations::PlatformBillingDiscountIndex>(client, {});
    if (!codes) return render_api_error(codes.error(), "discount codes");
    // The text shows just the identifier, which ending a code asks for, and the code, which
    // redeeming asks for; the other fields are left to the JSON. With no codes the text is empty.
    std::vector<Text> lines;
    for (const auto& code : codes->items) lines.push_back(text::format("{}  {}", code.uuid, code.code));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("discounts", "items", json_list(codes->items)), text::join(lines, "\n"));
}

Status run_billing_discount_issue(platform::Context& context, const GlobalOptions& globals,
                                  const cli::billing_command::discount::Issue& args) {
    using namespace billing_price_book;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    // Parsed before the gate, so a file that does not describe a discount stops the command before
    // any confirmation.
    HARBRIX_TRY(api::StoreBillingDiscountCodeRequest request,
                billing::read_billing_request_file("discount issue", args.file,
                                                   &api::read_store_billing_discount_code_request));
    // The description is fixed and repeats none of the file's contents; the terms being confirmed
    // are the ones in the file.
    return run_gated_write(
        context, globals,
        "Issue the discount promise described in --file. Existing documents remain unchanged.",
        [&]() -> Result<api::BillingDiscountCodeData> {
            auto issued = client::call<operations::PlatformBillingDiscountStore>(client, {}, {}, &request);
            if (!issued) return render_api_error(issued.error(), "issuing a discount code");
            return std::move(*issued);
        },
        [&](const WriteOutcome<api::BillingDiscountCodeData>& outcome) {
            // Prints the identifier and the code in the same layout as the list.
            return print_discount_code_write(context, globals, outcome, [](const api::BillingDiscountCodeData& code) {
                return text::format("{}  {}", code.uuid, code.code);
            });
        });
}

Status run_billing_discount_end(platform::Context& context, const GlobalOptions& globals,
                                const cli::billing_command::discount::End& args) {
    using namespace billing_price_book;
    HARBRIX_TRY(ApiClient client, billing::open_billing_client(context, globals));
    // Confirms by identifier alone. The code is not looked up first, so its wording is not shown
    // here.
    return run_gated_write(
        context, globals,
        text::format("End discount {}. Existing price windows remain in force.", args.code_uuid),
        [&]() -> Result<api::BillingDiscountCodeData> {
            // There is no body: the identifier in the path is all the request carries.
            auto ended = client::call<operations::PlatformBillingDiscountEnd>(client, {args.code_uuid});
            if (!ended) return render_api_error(ended.error(), "ending a discount code");
            return std::move(*ended);
        },
        [&](const WriteOutcome<api::BillingDiscountCodeData>& outcome) {
            return print_discount_code_write(context, globals, outcome, [](const api::BillingDiscountCodeData& code) {
                return text::format("Ended {}", code.uuid);
            });
        });
}

Status run_billing_discount_redeem(platform::Context& context, const GlobalOptions& globals,
                                   const cli::billing_command::discount::Redeem& args) {
    using namespace billing_price_book;
    // The company has to be resolved here because it is both the path of the request and part of
    // the sentence being confirmed.
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    const api::RedeemBillingDiscountCodeRequest body{args.code};
    return run_gated_write(
        context, globals,
        text::format("Redeem discount {} for {}. This changes its future price.", args.code, open.company),
        [&]() -> Result<api::BillingDiscountCodeRedemptionData> {
            // The company goes in the path and the code in the body. This takes the code itself,
            // where ending a discount takes its identifier.
            auto redeemed =
                client::call<operations::CompanyBillingDiscountRedeem>(open.client, {open.company}, {}, &body);
            if (!redeemed) return render_api_error(redeemed.error(), "redeeming a discount code");
            return std::move(*redeemed);
        },
        [&](const WriteOutcome<api::BillingDiscountCodeRedemptionData>& outcome) {
            // The answer is a redemption and not a discount code, so print_discount_code_write
            // does not fit. The text is a fixed sentence; the details of the redemption appear in
            // the JSON alone.
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const api::BillingDiscountCodeRedemptionData& redemption) {
                    return json::to_json_value(redemption);
                },
                [](const api::BillingDiscountCodeRedemptionData&) { return Text("Discount redeemed."); });
        });
}

}  // namespace harbrix
