/*
 * Shows, prices and changes a company's capacity units and NVMe storage blocks. Each command first
 * opens a client together with the company it acts for. The reads make their call and print the
 * result. The writes that cost money fetch a price before the gate and put it in the description,
 * so it is known before anything is sent; the gated callback then sends just the quantity. The
 * callbacks use the command's locals by reference and must not outlive it.
 */
#include "commands/pool/pool.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/pool.hpp"
#include "api/render_error.hpp"
#include "cli/tree/pool.hpp"
#include "clock/timestamp.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/pool/pool_lines.hpp"
#include "commands/pool/pool_quotes.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/money.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace pool {
namespace {

using api::HostingCompanyPoolData;
using api::HostingNvmeBlockQuoteData;
using api::HostingPoolPriceData;

// Starts with a line break because it is appended straight after the last line of both quote
// texts.
constexpr Layout kNothingBought = "\nNothing was bought: a quote states a price and agrees to none.";

// Builds the text from what the quote contains. The storage price and the reason for a missing one
// are tested separately, so each appears whenever the quote has it.
Text render_pool_quote_text(const HostingPoolPriceData& quote) {
    Text text = text::format("{} unit(s) for a full billing month, {}, {}\n{}", quote.units.quantity, quote.period,
                             quote.currency, render_pool_line_price("units", quote.units, quote.currency));
    if (quote.nvmeBlocks) {
        text += text::format("\n{}", render_pool_line_price("bought storage", *quote.nvmeBlocks, quote.currency));
    }
    if (quote.nvmeUnavailable) text += text::format("\n  bought storage is not priced: {}", *quote.nvmeUnavailable);
    // The total is taken from the quote and not added up from the lines above; when the quote has
    // none, the text says so instead of showing a sum of its own.
    text += quote.monthly ? text::format("\n  monthly {}", format_amount_with_vat(*quote.monthly, quote.currency))
                          : Text("\n  no monthly total is stated for this quantity");
    return text + kNothingBought;
}

// A count alone is not enough: the holding must also be marked as recorded, or the text says that
// no blocks are recorded. A recorded count of 0 passes the test and reads "The company holds 0
// block(s)".
Text render_held_blocks_text(const api::HostingNvmeBlocksData& held) {
    const auto& holding = held.holding;
    if (!holding.blocks || !holding.recorded) {
        return "No NVMe blocks are recorded for this company, so its environments draw only the storage its pool "
               "includes.";
    }
    // One sentence grown from optional parts, which is why the full stop is added last. With 2
    // blocks, 2000 bytes and no start time it reads "The company holds 2 block(s), 2000 bytes."
    Text text = text::format("The company holds {} block(s)", *holding.blocks);
    if (holding.usableFrom) text += text::format(", usable from {}", date_part_of_timestamp(*holding.usableFrom));
    if (holding.capacityBytes) text += text::format(", {} bytes", *holding.capacityBytes);
    text += ".";
    // A current price comes first; the reason for a missing one is shown only without it. With
    // neither, no price line is printed.
    if (held.current) {
        text += text::format("\n  monthly: {}", render_nvme_block_quote_line(*held.current));
    } else if (held.unavailable) {
        text += text::format("\n  monthly price unavailable: {}", *held.unavailable);
    }
    return text;
}

// The count is printed twice, in the heading and in the price line. What follows the
// multiplication sign is the price key, a name and not an amount, and the result is the monthly
// amount from the quote; nothing is multiplied here.
Text render_blocks_quote_text(const HostingNvmeBlockQuoteData& quote) {
    return text::format("{} block(s) for a full billing month, {}, {}\n  blocks: {} \u00d7 {} = {}\n  capacity: {} "
                        "bytes{}",
                        quote.blocks, quote.monthlyPeriod, quote.currency, quote.blocks, quote.priceKey,
                        format_amount_with_vat(quote.monthly, quote.currency), quote.capacityBytes, kNothingBought);
}


}  // namespace
}  // namespace pool

// Lies outside the unnamed namespace, so other sources can link to it. The quantity is passed on
// without a range check, which leaves a zero or negative number for the API to judge, and its
// refusal is worded with that number.
Result<api::HostingPoolPriceData> quote_pool_capacity(const ApiClient& client, std::string_view company,
                                                 std::int64_t unit_quantity) {
    using namespace pool;
    auto quote = client::call<operations::HostingPoolQuote>(client, {std::string(company)}, {unit_quantity});
    if (!quote) return render_api_error(quote.error(), failure_format("the price of {} unit(s) of capacity", unit_quantity));
    return std::move(*quote);
}

// The count is the total to be held, not an addition, because the purchase below sends the same
// number as its target.
Result<api::HostingNvmeBlockQuoteData> quote_nvme_blocks(const ApiClient& client, std::string_view company,
                                                    std::int64_t blocks) {
    using namespace pool;
    auto quote = client::call<operations::HostingNvmeBlocksQuote>(client, {std::string(company)}, {blocks});
    if (!quote) return render_api_error(quote.error(), failure_format("the price of {} NVMe block(s)", blocks));
    return std::move(*quote);
}

// The arguments are left unnamed because nothing is read from them; the company comes from the
// opened client. The text renderer is the one that the provision and agreement answers use too.
Status run_pool_show(platform::Context& context, const GlobalOptions& globals, const cli::Pool&) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto pool = client::call<operations::HostingPoolShow>(open.client, {open.company}, {});
    if (!pool) return render_api_error(pool.error(), failure_format("the capacity pool of {}", open.company));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("pool", "pool", json::to_json_value(*pool)),
                             render_capacity_pool_text(*pool));
}

// Takes its price from the same helper as the purchase, so both commands ask the same operation
// for the same quantity.
Status run_pool_quote(platform::Context& context, const GlobalOptions& globals, const cli::pool::Quote& args) {
    using namespace pool;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(HostingPoolPriceData quote, quote_pool_capacity(open.client, open.company, args.units));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("poolQuote", "quote", json::to_json_value(quote)),
                             render_pool_quote_text(quote));
}

// The quote is fetched before the gate, so a dry run asks for it too, and a quote that fails ends
// the command before any purchase is sent.
Status run_pool_purchase(platform::Context& context, const GlobalOptions& globals, const cli::pool::Purchase& args) {
    using namespace pool;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(HostingPoolPriceData quote, quote_pool_capacity(open.client, open.company, args.units));
    Text description = text::format(
        "Buy {} unit(s) of capacity for {} at {}. This records the company's first pool and starts resource "
        "billing; it buys no environment and agrees no other change.",
        args.units, open.company, render_pool_price_text(quote));
    // The first callback sends the purchase and the second prints the outcome. Both use the opened
    // client or the options by reference, so those locals have to stay alive until the gate
    // returns.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingCompanyPoolActivationData> {
            // The body carries the number of units and no price, so the amount in the description
            // is the one quoted a moment earlier and is not part of the request.
            const api::PoolUnitQuantityRequest body{args.units};
            auto bought = client::call<operations::HostingPoolPurchase>(open.client, {open.company}, {}, &body);
            if (!bought) return render_api_error(bought.error(), "the pool purchase");
            return std::move(*bought);
        },
        [&](const WriteOutcome<api::HostingCompanyPoolActivationData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "poolPurchase", outcome,
                json::to_json_value<api::HostingCompanyPoolActivationData>,
                [](const api::HostingCompanyPoolActivationData& activation) {
                    // The figures come from the activation in the reply, not from the options, so
                    // the text states what was recorded.
                    return text::format(
                        "The pool holds {} unit(s), entitlement {}, and resource billing started {}.\nThis bought "
                        "the company's first units. Changing the quantity afterwards is an agreement, not a second "
                        "purchase; buying bought no environment and granted no slice admission had not already "
                        "allowed.",
                        activation.units, activation.entitlementKind, activation.startedAt);
                });
        });
}

// Fetches no quote, since the units are unbilled. The number is the whole holding: to take a
// company from 3 units to 5, pass 5 and not 2.
Status run_pool_provision(platform::Context& context, const GlobalOptions& globals,
                          const cli::pool::Provision& args) {
    using namespace pool;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    Text description = text::format(
        "Assign {} unbilled unit(s) to {}. This is the company's total holding, not an increment. It starts no "
        "billing, needs no invoice details, and cannot make a billed account free.",
        args.units, open.company);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<HostingCompanyPoolData> {
            const api::PoolUnitQuantityRequest body{args.units};
            auto pool = client::call<operations::PlatformHostingPoolAllowance>(open.client, {open.company}, {}, &body);
            if (!pool) return render_api_error(pool.error(), "the unbilled capacity assignment");
            return std::move(*pool);
        },
        [&](const WriteOutcome<HostingCompanyPoolData>& outcome) {
            return print_kind_tagged_write_outcome(context, output_mode(globals.json), "poolProvision", outcome,
                                    json::to_json_value<api::HostingCompanyPoolData>, [](const HostingCompanyPoolData& pool) {
                                        // The pool is printed with the shared renderer, and a
                                        // closing line sets this apart from a purchase, which does
                                        // start billing.
                                        return render_capacity_pool_text(pool) +
                                               "\nUnbilled capacity assigned. Billing was not activated; no invoice "
                                               "details were required.";
                                    });
        });
}

// Reads the present pool and the quote, checks both, and only then reaches the gate. Both reads
// come before the checks, so a quote that fails is reported even for a company without a recorded
// pool.
Status run_pool_agree(platform::Context& context, const GlobalOptions& globals, const cli::pool::Agree& args) {
    using namespace pool;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto current = client::call<operations::HostingPlatformCompanyPool>(open.client, {open.company}, {});
    if (!current) return render_api_error(current.error(), "the current company pool");
    auto quote = client::call<operations::PlatformHostingPoolAgreementQuote>(open.client, {open.company}, {args.units});
    if (!quote) return render_api_error(quote.error(), "the pool quantity agreement quote");
    // The description below dereferences the unit count, so this test has to come before it. It
    // also keeps the command to changing an existing quantity, not creating a first one.
    if (!current->units || !current->recorded) {
        return make_unusable_failure(
            "This company has no recorded pool quantity to change. Provision or purchase its first pool.");
    }
    // The change is described with its full-month price, so without an exact total the command
    // stops here, before the gate.
    if (!quote->monthly) {
        return make_unusable_failure("The quote states no exact monthly total. No quantity agreement was sent.");
    }
    // Both numbers are totals: with 4 units held and 6 asked for it reads "from 4 to 6 total
    // unit(s)". A higher or a lower number is passed on alike.
    Text description = text::format(
        "Change {}'s agreed capacity from {} to {} total unit(s). Quoted full-month price: {}. Existing billing "
        "entitlement and history are retained.",
        open.company, *current->units, args.units, render_pool_price_text(*quote));
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<HostingCompanyPoolData> {
            const api::PoolUnitQuantityRequest body{args.units};
            auto pool = client::call<operations::PlatformHostingPoolAgreement>(open.client, {open.company}, {}, &body);
            if (!pool) return render_api_error(pool.error(), "the pool quantity agreement");
            return std::move(*pool);
        },
        [&](const WriteOutcome<HostingCompanyPoolData>& outcome) {
            // The reply has the same type as a provision's, so the "poolAgreement" tag is what
            // tells the two apart in the JSON.
            return print_kind_tagged_write_outcome(context, output_mode(globals.json), "poolAgreement", outcome,
                                    json::to_json_value<api::HostingCompanyPoolData>, [](const HostingCompanyPoolData& pool) {
                                        return render_capacity_pool_text(pool) +
                                               "\nExisting billing entitlement and history were retained.";
                                    });
        });
}

// Reads the recorded holding, with its price where the API states one; the quote command below
// prices a count chosen by the user instead.
Status run_pool_blocks_show(platform::Context& context, const GlobalOptions& globals, const cli::pool::Blocks&) {
    using namespace pool;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto held = client::call<operations::HostingNvmeBlocksShow>(open.client, {open.company}, {});
    if (!held) return render_api_error(held.error(), failure_format("the NVMe blocks of {}", open.company));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("poolBlocks", "held", json::to_json_value(*held)),
                             render_held_blocks_text(*held));
}

// Stops at the price. The purchase below starts with the same helper, so the two describe the same
// count in the same terms.
Status run_pool_blocks_quote(platform::Context& context, const GlobalOptions& globals,
                             const cli::pool::blocks::Quote& args) {
    using namespace pool;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(HostingNvmeBlockQuoteData quote, quote_nvme_blocks(open.client, open.company, args.blocks));
    return print_read_answer(
        context, output_mode(globals.json),
        make_kind_answer("poolBlocksQuote", "quote", json::to_json_value(quote)),
        render_blocks_quote_text(quote));
}

// The count is a target. For a company that holds 3 blocks, asking for 5 adds 2, while the quote
// is requested for all 5, so the price shown is for the whole holding and not for the added
// blocks.
Status run_pool_blocks_purchase(platform::Context& context, const GlobalOptions& globals,
                                const cli::pool::blocks::Purchase& args) {
    using namespace pool;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(HostingNvmeBlockQuoteData quote, quote_nvme_blocks(open.client, open.company, args.blocks));
    // The rule about a lower total is stated here but not tested here; such a refusal would come
    // back as the error of the purchase call.
    Text description = text::format(
        "Buy NVMe blocks until {} holds {} at {}. This adds capacity the company's environments draw from and bills "
        "it monthly; it removes nothing, and a total below the current holding is refused because capacity is only "
        "ever added.",
        open.company, args.blocks, render_nvme_block_quote_line(quote));
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<HostingNvmeBlockQuoteData> {
            const api::NvmeBlocksPurchaseRequest body{args.blocks};
            auto bought = client::call<operations::HostingNvmeBlocksStore>(open.client, {open.company}, {}, &body);
            if (!bought) return render_api_error(bought.error(), "the NVMe block purchase");
            return std::move(*bought);
        },
        [&](const WriteOutcome<HostingNvmeBlockQuoteData>& outcome) {
            // The reply has the same type as a quote but describes the holding after the write, so
            // it gets its own tag and a text that says "now holds".
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "poolBlocksPurchase", outcome,
                json::to_json_value<api::HostingNvmeBlockQuoteData>, [](const HostingNvmeBlockQuoteData& held) {
                    return text::format(
                        "The company now holds {} block(s), {} bytes, priced at {} a month for {}.\nThis added "
                        "capacity the company's environments draw from. A total equal to the holding it already had "
                        "writes nothing, and a lower total is refused: blocks are only ever added, and reducing "
                        "capacity is a reviewed request rather than a purchase.",
                        held.blocks, held.capacityBytes, format_amount_with_vat(held.monthly, held.currency),
                        held.monthlyPeriod);
                });
        });
}

}  // namespace harbrix
