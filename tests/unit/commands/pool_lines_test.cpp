// The priced lines of the capacity pool.

#include <gtest/gtest.h>

#include "commands/pool/pool_lines.hpp"

namespace harbrix {
namespace {

TEST(PoolLines, BlockQuoteAndPoolLinePrices) {
    api::HostingNvmeBlockQuoteData quote;
    quote.blocks = 2;
    quote.currency = "ZAR";
    quote.monthly = {11500, 10000, 1500};
    quote.monthlyPeriod = "2027-01";
    EXPECT_EQ(render_nvme_block_quote_line(quote),
              "2 block(s) at ZAR 115.00 including VAT (ZAR 100.00 excluding, VAT ZAR 15.00) a month for 2027-01");

    api::HostingPoolLinePriceData line;
    line.quantity = 3;
    line.priceKey = "pool-unit";
    line.monthly = {345000, 300000, 45000};
    EXPECT_EQ(render_pool_line_price("units", line, "ZAR"),
              "  units: 3 \u00d7 pool-unit = ZAR 3 450.00 including VAT (ZAR 3 000.00 excluding, VAT ZAR 450.00)");
}

}  // namespace
}  // namespace harbrix
