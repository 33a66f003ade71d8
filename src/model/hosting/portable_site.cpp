/*
 * Lays the user's selection and bindings files over default requests and converts the outcome to
 * typed records. Both public functions go through one template, which checks for an object, merges
 * and converts. A selection file is itself the object to merge, while a bindings file wraps up to
 * two such objects, and the first failure ends the work.
 */
#include "model/hosting/portable_site.hpp"

#include <fmt/format.h>

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

namespace hosting_portable_site {
namespace {

CommandFailure not_one_object(std::string_view label, std::string_view path) {
    return make_unusable_failure(
        failure_format("The {} file [{}] must contain one JSON object.", label, path));
}

// The record's members at their defaults (empty lists and maps, false), each replaced by the
// file's member of the same name; names the record does not declare are skipped by the
// conversion.
template <class Request>
Result<Request> convert_over_defaults(std::string_view label, std::string_view path,
                                      const json::Json& members) {
    if (!members.is_object()) return not_one_object(label, path);
    // Writing out a default Request supplies its declared members, so a file may leave some out.
    // For a selection, {"access": true} becomes access true, sources false and four empty lists.
    json::Json merged = json::to_json_value(Request{});
    for (auto member = members.begin(); member != members.end(); ++member) {
        // Replacement is whole and one level deep: a list or map from the file takes the default's
        // place and is not combined with it. A null also overwrites the default.
        merged[member.key()] = member.value();
    }
    auto converted = json::convert_json_value<Request>(merged);
    if (!converted) {
        return make_unusable_failure(
            failure_format("The {} file [{}] does not match the {} contract.", label, path, label));
    }
    return converted;
}

}  // namespace
}  // namespace hosting_portable_site

Result<PortableSiteExportSelectionData> merge_portable_site_selection_file(std::string_view path,
                                                                           const json::Json& file) {
    using namespace hosting_portable_site;
    return convert_over_defaults<PortableSiteExportSelectionData>("selection", path, file);
}

Result<PortableSiteBindingsFileData> merge_portable_site_bindings_file(std::string_view path,
                                                                       const json::Json& file) {
    using namespace hosting_portable_site;
    // Checked here because the members are looked up before the template, with its own check, is
    // reached.
    if (!file.is_object()) return not_one_object("bindings", path);
    PortableSiteBindingsFileData parts;
    // An absent member leaves the optional empty, whereas an empty object yields a record of
    // defaults.
    if (auto bindings = file.find("bindings"); bindings != file.end()) {
        auto converted = convert_over_defaults<PortableSiteBindingsData>("bindings", path, *bindings);
        if (!converted) return converted.failure();
        parts.bindings = std::move(*converted);
    }
    if (auto consents = file.find("consents"); consents != file.end()) {
        auto converted = convert_over_defaults<PortableSiteConsentsData>("consents", path, *consents);
        if (!converted) return converted.failure();
        parts.consents = *converted;
    }
    return parts;
}

}  // namespace harbrix::api
