#pragma once
// The pretty JSON text of an answer record, for the answers that print the record itself in
// both output forms: the record's answer value (every member in declared order, an empty
// optional as null, a record's own list of its kind written to the full depth) with two spaces
// per level and no final line feed; the answer printer adds that. One template serves every
// record, so no record needs a writer of its own. Include it only in the .cpp that prints.

#include <string>

#include "core/result.hpp"
#include "json/write_record.hpp"
#include "output/json.hpp"

namespace harbrix {

template <class R>
Result<std::string> render_record_pretty_json(const R& record) {
    std::string error;
    auto text = render_pretty_json(json::to_json_value(record), &error);
    if (!text) return make_unusable_failure("the answer could not be rendered as JSON: " + FailureMessage::value(error));
    return std::move(*text);
}

}  // namespace harbrix
