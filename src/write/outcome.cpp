/*
 * Builds the envelopes that the renderer templates fill in; in both the JSON and the text, a null
 * answer pointer is what marks a dry run.
 */
#include "write/outcome.hpp"

namespace harbrix::detail {

Json plain_write_json(const Text& description, const Json* result) {
    Json value = Json::object();
    // An answer that is itself JSON null still arrives as a non-null pointer: "sent" is true and
    // "result" is null.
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
