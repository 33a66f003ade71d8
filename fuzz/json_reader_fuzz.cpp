// Feeds arbitrary bytes to the record reader. Besides not crashing, a body that reads must
// write back into a body that reads to the same record, and a body the reader accepts as a
// JSON value must be JSON that nlohmann accepts too.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/read_record.hpp"
#include "json/write_record.hpp"
#include "model/shared/envelopes.hpp"

namespace fuzzing {

using namespace harbrix;

enum class Engine : std::uint8_t { mariadb, postgres, mysql, other };
// catch_all gives words outside the list a value, so "oracle" reads as other rather than failing.
// The word itself is then lost, which the round trip tolerates because it compares written text,
// not the input.
constexpr auto wire_words(Engine) {
    return json::words("mariadb", "postgres", "mysql", "other").catch_all(Engine::other);
}

struct Node {
    // A vector of the still incomplete Node is allowed since C++17 and makes the record recursive,
    // so the input decides how deep reading and writing go.
    std::vector<Node> children;
    std::optional<json::Uuid> id;
    std::optional<std::string> label;
};
BOOST_DESCRIBE_STRUCT(Node, (), (children, id, label))

struct Everything {
    std::optional<std::vector<std::int64_t>> counts;
    std::optional<Engine> engine;
    std::optional<api::ValidationErrorDataErrors> errors;
    std::optional<json::Json> extra;
    json::Defaulted<bool> flag{false};
    std::optional<Node> node;
    json::Tristate<std::string> note;
    std::optional<double> number;
    std::optional<api::PageMetaData> page;
    std::optional<std::uint32_t> small;
    json::Omittable<bool> sparse;
    std::optional<api::ProgressStatus> status;
};
BOOST_DESCRIBE_STRUCT(Everything, (), (counts, engine, errors, extra, flag, node, note, number,
                                       page, small, sparse, status))

// Its failures name wrongly typed values without quoting them.
struct Secret {
    // Static and left out of the described list below, so it marks the type without being a member
    // that JSON could fill.
    static constexpr bool json_secret = true;
    std::string name;
    std::optional<Node> node;
    std::string value;
};
BOOST_DESCRIBE_STRUCT(Secret, (), (name, node, value))

void check_round_trip(std::string_view body) {
    auto first = json::parse_json_body<Everything>(body);
    if (!first) return;
    const std::string written = json::write_request_json(*first);
    auto second = json::parse_json_body<Everything>(written);
    if (!second) std::abort();
    // The records define no equality, so their written forms stand in for them. The input cannot
    // be the yardstick, since its spacing or member order may differ from the writer's; the second
    // writing must match the first byte for byte.
    if (json::write_request_json(*second) != written) std::abort();
    (void)json::to_json_value(*second).dump(2, ' ', false, json::Json::error_handler_t::replace);
}

void check_value(std::string_view body) {
    auto value = json::parse_json_body<json::Json>(body);
    if (!value) return;
    // The check runs one way: a body the reader refuses has already returned above, even if
    // nlohmann would take it.
    if (!json::Json::accept(body)) std::abort();
    (void)json::convert_json_value<Everything>(*value);
    (void)json::convert_json_value<api::ValidationErrorData>(*value);
}

}  // namespace fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view borrows the fuzzer's bytes, which carry no terminating null, and holds only for
    // this call.
    std::string_view body(reinterpret_cast<const char*>(data), size);
    fuzzing::check_round_trip(body);
    fuzzing::check_value(body);
    (void)harbrix::json::parse_json_body<harbrix::api::ValidationErrorData>(body);
    (void)harbrix::json::parse_json_body<harbrix::api::MessageData>(
        body, {.unknown_members_spend_budget = true});
    (void)harbrix::json::parse_json_body<std::vector<harbrix::api::PageMetaData>>(body);
    (void)harbrix::json::parse_json_body<fuzzing::Secret>(body);
    return 0;
}
