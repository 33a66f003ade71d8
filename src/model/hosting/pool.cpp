#include "model/hosting/pool.hpp"

#include "json/read_record.hpp"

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

}  // namespace harbrix::api
