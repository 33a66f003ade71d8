/*
 * Converts JSON values to the engine and service-type enums, with any failure carried in the
 * returned Result.
 */
#include "model/databases/databases.hpp"
#include "json/read_record.hpp"


namespace harbrix::api {

Result<DatabaseEngine> convert_value_to_database_engine(const json::Json& value) {
    return json::convert_json_value<DatabaseEngine>(value);
}

// "redis" is a word here but not among the engines.
Result<ServiceType> convert_value_to_service_type(const json::Json& value) {
    return json::convert_json_value<ServiceType>(value);
}

}  // namespace harbrix::api
