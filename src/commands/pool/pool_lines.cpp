#include "commands/pool/pool_lines.hpp"

#include <fmt/format.h>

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

}  // namespace harbrix
