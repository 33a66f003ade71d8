#pragma once
// The fake API's look at a multipart/form-data request: its parts as they arrived, and a stub
// matcher for an exact form.
//
//   api.expect("POST", path).match(multipart_form_is({{"archive", "site.zip", "application/zip", bytes}}));

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_api.hpp"

namespace harbrix::testing {

// One part: the file name as written between the quotes of its Content-Disposition (escapes
// left as sent).
struct SentFormPart {
    std::string name;
    std::optional<std::string> file_name;
    std::string content_type;
    std::string bytes;
    friend bool operator==(const SentFormPart&, const SentFormPart&) = default;
};

// The parts in order, taking the boundary from the request's content-type; nothing when the
// body is not a well-formed form of that boundary.
std::optional<std::vector<SentFormPart>> parse_multipart_form(const RecordedRequest& request);

// Holds when the body is a form of exactly these parts in this order, and its content-length is
// the body's length.
std::function<bool(const RecordedRequest&)> multipart_form_is(std::vector<SentFormPart> parts);

}  // namespace harbrix::testing
