/*
 * Converts a JSON value to a WorkloadType, returning the converter's Result unchanged.
 */
#include "model/hosting/services.hpp"
#include "json/read_record.hpp"


namespace harbrix::api {

Result<WorkloadType> convert_value_to_workload_type(const json::Json& value) {
    return json::convert_json_value<WorkloadType>(value);
}

}  // namespace harbrix::api
