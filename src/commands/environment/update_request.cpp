/*
 * Restates a fetched environment as an update request; nothing is sent from here. update_value
 * assembles a Json value, asking workload_item for each workload, which in turn has move_request
 * work out the CPU and the memory pair. The finished value then goes through the model's converter
 * to become the typed request. A failure at either stage returns through
 * build_environment_update_request, which puts the environment's uuid in front of the cause.
 */
#include "commands/environment/update_request.hpp"

#include "json/write_record.hpp"
#include "output/failure_text.hpp"
#include "output/json.hpp"

namespace harbrix {
namespace environment_update_request {
namespace {

// The new request and the limit that keeps the old distance to it, or the member that would
// leave 64 bits.
struct MovedPair {
    std::int64_t request = 0;
    std::int64_t limit = 0;
};

// Without a given value the current request stands, and the limit then works out to its old value
// as well.
Result<MovedPair> move_request(std::optional<std::int64_t> given, std::int64_t request,
                               std::int64_t limit, std::string_view limit_member,
                               const std::string& workload) {
    MovedPair moved{given.value_or(request), 0};
    std::int64_t distance = 0;
    // A request of 200 with a limit of 500 lies 300 apart, so a given 300 moves the limit to 600.
    // A limit below its request gives a negative distance, which is kept the same way. The
    // builtins report overflow as true, where plain signed arithmetic would be undefined, and the
    // `||` stops before a distance that did not fit is added.
    if (__builtin_sub_overflow(limit, request, &distance) ||
        __builtin_add_overflow(moved.request, distance, &moved.limit)) {
        return make_unusable_failure(text::format("the {} of workload {} would leave the range of a "
                                                  "64-bit number",
                                                  limit_member, workload));
    }
    return moved;
}

Result<Json> workload_item(const api::HostingWorkloadData& workload, std::optional<std::int64_t> cpu,
                           std::optional<std::int64_t> memory,
                           const std::optional<RuntimeOverride>& runtime) {
    const auto& current = workload.resources;
    HARBRIX_TRY(MovedPair new_cpu, move_request(cpu, current.cpuRequestMillicores,
                                                current.cpuLimitMillicores, "cpuLimitMillicores",
                                                workload.name));
    HARBRIX_TRY(MovedPair new_memory, move_request(memory, current.memoryRequestMib,
                                                   current.memoryLimitMib, "memoryLimitMib",
                                                   workload.name));
    Json item = Json::object();
    item["type"] = workload.type;
    item["name"] = workload.name;
    item["replicas"] = workload.replicas;
    // A missing web server is written as an explicit null, unlike an unset `reset` below, whose
    // key is removed.
    item["webServer"] = workload.webServer ? Json(*workload.webServer) : Json(nullptr);
    item["resources"] = Json{{"cpuRequestMillicores", new_cpu.request},
                             {"cpuLimitMillicores", new_cpu.limit},
                             {"memoryRequestMib", new_memory.request},
                             {"memoryLimitMib", new_memory.limit}};
    // An override left unset stays unset: a null `reset` would read as a request to clear.
    Json tuning = json::to_json_value(workload.tuning.overrides);
    // `contains` is asked first because operator[] on a Json that is not const would add the
    // missing key.
    if (tuning.contains("reset") && tuning["reset"].is_null()) tuning.erase("reset");
    item["tuning"] = std::move(tuning);
    // Only the workload with the matching uuid gets this key. An override that matches none leaves
    // the request as it would be without one, so the uuid has to come from this same environment.
    if (runtime && runtime->workload_uuid == workload.uuid) item["runtimeVersion"] = runtime->version;
    return item;
}

Result<Json> update_value(const api::HostingEnvironmentData& environment,
                          std::optional<std::int64_t> cpu, std::optional<std::int64_t> memory,
                          const std::optional<RuntimeOverride>& runtime) {
    Json workloads = Json::array();
    for (const auto& workload : environment.workloads) {
        HARBRIX_TRY(Json item, workload_item(workload, cpu, memory, runtime));
        workloads.push_back(std::move(item));
    }
    Json volumes = Json::array();
    for (const auto& volume : environment.volumes) {
        volumes.push_back(Json{{"type", volume.type}, {"name", volume.name}, {"sizeMib", volume.sizeMib}});
    }
    const auto& budget = environment.budget;
    Json value = Json::object();
    value["workloads"] = std::move(workloads);
    value["volumes"] = std::move(volumes);
    // The generation goes along exactly as it was read with this shape; it is not advanced here.
    value["desiredGeneration"] = environment.desiredGeneration;
    // The budget is copied as read and does not follow a new reservation, even when the workloads'
    // requests and limits grow.
    value["budget"] = Json{{"cpuRequestMillicores", budget.cpuRequestMillicores},
                           {"cpuLimitMillicores", budget.cpuLimitMillicores},
                           {"memoryRequestMib", budget.memoryRequestMib},
                           {"memoryLimitMib", budget.memoryLimitMib},
                           {"storageLimitMib", budget.storageLimitMib}};
    return value;
}

}  // namespace
}  // namespace environment_update_request

Result<api::UpdateHostingEnvironmentRequest> build_environment_update_request(
    const api::HostingEnvironmentData& environment, std::optional<std::int64_t> cpu,
    std::optional<std::int64_t> memory, const std::optional<RuntimeOverride>& runtime) {
    using namespace environment_update_request;
    // Both stages below fail through this wrapper, which keeps the cause's own text and makes the
    // outcome an unusable failure.
    auto fail = [&](const CommandFailure& cause) {
        return make_unusable_failure(text::format("Environment {} could not be described as an update: {}",
                                                  environment.uuid, failure_message_text(cause)));
    };
    auto value = update_value(environment, cpu, memory, runtime);
    if (!value) return fail(value.failure());
    auto request = api::convert_value_to_update_hosting_environment_request(std::move(*value));
    if (!request) return fail(request.failure());
    return std::move(*request);
}

}  // namespace harbrix
