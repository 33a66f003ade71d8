#include "write/outcome.hpp"

#include <fmt/format.h>

namespace harbrix::detail {

Json plain_write_json(const Text& description, const Json* result) {
    Json value = Json::object();
    value["sent"] = result != nullptr;
    value["description"] = description.shown(TextTarget::Bytes);
    if (result != nullptr) {
        value["result"] = *result;
    }
    return value;
}

Json kind_tagged_json(std::string_view kind, Json plain) {
    Json value = Json::object();
    value["kind"] = kind;
    value["outcome"] = std::move(plain);
    return value;
}

std::string write_string_text(const Text& description, const std::string* rendered) {
    if (rendered == nullptr) {
        return fmt::format("Would: {}\nNothing was sent (--dry-run).", description.shown(TextTarget::Bytes));
    }
    return fmt::format("{}\n{}", description.shown(TextTarget::Bytes), *rendered);
}

Text write_text(const Text& description, const Text* rendered) {
    if (rendered == nullptr) return text::format("Would: {}\nNothing was sent (--dry-run).", description);
    return text::format("{}\n{}", description, *rendered);
}

}  // namespace harbrix::detail

namespace harbrix {

Json add_readiness_json(Json plain, Json readiness) {
    plain["readiness"] = std::move(readiness);
    return plain;
}

}  // namespace harbrix
