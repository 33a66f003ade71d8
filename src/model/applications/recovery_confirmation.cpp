/*
 * Reads a JSON value into the intake a confirmation sends; the record's member types set what is
 * accepted.
 */
#include "model/applications/recovery_confirmation.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<ConfirmHostingApplicationRecoveryRequestIntake>
convert_value_to_confirm_hosting_application_recovery_request_intake(const json::Json& value) {
    return json::convert_json_value<ConfirmHostingApplicationRecoveryRequestIntake>(value);
}

}  // namespace harbrix::api
