#pragma once
// One run of the copy engine: the fixed leading arguments, exactly the environment the session
// built, progress lines from its statistics records, and its JSON log folded into a
// CopyEngineRun for the outcome to judge. Ctrl-C raises the process's interrupt flag instead of
// ending harbrix: the engine (in our process group) gets the same Ctrl-C and stops, and should it
// linger, the run ends it after a grace period. Its output and its log are each held within
// 8 MiB: an engine that says more is stopped and the run fails.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "platform/fd.hpp"
#include "platform/interrupted_cleanup.hpp"
#include "platform/io.hpp"

namespace harbrix {

// The known_hosts file the engine checks the environment's host key against: one line in a
// 0600 file in a private temporary folder, removed with this object, or when a signal ends the
// process first. A folder that could not be removed stays, and a note on `notes` names it.
class KnownHostsFile {
public:
    // The file lives in a private folder of its own in the temporary folder `env` names.
    static Result<std::unique_ptr<KnownHostsFile>> create(const platform::Environment& env, std::string_view line,
                                                          platform::OutputStream& notes);
    KnownHostsFile(const KnownHostsFile&) = delete;
    KnownHostsFile& operator=(const KnownHostsFile&) = delete;
    ~KnownHostsFile();
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    KnownHostsFile(platform::TemporaryFolder folder, std::string path, platform::OutputStream& notes)
        : folder_(std::move(folder)), path_(std::move(path)), notes_(notes) {}
    platform::TemporaryFolder folder_;
    std::string path_;
    platform::OutputStream& notes_;
};

struct CopyEngineSession {
    std::string program;
    // The engine's whole environment, by name.
    std::map<std::string, std::string> environment;
    bool progress = true;
    // Keeps the host key file alive for the session's runs.
    std::shared_ptr<KnownHostsFile> known_hosts;
    // The program's file as it was checked; when set, this is what runs, not `program`'s path.
    std::shared_ptr<platform::Fd> program_file;
};

struct CopyEngineStats {
    std::uint64_t transfers = 0;
    std::uint64_t totalTransfers = 0;
    std::uint64_t bytes = 0;
    std::uint64_t totalBytes = 0;
    std::uint64_t deletes = 0;
    std::uint64_t errors = 0;
    bool operator==(const CopyEngineStats&) const = default;
};

struct CopyEngineRun {
    std::optional<CopyEngineStats> stats;
    std::string output;
    std::vector<std::string> failed;
    std::vector<std::string> notices;
    std::optional<std::string> last_error;
    std::uint32_t exit_code = 0;
    bool interrupted = false;
};

// How the remote signs in; a secret here is already in the engine's obscured form.
struct RemoteAuth {
    enum class Kind { Agent, KeyFile, Password } kind = Kind::Agent;
    std::string key_file;
    std::optional<std::string> secret;
};

struct CopyEngineRemote {
    std::string host;
    std::uint16_t port = 22;
    std::string user;
    std::string known_hosts_file;
    RemoteAuth auth;
};

// The host's environment without any RCLONE_ variable (in any case), plus the `env` remote.
std::map<std::string, std::string> build_copy_engine_environment(const CopyEngineRemote& remote,
                                                                 const std::vector<std::string>& host_environment);

inline constexpr std::string_view copy_engine_fixed_arguments[] = {
    "--config", "", "--use-json-log", "--stats", "1m", "--stats-log-level", "NOTICE",
    "--retries", "1", "--ask-password=false", "--contimeout", "15s", "--timeout", "60s"};

// Catches Ctrl-C from here on (see platform/interrupt.hpp); a failure is only a warning on `err`.
void register_interrupt_flag(platform::OutputStream& err);

// Whether a run shows a progress line for each of the engine's statistics records (a session
// for --json shows none anyway). A preview or a mount moves nothing worth a progress line.
enum class EngineProgress : bool { Hidden, Shown };

// Runs the engine to its end. `input` is written to its standard input, which is then closed.
Result<CopyEngineRun> run_copy_engine(platform::Context& context, const CopyEngineSession& session,
                                      const std::vector<std::string>& arguments, EngineProgress progress,
                                      std::string_view input = {});

std::optional<CopyEngineStats> parse_copy_engine_stats_line(std::string_view line);
void summarize_copy_engine_log(const std::vector<std::string>& lines, CopyEngineRun& run);
// The engine reports a failure to start its work (no connection, a host key that differs) as a
// plain line even in its JSON log mode: the last such line, without its time stamp, so that a
// failed run that logged no error record still says why.
std::optional<std::string> plain_engine_error(const std::vector<std::string>& lines);

struct ProgressSample {
    double seconds = 0;
    std::uint64_t transfers = 0;
    std::uint64_t bytes = 0;
};
// The time-left text of a progress line; `samples` ends with the newest.
std::string estimate_time_left(const std::vector<ProgressSample>& samples, const CopyEngineStats& stats);

}  // namespace harbrix
