#include "model/applications/process_runs.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingProcessRunsData> parse_hosting_process_runs_data(std::string_view body) {
    return json::parse_json_body<HostingProcessRunsData>(body);
}

Result<HostingProcessRunLogData> parse_hosting_process_run_log_data(std::string_view body) {
    return json::parse_json_body<HostingProcessRunLogData>(body);
}

Result<HostingProcessScheduleRunData> parse_hosting_process_schedule_run_data(std::string_view body) {
    return json::parse_json_body<HostingProcessScheduleRunData>(body);
}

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
