/*
 * Maps one JSON word to a workload type: `redis-durable` gives `redis_durable`, `static` gives
 * `static_site`.
 */
#include "model/hosting/seed_requests.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<SeedWorkloadType> convert_value_to_seed_workload_type(const json::Json& value) {
    return json::convert_json_value<SeedWorkloadType>(value);
}

}  // namespace harbrix::api
