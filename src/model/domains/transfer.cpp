/*
 * Reads one domain transfer from a JSON body, with `kDomainsNesting` as the nesting bound for the
 * parse.
 */
#include "model/domains/transfer.hpp"

#include "json/read_record.hpp"
#include "model/domains/read_options.hpp"

namespace harbrix::api {

Result<DomainTransferData> parse_domain_transfer_data(std::string_view body) {
    return json::parse_json_body<DomainTransferData>(body, kDomainsNesting);
}

}  // namespace harbrix::api
