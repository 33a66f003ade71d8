#include "model/hosting/hostname_vocabulary.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingGeneratedHostnameVocabularyData> parse_hosting_generated_hostname_vocabulary_data(
    std::string_view body) {
    return json::parse_json_body<HostingGeneratedHostnameVocabularyData>(body);
}

Result<HostingGeneratedHostnameWordData> parse_hosting_generated_hostname_word_data(
    std::string_view body) {
    return json::parse_json_body<HostingGeneratedHostnameWordData>(body);
}

Result<HostnameWordPosition> convert_value_to_hostname_word_position(const json::Json& value) {
    return json::convert_json_value<HostnameWordPosition>(value);
}

}  // namespace harbrix::api
