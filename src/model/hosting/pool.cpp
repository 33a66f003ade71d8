#include "model/hosting/pool.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingCompanyPoolData> parse_hosting_company_pool_data(std::string_view body) {
    return json::parse_json_body<HostingCompanyPoolData>(body);
}

Result<HostingPoolPriceData> parse_hosting_pool_price_data(std::string_view body) {
    return json::parse_json_body<HostingPoolPriceData>(body);
}

Result<HostingNvmeBlocksData> parse_hosting_nvme_blocks_data(std::string_view body) {
    return json::parse_json_body<HostingNvmeBlocksData>(body);
}

Result<HostingNvmeBlockQuoteData> parse_hosting_nvme_block_quote_data(std::string_view body) {
    return json::parse_json_body<HostingNvmeBlockQuoteData>(body);
}

Result<HostingCompanyNvmeBlocksData> parse_hosting_company_nvme_blocks_data(std::string_view body) {
    return json::parse_json_body<HostingCompanyNvmeBlocksData>(body);
}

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
