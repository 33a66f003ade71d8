/*
 * Reads a plain answer's JSON text into its one-member message record.
 */
#include "model/shared/envelopes.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<MessageData> parse_message_data(std::string_view body) {
    return json::parse_json_body<MessageData>(body);
}

}  // namespace harbrix::api
