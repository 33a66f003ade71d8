/*
 * Converts an already parsed JSON value, not body text, so "restore" becomes
 * PlatformOperationKind::restore.
 */
#include "model/hosting/backups.hpp"
#include "json/read_record.hpp"


namespace harbrix::api {

Result<PlatformOperationKind> convert_value_to_platform_operation_kind(const json::Json& value) {
    return json::convert_json_value<PlatformOperationKind>(value);
}

}  // namespace harbrix::api
