#include "commands/files/engine/engine_run.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "core/strings.hpp"
#include "json/read_record.hpp"
#include "json/record.hpp"
#include "output/terminal_text.hpp"
#include "platform/interrupt.hpp"
#include "platform/pipes.hpp"
#include "platform/process.hpp"
#include "platform/private_files.hpp"

namespace harbrix {
namespace {


// Raised by Ctrl-C once the action is registered; never lowered.
std::atomic<bool> interrupt_flag{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void raise_interrupt_flag(int /*signal*/) { interrupt_flag.store(true); }

CommandFailure start_failure(std::string_view why) {
    return make_unusable_failure(fmt::format("The copy engine could not be started: {}", why));
}

// What the engine may write to its output, and to its log, before it is stopped: far above
// what any run of ours makes it say, and all of it is held until the run ends.
constexpr std::size_t engine_stream_cap = 8 * 1024 * 1024;

CommandFailure overflow_failure(std::string_view stream) {
    return make_unusable_failure(
        fmt::format("The copy engine wrote more than 8 MiB to its {}, so it was stopped.", stream));
}

// The engine's log lines are outside input like any other: read by our own reader, with its
// nesting budget, not by a parser that recurses as deep as the line goes.
std::optional<json::Json> parse_json_object_line(std::string_view line) {
    if (!trim_leading(line, kJsonWhitespace).starts_with('{')) return std::nullopt;
    auto value = json::parse_json_body<json::Json>(line);
    if (!value || !value->is_object()) return std::nullopt;
    return std::move(*value);
}

std::uint64_t read_stats_counter(const json::Json& stats, const char* name) {
    const auto found = stats.find(name);
    if (found == stats.end() || !found->is_number()) return 0;
    if (found->is_number_unsigned()) return found->get<std::uint64_t>();
    if (found->is_number_integer()) return std::max<std::int64_t>(found->get<std::int64_t>(), 0);
    const double value = found->get<double>();
    if (!(value > 0)) return 0;
    if (value >= 18446744073709551615.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(value);
}

std::optional<CopyEngineStats> stats_of(const json::Json& record) {
    const auto stats = record.find("stats");
    if (stats == record.end() || !stats->is_object()) return std::nullopt;
    return CopyEngineStats{read_stats_counter(*stats, "transfers"), read_stats_counter(*stats, "totalTransfers"),
                           read_stats_counter(*stats, "bytes"),     read_stats_counter(*stats, "totalBytes"),
                           read_stats_counter(*stats, "deletes"),   read_stats_counter(*stats, "errors")};
}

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

// Stops a lingering engine after Ctrl-C: nine seconds for it to stop by itself, then SIGTERM,
// then SIGKILL five seconds later. Ends as soon as the run is done.
void watch_engine(platform::Clock& clock, int pid, const std::atomic<bool>& done) {
    std::optional<std::chrono::steady_clock::time_point> seen;
    bool terminated = false;
    while (!done.load()) {
        if (interrupt_flag.load()) {
            const auto now = clock.steady_now();
            if (!seen) seen = now;
            if (!terminated && now - *seen > std::chrono::seconds{9}) {
                platform::terminate_process(pid);
                terminated = true;
            } else if (terminated && now - *seen > std::chrono::seconds{14}) {
                platform::kill_process(pid);
                return;
            }
        }
        clock.sleep_for(std::chrono::milliseconds{50});
    }
}

}  // namespace

std::optional<std::string> plain_engine_error(const std::vector<std::string>& lines) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (parse_json_object_line(*line)) continue;
        std::string_view text = trim_leading(*line, kSpaceAndTab);
        if (text.empty()) continue;
        // The engine stamps its plain lines "YYYY/MM/DD HH:MM:SS "; the stamp says nothing here.
        if (text.size() > 20 && text[4] == '/' && text[7] == '/' && text[10] == ' ' && text[13] == ':' &&
            text[19] == ' ') {
            text.remove_prefix(20);
        }
        return std::string{text.substr(0, 500)};
    }
    return std::nullopt;
}

Result<std::unique_ptr<KnownHostsFile>> KnownHostsFile::create(const platform::Environment& env, std::string_view line) {
    auto made = platform::make_private_temporary_folder(env, "harbrix-hostkey-");
    if (auto* problem = std::get_if<std::string>(&made)) {
        return make_unusable_failure(
            fmt::format("The environment's host key could not be written for the copy engine: {}.", *problem));
    }
    const std::string folder = std::get<std::filesystem::path>(made).string();
    const auto path = folder + "/known_hosts";
    std::unique_ptr<KnownHostsFile> file{new KnownHostsFile(folder, path)};
    if (auto problem = platform::write_new_private_file(path, std::string{line} + "\n")) {
        return make_unusable_failure(
            fmt::format("The environment's host key could not be written for the copy engine: {}.", *problem));
    }
    return file;
}

KnownHostsFile::~KnownHostsFile() {
    (void)platform::remove_file(path_);
    (void)platform::remove_empty_folder(folder_);
}

std::map<std::string, std::string> build_copy_engine_environment(const CopyEngineRemote& remote,
                                                                 const std::vector<std::string>& host_environment) {
    std::map<std::string, std::string> environment;
    for (const auto& entry : host_environment) {
        const auto equals = entry.find('=');
        if (equals == std::string::npos || equals == 0) continue;
        auto name = entry.substr(0, equals);
        if (equals_ignoring_ascii_case(std::string_view(name).substr(0, 7), "RCLONE_")) continue;
        environment[std::move(name)] = entry.substr(equals + 1);
    }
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
    if (remote.auth.kind == RemoteAuth::Kind::KeyFile) {
        set("KEY_FILE", remote.auth.key_file);
        if (remote.auth.secret) set("KEY_FILE_PASS", *remote.auth.secret);
    }
    if (remote.auth.kind == RemoteAuth::Kind::Password && remote.auth.secret) set("PASS", *remote.auth.secret);
    return environment;
}

void register_interrupt_flag(platform::OutputStream& err) {
    static std::once_flag once;
    std::call_once(once, [&] {
        if (const int error = platform::on_interrupt(raise_interrupt_flag)) {
            write_text(err, fmt::format("Ctrl-C will stop harbrix without a report: {}.\n",
                                        platform::system_error_text(error)));
        }
    });
}

bool interrupt_raised() { return interrupt_flag.load(); }

std::optional<CopyEngineStats> parse_copy_engine_stats_line(std::string_view line) {
    const auto record = parse_json_object_line(line);
    if (!record) return std::nullopt;
    return stats_of(*record);
}

void summarize_copy_engine_log(const std::vector<std::string>& lines, CopyEngineRun& run) {
    for (const auto& line : lines) {
        const auto record = parse_json_object_line(line);
        if (!record) continue;
        if (auto stats = stats_of(*record)) run.stats = stats;
        const auto text_of = [&](const char* name) -> std::optional<std::string> {
            const auto found = record->find(name);
            if (found == record->end() || !found->is_string()) return std::nullopt;
            return found->get<std::string>();
        };
        const auto level = text_of("level");
        const auto msg = text_of("msg");
        if (level == "notice" && msg && msg->starts_with("- Path") && run.notices.size() < 10000) {
            run.notices.push_back(*msg);
        }
        if (level != "error" && level != "critical") continue;
        if (msg) run.last_error = msg->substr(0, 500);
        const auto object = text_of("object");
        const auto type = text_of("objectType");
        if (object && !object->empty() && type && type->ends_with(".Object") && run.failed.size() < 100 &&
            std::find(run.failed.begin(), run.failed.end(), *object) == run.failed.end()) {
            run.failed.push_back(*object);
        }
    }
}

std::string estimate_time_left(const std::vector<ProgressSample>& samples, const CopyEngineStats& stats) {
    if (samples.empty()) return "estimating time left";
    const auto& last = samples.back();
    if (last.seconds < 120 || stats.transfers < 20) return "estimating time left";
    const double remaining_files =
        stats.totalTransfers > stats.transfers ? static_cast<double>(stats.totalTransfers - stats.transfers) : 0;
    const double remaining_bytes =
        stats.totalBytes > stats.bytes ? static_cast<double>(stats.totalBytes - stats.bytes) : 0;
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
    if (samples.end() - first >= 2 && std::fabs(d) > 0.000001 * snn * sbb) {
        const double a = (sbb * snt - sbt * snb) / d;
        const double c = (sbt * snn - snt * snb) / d;
        if (a >= 0 && c >= 0) {
            estimate = a * remaining_files + c * remaining_bytes;
            fitted = true;
        }
    }
    if (!fitted) {
        const double by_files = last.seconds / static_cast<double>(stats.transfers) * remaining_files;
        const double by_bytes =
            stats.bytes == 0 ? 0 : last.seconds / static_cast<double>(stats.bytes) * remaining_bytes;
        estimate = std::max(by_files, by_bytes);
    }
    const auto low = std::max<std::uint64_t>(whole_minutes(std::floor(estimate * 0.9 / 60)), 1);
    const auto high = std::max<std::uint64_t>(whole_minutes(std::ceil(estimate * 1.2 / 60)), 1);
    if (low == high) return fmt::format("about {} min left", low);
    return fmt::format("about {}\u2013{} min left", low, high);
}

Result<CopyEngineRun> run_copy_engine(platform::Context& context, const CopyEngineSession& session,
                                      const std::vector<std::string>& arguments, std::string_view input) {
    const bool progress = session.progress &&
                          std::find(arguments.begin(), arguments.end(), "--dry-run") == arguments.end() &&
                          (arguments.empty() || arguments.front() != "mount");
    const auto start = context.clock.steady_now();
    std::vector<ProgressSample> samples;
    register_interrupt_flag(context.err);
    if (interrupt_flag.load()) {
        CopyEngineRun run;
        run.exit_code = 130;
        run.interrupted = true;
        return run;
    }
    std::vector<std::string> argv{std::begin(copy_engine_fixed_arguments), std::end(copy_engine_fixed_arguments)};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    platform::ProcessLaunch launch;
    launch.program = session.program;
    if (session.program_file) launch.program_fd = session.program_file->get();
    launch.args = std::move(argv);
    launch.environment = environment_entries(session.environment);
    launch.stdin_mode = platform::StreamMode::Pipe;
    // In our process group, so that a Ctrl-C at the terminal reaches the engine as it reaches us.
    launch.own_process_group = false;
    auto started = platform::start_process(launch);
    if (const auto* error = std::get_if<std::string>(&started)) return start_failure(*error);
    auto& child = std::get<platform::StartedProcess>(started);

    std::atomic<bool> done{false};
    std::thread watchdog{[&clock = context.clock, pid = child.pid, &done] { watch_engine(clock, pid, done); }};
    const platform::PathProblem write_error = platform::write_all(child.input.get(), input);
    child.input.reset();

    // Both streams are read as they come, each within its cap. Past a cap the engine is
    // stopped and the run fails rather than act on half an answer; nothing more is read, so
    // a helper it started that still holds a stream cannot keep us waiting.
    std::string output;
    std::vector<std::string> lines;
    std::string pending;
    std::size_t log_bytes = 0;
    std::optional<std::string_view> overflow;
    const int read_error = platform::read_as_they_come(
        {child.output.get(), child.error.get()}, [&](std::size_t stream, std::string_view chunk) {
            if (stream == 0) {
                if (chunk.size() > engine_stream_cap - output.size()) {
                    overflow = "output";
                    return false;
                }
                output.append(chunk);
                return true;
            }
            if (chunk.size() > engine_stream_cap - log_bytes) {
                overflow = "log";
                return false;
            }
            log_bytes += chunk.size();
            pending.append(chunk);
            // The chunk's whole lines are taken, then dropped from `pending` at once: erasing
            // each line as it is taken would move the rest of the chunk once per line.
            std::size_t taken = 0;
            for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n', taken)) {
                std::string line = pending.substr(taken, end - taken);
                taken = end + 1;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (progress) {
                    if (const auto stats = parse_copy_engine_stats_line(line);
                        stats && (stats->totalTransfers != 0 || stats->totalBytes != 0)) {
                        const std::chrono::duration<double> elapsed = context.clock.steady_now() - start;
                        samples.push_back({elapsed.count(), stats->transfers, stats->bytes});
                        write_text(context.err, fmt::format("  {}/{} files, {}/{} bytes, {}\n", stats->transfers,
                                                            stats->totalTransfers, stats->bytes, stats->totalBytes,
                                                            estimate_time_left(samples, *stats)));
                    }
                }
                lines.push_back(std::move(line));
            }
            pending.erase(0, taken);
            return true;
        });
    // Not yet reaped, so the pid is still the engine's.
    if (overflow || read_error != 0) platform::kill_process(child.pid);
    if (!pending.empty()) lines.push_back(std::move(pending));
    done.store(true);
    watchdog.join();
    const platform::ProcessEnd waited = platform::wait_process(child);
    if (overflow) return overflow_failure(*overflow);
    if (write_error) return start_failure(*write_error);
    if (read_error != 0) return start_failure(platform::system_error_text(read_error));
    if (waited.wait_failed) return start_failure(platform::system_error_text(ECHILD));

    CopyEngineRun run;
    summarize_copy_engine_log(lines, run);
    run.output = std::move(output);
    run.exit_code = static_cast<std::uint32_t>(waited.signal != 0 ? 128 + waited.signal : waited.exit_code);
    if (!run.last_error && run.exit_code != 0) run.last_error = plain_engine_error(lines);
    run.interrupted = interrupt_flag.load();
    return run;
}

}  // namespace harbrix
