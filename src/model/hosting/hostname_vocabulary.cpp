/*
 * Converts a JSON value to a hostname word position; failure comes back in the `Result`.
 */
#include "model/hosting/hostname_vocabulary.hpp"
#include "json/read_record.hpp"


namespace harbrix::api {

Result<HostnameWordPosition> convert_value_to_hostname_word_position(const json::Json& value) {
    return json::convert_json_value<HostnameWordPosition>(value);
}

}  // namespace harbrix::api
