/*
 * Turns a contact file into a typed registrar contact request. The file passes through stages that
 * run in a fixed order, and the first one to fail ends the read with its own message: the capped
 * read, the JSON parse, the object check, the required texts, the mode, and the conversion to the
 * request type. Accepted values are gathered in a new JSON object, so the conversion sees only
 * what was copied on purpose.
 */
#include "commands/registrar/contact_file.hpp"

#include <fmt/format.h>

#include <array>
#include <filesystem>
#include <string>

#include "core/optional_text.hpp"
#include "core/utf8.hpp"
#include "json/read_record.hpp"
#include "commands/registrar/registrar_options.hpp"
#include "platform/files.hpp"

namespace harbrix {
namespace registrar_contact_file {
namespace {

using json::Json;

// A member that is a text, trimmed; nothing for anything else or a blank text.
std::optional<std::string> trimmed_member(const Json& file, const char* name) {
    // The type test must come before get_ref, which needs a member that really holds a string. A
    // number or null therefore counts as missing.
    auto member = file.find(name);
    if (member == file.end() || !member->is_string()) return std::nullopt;
    return trim_to_optional_text(member->get_ref<const std::string&>());
}

}  // namespace
}  // namespace registrar_contact_file

Result<api::RegistrarContactRequest> read_registrar_contact_file(std::string_view path) {
    using namespace registrar_contact_file;
    auto read = platform::read_regular_file(std::filesystem::path(std::string(path)), kContactFileLimit,
                                            platform::Links::Follow);
    switch (read.status) {
        case platform::FileReadStatus::Read:
            break;
        // Both cases share one message because it states both conditions, the regular file and the
        // size limit.
        case platform::FileReadStatus::NotRegular:
        case platform::FileReadStatus::TooLarge:
            return make_unusable_failure(failure_format("The contact file [{}] must be a regular file of at most {} bytes.",
                                                     path, kContactFileLimit));
        case platform::FileReadStatus::OpenFailed:
        case platform::FileReadStatus::ReadFailed:
            return make_contact_file_unreadable_failure(path);
    }
    auto document = json::parse_json_body<Json>(read.bytes);
    if (!document) return make_unusable_failure(failure_format("The contact file [{}] is not valid JSON.", path));
    const Json& file = *document;
    if (!file.is_object()) {
        return make_unusable_failure(failure_format("The contact file [{}] must contain one JSON object.", path));
    }

    static constexpr std::array<const char*, 9> kRequired = {
        "label", "contactPerson", "email", "contactNumber", "country", "province", "postalCode", "address1", "city"};
    Json request = Json::object();
    // The order of the list decides which fault is reported: a file with a blank "label" and no
    // "city" is refused for "label".
    for (const char* name : kRequired) {
        auto value = trimmed_member(file, name);
        if (!value) {
            return make_unusable_failure(
                failure_format("The contact file [{}] needs a non-empty \"{}\" string.", path, name));
        }
        request[name] = std::move(*value);
    }
    // Unlike the texts, the mode is compared without trimming, so " person" and "Person" are both
    // refused.
    auto mode = file.find("mode");
    if (mode == file.end() || !mode->is_string() ||
        (mode->get_ref<const std::string&>() != "person" && mode->get_ref<const std::string&>() != "organisation")) {
        return make_unusable_failure(failure_format("The contact file [{}]'s \"mode\" must be person or organisation.", path));
    }
    request["mode"] = *mode;
    // These members cannot fail here: an "address2" of 7 or of blanks becomes null. The key is
    // written in every case, so the conversion finds an explicit null, not a gap.
    for (const char* name : {"legalOrganisationName", "address2", "address3"}) {
        auto value = trimmed_member(file, name);
        request[name] = value ? Json(std::move(*value)) : Json(nullptr);
    }
    auto contact = api::convert_value_to_registrar_contact_request(request);
    if (!contact) {
        return make_unusable_failure(
            failure_format("The contact file [{}] is not one contact: {}", path, contact.failure().typed_message()));
    }
    return std::move(*contact);
}

}  // namespace harbrix
