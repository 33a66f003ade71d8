/*
 * Splits a recorded multipart body strictly into parts and compares them with an expected list.
 * The parser keeps one offset, just past a delimiter at the start of each round, where it either
 * finishes or reads one part. Any departure from the layout discards the parts already read. The
 * matcher runs the parser on the request, so a malformed body does not match.
 */
#include "support/multipart_form.hpp"

#include <algorithm>

namespace harbrix::testing {

std::optional<std::vector<SentFormPart>> parse_multipart_form(const RecordedRequest& request) {
    auto type = request.header("content-type");
    const std::string prefix = "multipart/form-data; boundary=";
    if (!type || type->rfind(prefix, 0) != 0) return std::nullopt;
    const std::string delimiter = "--" + type->substr(prefix.size());
    const std::string& body = request.body;
    if (body.rfind(delimiter, 0) != 0) return std::nullopt;
    std::vector<SentFormPart> parts;
    std::size_t at = delimiter.size();
    for (;;) {
        // Compares the whole remainder, so bytes after the closing line make the form malformed.
        if (body.compare(at, std::string::npos, "--\r\n") == 0) return parts;
        if (body.compare(at, 2, "\r\n") != 0) return std::nullopt;
        at += 2;
        auto head_end = body.find("\r\n\r\n", at);
        if (head_end == std::string::npos) return std::nullopt;
        const std::string head = body.substr(at, head_end - at);
        const std::string disposition = "Content-Disposition: form-data; name=\"";
        if (head.rfind(disposition, 0) != 0) return std::nullopt;
        auto name_end = head.find('"', disposition.size());
        // A part without a Content-Type line is a plain text field; its type reads as empty.
        auto line_end = std::min(head.find("\r\n"), head.size());
        if (name_end == std::string::npos || name_end > line_end) {
            return std::nullopt;
        }
        SentFormPart part;
        part.name = head.substr(disposition.size(), name_end - disposition.size());
        const std::string rest = head.substr(name_end + 1, line_end - name_end - 1);
        const std::string file_name = "; filename=\"";
        // A bare opening quote also ends in a quote, hence the size check. For ; filename="a" the
        // rest is 14 characters and the prefix 12, leaving 1 for the name; an empty name is kept
        // as an empty string, not as absent.
        if (rest.rfind(file_name, 0) == 0 && rest.size() > file_name.size() && rest.back() == '"') {
            part.file_name = rest.substr(file_name.size(), rest.size() - file_name.size() - 1);
        } else if (!rest.empty()) {
            return std::nullopt;
        }
        const std::string content_type = "Content-Type: ";
        if (line_end < head.size()) {
            const std::string type_line = head.substr(line_end + 2);
            if (type_line.rfind(content_type, 0) != 0) return std::nullopt;
            part.content_type = type_line.substr(content_type.size());
        }
        at = head_end + 4;
        // The line break before a delimiter belongs to the delimiter, so it stays out of the
        // bytes.
        auto next = body.find("\r\n" + delimiter, at);
        if (next == std::string::npos) return std::nullopt;
        part.bytes = body.substr(at, next - at);
        parts.push_back(std::move(part));
        at = next + 2 + delimiter.size();
    }
}

std::function<bool(const RecordedRequest&)> multipart_form_is(std::vector<SentFormPart> parts) {
    return [expected = std::move(parts)](const RecordedRequest& request) {
        auto length = request.header("content-length");
        auto sent = parse_multipart_form(request);
        // The length is compared as text, so a missing header or leading zeros fail.
        return length && *length == std::to_string(request.body.size()) && sent && *sent == expected;
    };
}

}  // namespace harbrix::testing
