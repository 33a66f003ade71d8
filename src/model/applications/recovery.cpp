/*
 * Turns one recovery, with its nested URL repair and verified totals, into a JSON value.
 */
#include "model/applications/recovery.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_application_recovery_data_json(const HostingApplicationRecoveryData& recovery) {
    return json::to_json_value(recovery);
}

}  // namespace harbrix::api
