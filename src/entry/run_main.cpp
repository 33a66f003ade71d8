#include "entry/run_main.hpp"

#include <fmt/format.h>

#include "cli/cli.hpp"
#include "cli/tree/root.hpp"
#include "commands/dispatch.hpp"
#include "commands/failure_output.hpp"
#include "core/version.hpp"
#include "output/answer.hpp"
#include "output/terminal_text.hpp"
#include "platform/file_steps.hpp"
#include "platform/private_files.hpp"

namespace harbrix {
namespace entry_run_main {
namespace {

// Whether something written to standard output never reached it (a full disk, a failing
// device, a standard output closed at the start). A reader that went away wants nothing more of
// a read, which is no loss; but the answer of a write that carried something out is lost all
// the same (`--confirm | xclip` with no xclip): the run must not end as if it did nothing.
bool answer_lost(const platform::Context& context) {
    if (!context.out.failed()) return false;
    return !platform::reader_went_away(context.out) || context.carried_out != CarriedOut::Nothing;
}

// What the line that says an answer was lost adds of what the run carried out: the words of
// the write that kept it, where it gave its own.
FailureMessage carried_out_words(const platform::Context& context, CarriedOut done) {
    if (context.carried_out_words) return *context.carried_out_words;
    switch (done) {
        case CarriedOut::Nothing:
            break;
        case CarriedOut::Change:
            return "; the change was made.";
        case CarriedOut::SessionSignedOut:
            return "; the session was signed out.";
        case CarriedOut::SessionStored:
            return "; the credential was stored.";
        case CarriedOut::SecretIssued:
            return "; the secret was issued and cannot be shown again.";
    }
    return {};
}

// Says on standard error that the answer was lost, in the system's words, and what the run
// carried out all the same: the lost answer's status says "not carried out" to a script.
int say_answer_lost(platform::Context& context, CarriedOut done) {
    const std::string error = platform::system_error_text(context.out.error());
    return render_failure(context,
                          make_unusable_failure(failure_format(
                              "could not write the answer to standard output: {}{}", error,
                              carried_out_words(context, done))),
                          false);
}

// An answer that never reached standard output is a failure even when the command went well,
// so a script never takes a lost answer for success.
int check_answer_written(platform::Context& context, int status) {
    if (!answer_lost(context))
        return status;
    const int lost = say_answer_lost(context, context.carried_out);
    return status != 0 ? status : lost;
}

// A failure is shown once: on standard error, or with --json as a document on standard output;
// one that its handler reported went to standard output too, as part of its answer. Where
// standard output lost it (or the answer before it), that is said, and the failure's own words
// (what was refused, what was spent) are said on standard error as a text run says them. Its
// status stands: a refusal stays a refusal. What a write printed before the failure carried out
// is said with the loss.
int end_with_failure(platform::Context& context, const CommandFailure& failure, bool json) {
    if (!json && !failure.reported) {
        // The answer printed before the failure (a report, then what it found) is lost.
        if (answer_lost(context) && !failure.tells_lost_output)
            say_answer_lost(context, context.carried_out);
        return render_failure(context, failure, false);
    }
    const int status = render_failure(context, failure, json);
    if (!answer_lost(context))
        return status;
    if (!failure.tells_lost_output)
        say_answer_lost(context, context.carried_out);
    if (!failure.message.empty()) {
        CommandFailure words = failure;
        words.reported = false;
        render_failure(context, words, false);
    }
    return status;
}

}  // namespace
}  // namespace entry_run_main

int run_main(platform::Context& context, const std::vector<std::string>& args) {
    using namespace entry_run_main;
    // What an earlier command in this process carried out is not this one's.
    context.carried_out = CarriedOut::Nothing;
    context.carried_out_words.reset();
    // A lone version request is answered before any parsing; beside anything else it is an
    // ordinary (and unknown) argument.
    if (args.size() == 1 && (args[0] == "--version" || args[0] == "-V")) {
        write_text(context.out, fmt::format("{}\n", kVersion));
        return check_answer_written(context, 0);
    }
    std::unique_ptr<cli::Command> root = cli::define_root_command_on_demand(args);
    cli::CommandLine line = cli::read_command_line(context, *root, args);
    if (line.exit_status) {
        // Help went to standard output; a usage failure went to standard error, and standard
        // output took nothing.
        return check_answer_written(context, *line.exit_status);
    }
    Status done = run_command(context, *line.line);
    if (!done)
        return end_with_failure(context, done.failure(), line.line->globals.json);
    return check_answer_written(context, 0);
}

}  // namespace harbrix
