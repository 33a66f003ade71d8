/*
 * Turns the pool, price and NVMe block records into JSON values, one function per record type. The
 * functions share no state, and each passes its record whole to the generic record writer.
 */
#include "model/hosting/pool.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_company_pool_data_json(const HostingCompanyPoolData& pool) {
    return json::to_json_value(pool);
}

json::Json write_hosting_pool_price_data_json(const HostingPoolPriceData& price) {
    return json::to_json_value(price);
}

json::Json write_hosting_nvme_blocks_data_json(const HostingNvmeBlocksData& held) {
    return json::to_json_value(held);
}

json::Json write_hosting_nvme_block_quote_data_json(const HostingNvmeBlockQuoteData& quote) {
    return json::to_json_value(quote);
}

}  // namespace harbrix::api
