#pragma once
// The one answer printer: every command ends by printing exactly one answer on standard
// output, as human text or, under --json, as pretty JSON.

#include <cstdint>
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

// What the write an answer tells of carried out, for the line that says the answer was lost:
// such a run ends with status 2, which a script reads as "not carried out", so the line says
// what was done all the same. Ranked: a run that printed two says the greater.
enum class CarriedOut : std::uint8_t {
    Nothing,
    Change,
    // The profile's session was removed from this machine (`auth logout`).
    SessionSignedOut,
    // A new session was stored for the profile (`login`).
    SessionStored,
    // The answer holds a secret that is shown once, in this answer alone.
    SecretIssued,
};

// An answer prepared ahead of printing, with what its write carried out. A write's answer names
// what it did; a read's is made by `read`, so that no write's answer says Nothing by leaving it out.
struct RenderedAnswer {
    RenderedAnswer(Text text, Json value, CarriedOut done)
        : text(std::move(text)), value(std::move(value)), done(done) {}
    static RenderedAnswer read(Text text, Json value) {
        return RenderedAnswer(std::move(text), std::move(value), CarriedOut::Nothing);
    }

    Text text;
    Json value;
    CarriedOut done;
};

// Json: the value as pretty JSON and one line feed; Text: the text and one line feed, its
// values escaped on a terminal (see output/text.hpp). A reader that went away is not a
// failure: a read ends quietly.
//
// The answer of what carried nothing out: a read, a dry run that describes a write without
// sending it, a help-like answer, a review the API makes of a change without making it. It
// keeps nothing in the Context, so a write's answer never goes through it: a write prints with
// print_answer below (a sent write's outcome has kept what it did as it was made).
Status print_read_answer(platform::Context& context, OutputMode mode, const Json& value, Text text);

// Keeps in the Context that the run carried out `done` (the greater of it and what is kept):
// the entry says it where an answer is lost. The answer printer keeps its write's; a write that
// has sent its request keeps what it did before it prints anything.
void keep_carried_out(platform::Context& context, CarriedOut done);
// As above, where the kind of what was carried out does not say it whole (a sign-out that
// revoked one session and set another aside): `words`, which follow the line that says the
// answer was lost (from its "; "), say it in its place.
void keep_carried_out(platform::Context& context, CarriedOut done, FailureMessage words);

// The answer of a write, which carried out `done`: kept in the Context before a byte is
// written, so that the entry says it where the answer is lost (a full disk, a standard output
// closed at the start, a reader gone). `done` has no default: a gate's printer passes its
// outcome's carried_out() (Nothing for a dry run's outcome), a write sent by hand what it did.
Status print_answer(platform::Context& context, OutputMode mode, const Json& value, Text text,
                    CarriedOut done);
// As above, with the words that say what was carried out (keep_carried_out()).
Status print_answer(platform::Context& context, OutputMode mode, const Json& value, Text text,
                    CarriedOut done, FailureMessage words);

// A read's answer that is an API document as such: both modes print the same pretty JSON.
Status print_read_api_document(platform::Context& context, OutputMode mode, const Json& value);

// A read's answer that is one record: under --json the record as written by `write_json`, else
// the text, for which the record is not looked at.
template <typename R, typename WriteJson>
Status print_read_record_answer(platform::Context& context, OutputMode mode, const R& record,
                                WriteJson&& write_json, Text text) {
    if (mode == OutputMode::Json) return print_read_answer(context, mode, write_json(record), Text());
    return print_read_answer(context, mode, Json(), std::move(text));
}

// A prepared answer, keeping what its write carried out (Nothing for a read's).
Status print_answer_record(platform::Context& context, OutputMode mode, RenderedAnswer record);

// The JSON value of a MessageData answer: {"message": text}.
Json write_message_data_json(std::string_view message);

}  // namespace harbrix
