/*
 * Builds a two-member JSON object whose second key is chosen by the caller.
 */
#include "commands/common/kind_answer.hpp"

namespace harbrix {

Json make_kind_answer(std::string_view kind, std::string_view member, Json value) {
    Json answer = Json::object();
    answer["kind"] = kind;
    answer[std::string(member)] = std::move(value);
    return answer;
}

}  // namespace harbrix
