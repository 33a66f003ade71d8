#pragma once
// The one answer printer: every command ends by printing exactly one answer on standard
// output, as human text or, under --json, as pretty JSON.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "output/json.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"

namespace harbrix {

enum class OutputMode { Text, Json };

inline OutputMode output_mode(bool json) { return json ? OutputMode::Json : OutputMode::Text; }

// An answer prepared ahead of printing.
struct RenderedAnswer {
    RenderedAnswer(Text text, Json value) : text(std::move(text)), value(std::move(value)) {}

    Text text;
    Json value;
};

// Json: the value as pretty JSON and one line feed; Text: the text and one line feed, its
// values escaped on a terminal (see output/text.hpp). A closed standard output is not a
// failure: the command ends quietly.
Status print_answer(platform::Context& context, OutputMode mode, const Json& value, Text text);

// For answers that are an API document as such: both modes print the same pretty JSON.
Status print_api_answer_document(platform::Context& context, OutputMode mode, const Json& value);

// An answer that is one record: under --json the record as written by `write_json`, else the
// text, for which the record is not looked at.
template <typename R, typename WriteJson>
Status print_record_answer(platform::Context& context, OutputMode mode, const R& record,
                           WriteJson&& write_json, Text text) {
    if (mode == OutputMode::Json) return print_answer(context, mode, write_json(record), Text());
    return print_answer(context, mode, Json(), std::move(text));
}

Status print_answer_record(platform::Context& context, OutputMode mode, RenderedAnswer record);

// The JSON value of a MessageData answer: {"message": text}.
Json write_message_data_json(std::string_view message);

}  // namespace harbrix
