#pragma once
// The price quotes that the pool purchases read before their gate.

#include <cstdint>
#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/hosting/pool.hpp"

namespace harbrix {

// The price of a number of pool units, or of NVMe blocks; the number is sent as given and the
// failure names it.
Result<api::HostingPoolPriceData> quote_pool_capacity(const ApiClient& client, std::string_view company,
                                                      std::int64_t unit_quantity);

Result<api::HostingNvmeBlockQuoteData> quote_nvme_blocks(const ApiClient& client, std::string_view company,
                                                         std::int64_t blocks);

}  // namespace harbrix
