/*
 * Turns the listing of runs and schedules, one run's output or the answer to a started schedule
 * into JSON. Each function hands its whole record to the same generic writer.
 */
#include "model/applications/process_runs.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_process_runs_data_json(const HostingProcessRunsData& runs) {
    return json::to_json_value(runs);
}

json::Json write_hosting_process_run_log_data_json(const HostingProcessRunLogData& log) {
    return json::to_json_value(log);
}

json::Json write_hosting_process_schedule_run_data_json(const HostingProcessScheduleRunData& run) {
    return json::to_json_value(run);
}

}  // namespace harbrix::api
