#include "model/domains/transfer.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

namespace {
// Members this client does not know still count towards the nesting limit of these answers
// and files.
constexpr json::ReadOptions kNesting{.unknown_members_spend_budget = true};
}  // namespace

Result<DomainTransferData> parse_domain_transfer_data(std::string_view body) {
    return json::parse_json_body<DomainTransferData>(body, kNesting);
}

}  // namespace harbrix::api
