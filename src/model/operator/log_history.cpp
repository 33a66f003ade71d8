/*
 * Reads one window of log history from JSON text into a ClientLogHistoryData.
 */
#include "model/operator/log_history.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<ClientLogHistoryData> parse_client_log_history_data(std::string_view body) {
    return json::parse_json_body<ClientLogHistoryData>(body);
}

}  // namespace harbrix::api
