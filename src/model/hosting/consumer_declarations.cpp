/*
 * Turns the body of a consumer declaration answer into a typed listing, or a Result holding the
 * failure.
 */
#include "model/hosting/consumer_declarations.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingConsumerDeclarationListingData> parse_hosting_consumer_declaration_listing_data(
    std::string_view body) {
    return json::parse_json_body<HostingConsumerDeclarationListingData>(body);
}

}  // namespace harbrix::api
