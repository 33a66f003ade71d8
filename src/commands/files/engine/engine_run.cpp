/*
 * Runs the copy engine as a child process and turns what it leaves behind into a CopyEngineRun.
 * run_copy_engine builds the launch from the session, starts the child, collects its output whole
 * and its log line by line, and then either reports why the run can't be judged or folds the log,
 * output and exit status into the result. An EngineLog holds the state shared during a run: the
 * kept lines, and the samples from which the time left is estimated. The host key file and the
 * engine's environment are prepared separately and have to exist before a run that relies on them.
 */
#include "commands/files/engine/engine_run.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>

#include <fmt/format.h>

#include "core/strings.hpp"
#include "json/read_record.hpp"
#include "json/record.hpp"
#include "output/terminal_text.hpp"
#include "output/text.hpp"
#include "platform/file_steps.hpp"
#include "platform/interrupt.hpp"
#include "platform/pipes.hpp"
#include "platform/process.hpp"
#include "platform/private_files.hpp"

namespace harbrix {
namespace engine_run {
namespace {

CommandFailure start_failure(std::string_view why) {
    return make_unusable_failure(failure_format("The copy engine could not be started: {}", why));
}

// What the engine may write to its output, and to its log, before it is stopped: far above
// what any run of ours makes it say, and all of it is held until the run ends.
constexpr std::size_t engine_stream_cap = 8 * 1024 * 1024;

// `stream` is the word placed in the sentence. The 8 MiB is written out in the text, so it has to
// change together with engine_stream_cap.
CommandFailure overflow_failure(std::string_view stream) {
    return make_unusable_failure(
        failure_format("The copy engine wrote more than 8 MiB to its {}, so it was stopped.", stream));
}

// The engine's log lines are outside input like any other: read by our own reader, with its
// nesting budget, not by a parser that recurses as deep as the line goes.
std::optional<json::Json> parse_json_object_line(std::string_view line) {
    // Plain lines are turned away by their first character, before the cost of a parse. JSON that
    // is not an object, such as an array, gives nullopt just like text that does not parse.
    if (!trim_leading(line, kJsonWhitespace).starts_with('{')) return std::nullopt;
    auto value = json::parse_json_body<json::Json>(line);
    if (!value || !value->is_object()) return std::nullopt;
    return std::move(*value);
}

// Reads one counter and gives 0 for anything that is not a usable count: a missing name, a string,
// a negative number. So -5 becomes 0 and 3.7 becomes 3.
std::uint64_t read_stats_counter(const json::Json& stats, const char* name) {
    const auto found = stats.find(name);
    if (found == stats.end() || !found->is_number()) return 0;
    // Tested before the signed case because is_number_integer is true for unsigned values too, and
    // reading one above the int64 range as signed would turn it negative.
    if (found->is_number_unsigned()) return found->get<std::uint64_t>();
    if (found->is_number_integer()) return std::max<std::int64_t>(found->get<std::int64_t>(), 0);
    const double value = found->get<double>();
    // Written as a negated comparison so that NaN, which compares false with everything, also ends
    // up as 0.
    if (!(value > 0)) return 0;
    // As a double this constant is 2^64, the first value that does not fit. Casting it or anything
    // larger to uint64 is undefined, so such values stop at the maximum.
    if (value >= 18446744073709551615.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(value);
}

// nullopt means the record carries no statistics at all; a stats object that merely lacks some
// counters still counts, with those counters at 0.
std::optional<CopyEngineStats> stats_of(const json::Json& record) {
    const auto stats = record.find("stats");
    if (stats == record.end() || !stats->is_object()) return std::nullopt;
    return CopyEngineStats{read_stats_counter(*stats, "transfers"), read_stats_counter(*stats, "totalTransfers"),
                           read_stats_counter(*stats, "bytes"),     read_stats_counter(*stats, "totalBytes"),
                           read_stats_counter(*stats, "deletes"),   read_stats_counter(*stats, "errors")};
}

// Converts minutes that the caller has already rounded with floor or ceil. NaN and negative values
// give 0, and values from 2^64 up give the maximum, since the cast would be undefined for them.
std::uint64_t whole_minutes(double value) {
    if (!(value > 0)) return 0;
    if (value >= 18446744073709551615.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(value);
}

std::vector<std::string> environment_entries(const std::map<std::string, std::string>& environment) {
    std::vector<std::string> entries;
    entries.reserve(environment.size());
    for (const auto& [name, value] : environment) entries.push_back(name + "=" + value);
    return entries;
}

// A run that Ctrl-C stopped before the engine was started: exit status 130, nothing done.
CopyEngineRun interrupted_before_start() {
    CopyEngineRun run;
    run.exit_code = 130;
    run.interrupted = true;
    return run;
}

// The engine's command line (our fixed arguments, then the caller's) and environment, with a
// pipe for its input.
platform::ProcessLaunch engine_launch(const CopyEngineSession& session, const std::vector<std::string>& arguments) {
    platform::ProcessLaunch launch;
    launch.program = session.program;
    // The launch borrows the raw descriptor; session.program_file keeps owning it, so the session
    // has to outlive the run.
    if (session.program_file) launch.program_fd = session.program_file->get();
    launch.args.assign(std::begin(copy_engine_fixed_arguments), std::end(copy_engine_fixed_arguments));
    launch.args.insert(launch.args.end(), arguments.begin(), arguments.end());
    launch.environment = environment_entries(session.environment);
    launch.stdin_mode = platform::StreamMode::Pipe;
    // In our process group, so that a Ctrl-C at the terminal reaches the engine as it reaches us.
    launch.own_process_group = false;
    return launch;
}

// The engine's log as it arrives: every line kept for the summary at the end and, when progress
// is shown, a progress line on standard error for each statistics record that counts anything.
struct EngineLog {
    platform::Context& context;
    bool shown = false;
    std::chrono::steady_clock::time_point start;
    std::vector<ProgressSample> samples;
    std::vector<std::string> lines;

    // Handles one log line. A trailing carriage return is dropped first, so that neither the
    // progress parser nor the final summary sees it. Progress is shown before the push because the
    // push moves the line away.
    void take(std::string_view text) {
        std::string line{text};
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (shown) show_progress(line);
        lines.push_back(std::move(line));
    }

    void show_progress(std::string_view line) {
        const auto stats = parse_copy_engine_stats_line(line);
        if (!stats || (stats->totalTransfers == 0 && stats->totalBytes == 0)) return;
        const std::chrono::duration<double> elapsed = context.clock.steady_now() - start;
        // The sample goes in before the estimate is made, since estimate_time_left takes the last
        // element as the current state. Its time is counted from `start`, which is set before the
        // engine is launched.
        samples.push_back({elapsed.count(), stats->transfers, stats->bytes});
        write_text(context.err, fmt::format("  {}/{} files, {}/{} bytes, {}\n", stats->transfers,
                                            stats->totalTransfers, stats->bytes, stats->totalBytes,
                                            estimate_time_left(samples, *stats)));
    }
};

// Why a run that ended cannot be reported on: a stream past its cap, input that could not be
// written, or a read or wait that failed.
std::optional<CommandFailure> unreported_end(const platform::StreamingRunEnd& ended) {
    if (ended.over_cap) return overflow_failure(*ended.over_cap == 0 ? "output" : "log");
    if (ended.input_failed) return start_failure(*ended.input_failed);
    if (ended.read_error != 0) return start_failure(platform::system_error_text(ended.read_error));
    if (ended.end.wait_failed) return start_failure(platform::system_error_text(ECHILD));
    return std::nullopt;
}

// What the run did, from its log, output and exit status; a failed run whose log holds no error
// record takes the engine's last plain line as its error.
CopyEngineRun finished_run(const std::vector<std::string>& lines, std::string output,
                           const platform::ProcessEnd& end) {
    CopyEngineRun run;
    // The summary has to come first: the plain-line fallback below applies only when no error
    // record has set last_error.
    summarize_copy_engine_log(lines, run);
    run.output = std::move(output);
    run.exit_code = static_cast<std::uint32_t>(platform::exit_status(end));
    if (!run.last_error && run.exit_code != 0) run.last_error = plain_engine_error(lines);
    // Taken from the process's interrupt flag and not from the exit status, so a Ctrl-C counts
    // however the engine chose to exit.
    run.interrupted = platform::interrupt_raised();
    return run;
}

}  // namespace
}  // namespace engine_run

// Walks the log backwards and returns the first line that is neither a JSON object nor blank, cut
// to 500 bytes. nullopt means that the log holds no such line.
std::optional<std::string> plain_engine_error(const std::vector<std::string>& lines) {
    using namespace engine_run;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (parse_json_object_line(*line)) continue;
        std::string_view text = trim_leading(*line, kSpaceAndTab);
        if (text.empty()) continue;
        // The engine stamps its plain lines "YYYY/MM/DD HH:MM:SS "; the stamp says nothing here.
        if (text.size() > 20 && text[4] == '/' && text[7] == '/' && text[10] == ' ' && text[13] == ':' &&
            text[19] == ' ') {
            // The stamp is 19 characters and a space, 20 in all. The size test keeps the indexing
            // within the line and leaves at least one character of message; a line too short for
            // that is returned as it stands.
            text.remove_prefix(20);
        }
        return std::string{text.substr(0, 500)};
    }
    return std::nullopt;
}

KnownHostsFile::~KnownHostsFile() {
    // Copied before the removal, so the note can name the folder whatever remove() does to
    // folder_. The note goes to a stream held by reference, which therefore has to outlive this
    // object.
    const std::string folder = folder_.path().string();
    if (const auto problem = folder_.remove()) {
        show_text(notes_, text::format("harbrix: note: the temporary folder {} of the environment's host key could "
                                       "not be removed ({}), so it stays there\n",
                                       folder, *problem));
    }
}

Result<std::unique_ptr<KnownHostsFile>> KnownHostsFile::create(const platform::Environment& env, std::string_view line,
                                                               platform::OutputStream& notes) {
    auto made = platform::TemporaryFolder::create(env, "harbrix-hostkey-");
    if (auto* problem = std::get_if<std::string>(&made)) {
        return make_unusable_failure(
            failure_format("The environment's host key could not be written for the copy engine: {}.", *problem));
    }
    auto& folder = std::get<platform::TemporaryFolder>(made);
    const auto path = folder.path().string() + "/known_hosts";
    // The object takes over the folder before the file is written. If the write below fails,
    // leaving this function destroys the object, and its destructor removes the folder. `path` is
    // worked out earlier because the folder is moved from here. The constructor is private, which
    // rules out make_unique.
    std::unique_ptr<KnownHostsFile> file{new KnownHostsFile(std::move(folder), path, notes)};
    if (auto problem = platform::write_new_private_file(path, std::string{line} + "\n")) {
        return make_unusable_failure(
            failure_format("The environment's host key could not be written for the copy engine: {}.", *problem));
    }
    return file;
}

std::map<std::string, std::string> build_copy_engine_environment(const CopyEngineRemote& remote,
                                                                 const std::vector<std::string>& host_environment) {
    std::map<std::string, std::string> environment;
    for (const auto& entry : host_environment) {
        const auto equals = entry.find('=');
        // Entries without a name or without an equals sign are skipped. The split is at the first
        // equals sign, so "A=b=c" gives the name A and the value "b=c"; when a name occurs twice,
        // the later entry wins.
        if (equals == std::string::npos || equals == 0) continue;
        auto name = entry.substr(0, equals);
        // rclone takes options and whole remotes from such variables, so inherited ones could
        // change what a run does. Names shorter than the prefix simply don't match and are kept.
        if (equals_ignoring_ascii_case(std::string_view(name).substr(0, 7), "RCLONE_")) continue;
        environment[std::move(name)] = entry.substr(equals + 1);
    }
    // rclone reads a remote's settings from variables named after the remote, here "env". A PORT
    // of 2222 becomes RCLONE_CONFIG_ENV_PORT=2222. These are set after the host's variables are
    // copied, so they have the last word.
    const auto set = [&](std::string_view key, std::string value) {
        environment[fmt::format("RCLONE_CONFIG_ENV_{}", key)] = std::move(value);
    };
    set("TYPE", "sftp");
    set("HOST", remote.host);
    set("PORT", std::to_string(remote.port));
    set("USER", remote.user);
    // The engine has no option that takes the key itself; it checks the file it is pointed at.
    set("KNOWN_HOSTS_FILE", remote.known_hosts_file);
    set("SHELL_TYPE", "none");
    set("KEY_USE_AGENT", remote.auth.kind == RemoteAuth::Kind::Agent ? "true" : "false");
    // The secret goes to a different variable for each kind of sign-in: a key file's passphrase
    // here, the login password below. Without a secret neither variable is set.
    if (remote.auth.kind == RemoteAuth::Kind::KeyFile) {
        set("KEY_FILE", remote.auth.key_file);
        if (remote.auth.secret) set("KEY_FILE_PASS", *remote.auth.secret);
    }
    if (remote.auth.kind == RemoteAuth::Kind::Password && remote.auth.secret) set("PASS", *remote.auth.secret);
    return environment;
}

void register_interrupt_flag(platform::OutputStream& err) {
    // Zero means that catching is in place; any other value is an error number. The caller carries
    // on either way.
    if (const int error = platform::catch_interrupts()) {
        write_text(err, fmt::format("Ctrl-C will stop harbrix without a report: {}.\n", platform::system_error_text(error)));
    }
}

std::optional<CopyEngineStats> parse_copy_engine_stats_line(std::string_view line) {
    using namespace engine_run;
    const auto record = parse_json_object_line(line);
    if (!record) return std::nullopt;
    return stats_of(*record);
}

void summarize_copy_engine_log(const std::vector<std::string>& lines, CopyEngineRun& run) {
    using namespace engine_run;
    for (const auto& line : lines) {
        const auto record = parse_json_object_line(line);
        if (!record) continue;
        // Each later record replaces the earlier one, so the run ends up with the last counters
        // logged. Records without statistics leave them untouched.
        if (auto stats = stats_of(*record)) run.stats = stats;
        const auto text_of = [&](const char* name) -> std::optional<std::string> {
            const auto found = record->find(name);
            if (found == record->end() || !found->is_string()) return std::nullopt;
            return found->get<std::string>();
        };
        const auto level = text_of("level");
        const auto msg = text_of("msg");
        // Only notices that begin with this text are kept, at most 10000 of them, which bounds
        // what a long log can add to the run.
        if (level == "notice" && msg && msg->starts_with("- Path") && run.notices.size() < 10000) {
            run.notices.push_back(*msg);
        }
        // A record without a level also stops here, because an empty optional differs from both
        // words.
        if (level != "error" && level != "critical") continue;
        // The latest error wins. An error record without a message leaves the earlier one in
        // place.
        if (msg) run.last_error = msg->substr(0, 500);
        const auto object = text_of("object");
        const auto type = text_of("objectType");
        // Only objects whose type ends in ".Object" are listed, so "*sftp.Object" passes and
        // "*sftp.Fs" does not. A file that fails twice is listed once; the cap of 100 also keeps
        // this linear search short.
        if (object && !object->empty() && type && type->ends_with(".Object") && run.failed.size() < 100 &&
            std::find(run.failed.begin(), run.failed.end(), *object) == run.failed.end()) {
            run.failed.push_back(*object);
        }
    }
}

// Fits seconds = a * files + c * bytes to the newest samples and applies it to what remains,
// falling back to plain averages when the fit is unusable. The result is a range in minutes, not a
// single figure.
std::string estimate_time_left(const std::vector<ProgressSample>& samples, const CopyEngineStats& stats) {
    using namespace engine_run;
    if (samples.empty()) return "estimating time left";
    const auto& last = samples.back();
    // No figure is given until two minutes have passed and 20 files are done. The second condition
    // also keeps the division by stats.transfers further down away from zero.
    if (last.seconds < 120 || stats.transfers < 20) return "estimating time left";
    // The counters are unsigned, so a total that is behind the count done has to be caught before
    // subtracting, or it would wrap to a huge remainder.
    const double remaining_files =
        stats.totalTransfers > stats.transfers ? static_cast<double>(stats.totalTransfers - stats.transfers) : 0;
    const double remaining_bytes =
        stats.totalBytes > stats.bytes ? static_cast<double>(stats.totalBytes - stats.bytes) : 0;
    // At most the last ten samples are used, so the fit follows the recent course of the run.
    const auto first = samples.size() > 10 ? samples.end() - 10 : samples.begin();
    double snn = 0, sbb = 0, snb = 0, snt = 0, sbt = 0;
    for (auto it = first; it != samples.end(); ++it) {
        const auto n = static_cast<double>(it->transfers);
        const auto b = static_cast<double>(it->bytes);
        snn += n * n, sbb += b * b, snb += n * b, snt += n * it->seconds, sbt += b * it->seconds;
    }
    const double d = sbb * snn - snb * snb;
    double estimate = 0;
    bool fitted = false;
    // The determinant is near zero when files and bytes grow in step, as the two rates can't then
    // be told apart. It is compared with snn * sbb so that the test does not depend on the size of
    // the numbers. With no bytes at all, both sides are 0 and the fit is skipped.
    if (samples.end() - first >= 2 && std::fabs(d) > 0.000001 * snn * sbb) {
        const double a = (sbb * snt - sbt * snb) / d;
        const double c = (sbt * snn - snt * snb) / d;
        // A negative cost per file or per byte makes no sense as a rate, so such a fit is dropped
        // for the averages.
        if (a >= 0 && c >= 0) {
            estimate = a * remaining_files + c * remaining_bytes;
            fitted = true;
        }
    }
    // The slower of the two averages is used. With 20 files and 1000 bytes done in 120 seconds,
    // and 10 files and 2000 bytes to go, files give 60 seconds and bytes 240, so 240 is taken.
    if (!fitted) {
        const double by_files = last.seconds / static_cast<double>(stats.transfers) * remaining_files;
        const double by_bytes =
            stats.bytes == 0 ? 0 : last.seconds / static_cast<double>(stats.bytes) * remaining_bytes;
        estimate = std::max(by_files, by_bytes);
    }
    // The range runs from 10% below the estimate, rounded down, to 20% above, rounded up, and
    // neither end goes below 1. 240 seconds gives 3.6 and 4.8, shown as 3 to 5 minutes; 30 seconds
    // gives 1 for both, shown as one number.
    const auto low = std::max<std::uint64_t>(whole_minutes(std::floor(estimate * 0.9 / 60)), 1);
    const auto high = std::max<std::uint64_t>(whole_minutes(std::ceil(estimate * 1.2 / 60)), 1);
    if (low == high) return fmt::format("about {} min left", low);
    return fmt::format("about {}\u2013{} min left", low, high);
}

Result<CopyEngineRun> run_copy_engine(platform::Context& context, const CopyEngineSession& session,
                                      const std::vector<std::string>& arguments, EngineProgress progress,
                                      std::string_view input) {
    using namespace engine_run;
    EngineLog log{context, session.progress && progress == EngineProgress::Shown, context.clock.steady_now()};
    register_interrupt_flag(context.err);
    // Tested after catching has begun and before anything is launched, so a Ctrl-C that is already
    // pending starts no engine.
    if (platform::interrupt_raised()) return interrupted_before_start();
    platform::StreamingRun engine;
    engine.launch = engine_launch(session, arguments);
    // Should the engine linger after Ctrl-C: nine seconds for it to stop by itself, then SIGTERM,
    // then SIGKILL five seconds later.
    engine.cancel = platform::ChildCancel{platform::interrupt_raised, &context.clock, std::chrono::seconds{9},
                                          std::chrono::seconds{14}};
    // Past a cap the engine is stopped and the run fails rather than act on half an answer.
    engine.stream_cap = engine_stream_cap;
    std::string output;
    // Both callbacks refer to locals of this function, which stay alive until run_streaming_child
    // has returned. The output is joined in chunks as they come, while the log needs whole lines
    // because each one is parsed by itself.
    engine.output.take = [&](std::string_view chunk) { output.append(chunk); };
    engine.error.delivery = platform::Delivery::ByLine;
    engine.error.take = [&](std::string_view text) { log.take(text); };
    engine.input = input;
    auto ran = platform::run_streaming_child(engine);
    if (const auto* error = std::get_if<std::string>(&ran)) return start_failure(*error);
    const auto& ended = std::get<platform::StreamingRunEnd>(ran);
    // Has to come before the summary, which would otherwise judge a log or output that may be cut
    // short. An engine that ran and exited with an error is not a failure here; its status travels
    // in the CopyEngineRun.
    if (auto failure = unreported_end(ended)) return *std::move(failure);
    return finished_run(log.lines, std::move(output), ended.end);
}

}  // namespace harbrix
