/*
 * Reads one user from JSON text into a typed record.
 */
#include "model/tenant/users.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<UserData> parse_user_data(std::string_view body) {
    return json::parse_json_body<UserData>(body);
}

}  // namespace harbrix::api
