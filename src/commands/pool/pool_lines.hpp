#pragma once
// The texts of a company's capacity pool: the pool itself, its prices, and the priced lines of
// the quotes.

#include <string>
#include <string_view>

#include "model/hosting/pool.hpp"
#include "output/text.hpp"

namespace harbrix {

// "{blocks} block(s) at {monthly price} a month for {monthlyPeriod}"
std::string render_nvme_block_quote_line(const api::HostingNvmeBlockQuoteData& quote);

// "  {label}: {quantity} × {priceKey} = {monthly price}", the price in `currency`.
std::string render_pool_line_price(std::string_view label, const api::HostingPoolLinePriceData& line,
                                   std::string_view currency);

// "{}m CPU requested, {}m limit, {}Mi memory requested, {}Mi limit, {}Mi storage"
std::string render_budget_line(const api::HostingBudgetData& budget);

// "{monthly price} a month for {period}", or, without a stated total,
// "{quantity} unit(s) with no stated monthly price for {period}".
std::string render_pool_price_text(const api::HostingPoolPriceData& price);

// The pool's holding, budgets, price and bought storage; one paragraph when no pool is recorded.
Text render_capacity_pool_text(const api::HostingCompanyPoolData& pool);


}  // namespace harbrix
