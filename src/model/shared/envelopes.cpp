#include "model/shared/envelopes.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<MessageData> parse_message_data(std::string_view body) {
    return json::parse_json_body<MessageData>(body);
}

json::Json write_page_meta_data_json(const PageMetaData& meta) { return json::to_json_value(meta); }

}  // namespace harbrix::api
