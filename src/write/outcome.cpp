#include "write/outcome.hpp"

namespace harbrix::detail {

Json plain_write_json(std::string_view description, const Json* result) {
    Json value = Json::object();
    value["sent"] = result != nullptr;
    value["description"] = description;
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

// A description is the program's own sentence about the write, on lines of its own where it
// needs more than one, so its line breaks stay.
Text write_text(std::string_view description, const Text* rendered) {
    return write_text(Text::block(description), rendered);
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
