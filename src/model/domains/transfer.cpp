#include "model/domains/transfer.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<DomainTransferData> parse_domain_transfer_data(std::string_view body) {
    return json::parse_json_body<DomainTransferData>(body);
}

}  // namespace harbrix::api
