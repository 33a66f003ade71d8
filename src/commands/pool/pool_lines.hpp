#pragma once
// The priced lines of a company's capacity pool: the monthly line of an NVMe block quote, and
// one line of a pool quote.

#include <string>
#include <string_view>

#include "model/hosting/pool.hpp"

namespace harbrix {

// "{blocks} block(s) at {monthly price} a month for {monthlyPeriod}"
std::string render_nvme_block_quote_line(const api::HostingNvmeBlockQuoteData& quote);

// "  {label}: {quantity} × {priceKey} = {monthly price}", the price in `currency`.
std::string render_pool_line_price(std::string_view label, const api::HostingPoolLinePriceData& line,
                                   std::string_view currency);

}  // namespace harbrix
