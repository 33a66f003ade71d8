#include "model/applications/recovery.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingApplicationRecoveryData> parse_hosting_application_recovery_data(std::string_view body) {
    return json::parse_json_body<HostingApplicationRecoveryData>(body);
}

json::Json write_hosting_application_recovery_data_json(const HostingApplicationRecoveryData& recovery) {
    return json::to_json_value(recovery);
}

}  // namespace harbrix::api
