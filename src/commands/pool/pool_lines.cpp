#include "commands/pool/pool_lines.hpp"

#include <fmt/format.h>

#include <vector>

#include "clock/timestamp.hpp"
#include "output/money.hpp"

namespace harbrix {

std::string render_nvme_block_quote_line(const api::HostingNvmeBlockQuoteData& quote) {
    return fmt::format("{} block(s) at {} a month for {}", quote.blocks,
                       format_amount_with_vat(quote.monthly, quote.currency), quote.monthlyPeriod);
}

std::string render_pool_line_price(std::string_view label, const api::HostingPoolLinePriceData& line,
                                   std::string_view currency) {
    return fmt::format("  {}: {} \u00d7 {} = {}", label, line.quantity, line.priceKey,
                       format_amount_with_vat(line.monthly, currency));
}

std::string render_budget_line(const api::HostingBudgetData& budget) {
    return fmt::format("{}m CPU requested, {}m limit, {}Mi memory requested, {}Mi limit, {}Mi storage",
                       budget.cpuRequestMillicores, budget.cpuLimitMillicores, budget.memoryRequestMib,
                       budget.memoryLimitMib, budget.storageLimitMib);
}

std::string render_pool_price_text(const api::HostingPoolPriceData& price) {
    if (price.monthly) {
        return fmt::format("{} a month for {}", format_amount_with_vat(*price.monthly, price.currency),
                           price.period);
    }
    return fmt::format("{} unit(s) with no stated monthly price for {}", price.units.quantity, price.period);
}

Text render_capacity_pool_text(const api::HostingCompanyPoolData& pool) {
    if (!pool.units || !pool.recorded) {
        return "No capacity pool is recorded for this company. Staff can use pool provision to assign unbilled "
               "capacity; clients use pool purchase for paid capacity. No pool does not establish whether billing "
               "is active.";
    }
    Text text =
        pool.agreed
            ? text::format("A pool of {} unit(s) is recorded as an agreed capacity holding. An agreement alone does "
                          "not activate billing.",
                          *pool.units)
            : text::format("A pool of {} unit(s) is recorded, but not as an agreed holding: it records what the "
                          "company already holds, so admission grants no slice from it.",
                          *pool.units);
    const auto budget = [&](std::string_view label, const std::optional<api::HostingBudgetData>& value) {
        if (value) text += text::format("\n  {}: {}", label, render_budget_line(*value));
    };
    budget("total", pool.total);
    budget("allocated", pool.allocated);
    budget("remaining", pool.remaining);
    if (pool.monthly) {
        text += text::format("\n  monthly price quote (not billing status): {}", render_pool_price_text(*pool.monthly));
    } else if (pool.monthlyUnavailable) {
        text += text::format("\n  monthly price unavailable: {}", *pool.monthlyUnavailable);
    }
    if (pool.purchasedStorage && pool.purchasedStorage->blocks) {
        const auto& bought = *pool.purchasedStorage;
        text += text::format("\n  bought storage: {} block(s), {}Mi added to the pool", *bought.blocks,
                             pool.purchasedStorageMib.value_or(0));
        if (bought.usableFrom) text += text::format(", usable from {}", date_part_of_timestamp(*bought.usableFrom));
    }
    return text;
}

}  // namespace harbrix
