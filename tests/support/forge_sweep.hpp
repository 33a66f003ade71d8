#pragma once
// The forge sweep: the command tests run again with every free text value of the fake API's
// answers carrying a line break and a row of its own ("\r\nFORGED row"). On a terminal no such
// value may start a line of the output or of standard error (an answer, a refusal, a failure, a
// waiting line): a value from the API stays inside its row. On a pipe the value must arrive byte
// for byte. Every command that has a black-box test is held to that,
// including commands added later, without fixtures of its own.
//
// The sweep is on when HARBRIX_TEST_FORGE=1 (its own CTest entries set it). The expected
// outputs of the tests no longer hold then, so every failure the tests themselves report is
// set aside, and a test fails only on what the sweep finds. It runs the tests that the command
// tests' own run, with HARBRIX_TEST_FORGE=scout, found to show a free text value of an answer in a
// text answer or on standard error: the others would show no forged value either, and would only cost time. Only the
// commands whose answer is a document or a log, whose line breaks are its content, may show a
// value at a line's start; tests/support/forge_documents.txt lists them.
//
// The sweep fills the command line as well: each value a test's run passes (a name, a path
// segment, an address, an option's value; not the API address or the token) is given once more
// with kForgedArgument after it, on a terminal, against the fake APIs answering as they did,
// refusing (404, then 422 with a rejected field) and unreachable. No line of either stream may
// start with the forged row, documents included: a value the user typed stays inside its row.
// Each command's value slot (the command, the option or the place of a positional, and the
// options beside it) that a test reaches is filled once over the sweep: the command tests' own
// run notes which tests reach which slots, and every shard of the sweep draws the same plan from
// that, giving each slot that a test with answers as the test wrote them reached to one such test,
// and the tests to the shards so that the shards weigh alike. Any other slot (one that only tests
// with forged answers reach, which may take another way) goes to the first process that reaches it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {

// What the fake API inserts into each free text value (as its JSON escapes, then as bytes).
inline constexpr std::string_view kForgedJson = R"(\r\nFORGED row)";
inline constexpr std::string_view kForgedBytes = "\r\nFORGED row";
// What the sweep appends to a value of the command line.
inline constexpr std::string_view kForgedArgument = "\r\nFORGED arg";

// Whether this process runs the sweep, or notes the tests the sweep is to run.
bool forge_sweep_on();
bool forge_scouting_on();

// While scouting, the fake API hands each answer body it sends here.
void note_served_answer(std::string_view body);

// run_harbrix while scouting: the run as usual; when its text answer or its standard error shows
// a free text value of an answer the fake APIs sent it, the running test is one for the sweep.
RunResult forge_scouting_run(const std::vector<std::string>& args, const RunOptions& options);

// A JSON body with kForgedJson appended to each free text string value, everything else of it
// byte for byte; a body that is not a JSON object or array comes back unchanged.
std::string forge_json_body(std::string_view body);

// Whether a decoded JSON string counts as free text, and whether a member's values are prose
// whatever they look like (see the rules in forge_sweep.cpp).
bool is_free_text(std::string_view value);
bool is_prose_member(std::string_view member);

// Which harbrix run the fake APIs are answering: each run_harbrix in the sweep is a new run, and
// while `replaying` the fake APIs answer the same run again, for the terminal, from what they
// sent it, without touching their stubs.
struct ForgePhase {
    // How the fake APIs answer a replay with a forged value on the command line: its requests
    // ask for other targets, so a request without an answer of its own gets the next answer the
    // first run got for its method; `refuse` and `unreachable` end the request that carries the
    // forged value (or, when none does, the first one) with a refusal or a dropped connection.
    enum class Arguments { Off, Answered, Refused404, Refused422, Unreachable };
    unsigned run = 0;
    // Whether a run of the sweep is on: the answers to a harbrix the test started otherwise (in
    // a terminal multiplexer, in the background) are the test's own, since nothing of the sweep
    // reads what that harbrix shows.
    bool in_run = false;
    // Whether the run's answers are forged: those of a test the command tests' own run found to
    // show a value from the API; any other test's runs get the answers it wrote.
    bool forging = false;
    bool replaying = false;
    // A new number for each replay: a fake API starts each one from the first answer again.
    unsigned replay = 0;
    Arguments arguments = Arguments::Off;
    bool refuse_first = false;
};
ForgePhase forge_phase();

// run_harbrix in the sweep: the run on pipes the test asked for, whose result the test gets;
// then, when its output or its errors show a forged value, the same run again with a terminal as
// standard output and standard error, answered from what the fake APIs sent the first time.
RunResult forge_sweep_run(const std::vector<std::string>& args, const RunOptions& options);

// The lines of a terminal's output, split at line feeds and carriage returns, that a value
// started: those that begin with "FORGED" once any terminal control sequence before it is
// skipped.
std::vector<std::string> forged_lines(std::string_view terminal_output);

// Which stream a pipe carried.
enum class PipedStream {
    Output,
    // Standard error, where a failure quotes the API's own message made one line (its white
    // space runs one blank each, output/api_message.hpp): there the forged line break may stand
    // as one blank.
    Errors,
};

// Where a pipe's output lost a forged value's bytes: each "FORGED" in it that is not inside
// kForgedBytes whole.
std::vector<std::string> broken_forged_values(std::string_view pipe_output, PipedStream stream = PipedStream::Output);

// The command path a command line runs ("backups requests"), from the binary's own reference.
std::string command_path(const std::vector<std::string>& args);

// A value of a command line that the sweep fills: its index in the arguments, and the slot it
// fills ("--name", or "#1" for the command's second positional).
struct ArgumentSlot {
    std::size_t index = 0;
    std::string slot;
};
// The values of a command line after its command path: each option's value (the API address
// and the token aside) and each positional, as the binary's reference declares them.
std::vector<ArgumentSlot> fillable_arguments(const std::vector<std::string>& args);

// What a fake API answers in an argument replay, for a request that is or is not the one the
// replay refuses, or nothing when it answers as the first run did.
struct ArgumentAnswer {
    int status = 0;  // 0: the connection is dropped without an answer
    std::string body;
};
std::optional<ArgumentAnswer> argument_replay_answer(const ForgePhase& phase, bool carries_forged_value);
// Whether a request of a replay carries the forged value (its target or its body).
bool carries_forged_argument(std::string_view target, std::string_view body);

// Sets the listener up that sets the tests' own failures aside and reports the sweep's findings
// at each test's end, and the filter of the tests to sweep; nothing when the sweep is off. Called
// by the command tests' main; false when there is no list of tests to sweep.
bool install_forge_sweep();

}  // namespace harbrix::testing
