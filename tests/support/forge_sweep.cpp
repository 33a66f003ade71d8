#include "support/forge_sweep.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "support/build_paths.hpp"
#include "support/replay_host.hpp"
#include "support/terminal_run.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace forge_sweep {
namespace {

// Wide enough that no row of a test's answer wraps: a wrapped row is no forged one.
constexpr unsigned short kColumns = 250;

// The exit status the sanitizers are told to use in the child, as in run_harbrix.
constexpr int kSanitizerExit = 86;

std::atomic<unsigned> current_run{0};
std::atomic<bool> in_run{false};
std::atomic<bool> forging{false};
std::atomic<bool> replaying{false};
std::atomic<unsigned> current_replay{0};
std::atomic<ForgePhase::Arguments> argument_mode{ForgePhase::Arguments::Off};
std::atomic<bool> refuse_first{false};
// Of the running argument replay: whether the fake APIs saw a request, one that carried the
// forged value, and whether they refused one already.
std::atomic<bool> replay_requested{false};
std::atomic<bool> replay_carried{false};
std::atomic<bool> replay_refused{false};
// Of the running test: the runs on a terminal with forged answers and with a forged value on
// the command line.
std::atomic<unsigned> answer_runs{0};
std::atomic<unsigned> argument_runs{0};

// What the sweep found in one run of harbrix.
struct Finding {
    enum class Kind { Terminal, Pipe, Sanitizer, Argument } kind;
    std::string path;
    std::string command_line;
    std::string detail;
};

std::mutex findings_mutex;
std::vector<Finding> findings;  // of the running test
// The command paths the running test ran in the text form: whether a forged value reached the
// output of each, for the coverage the list check reports.
std::set<std::string> shown_paths;
std::set<std::string> quiet_paths;
std::set<std::string> diverged_paths;
// The command paths whose command-line values the running test filled.
std::set<std::string> filled_paths;
// The value slots filled in this process (support/forge_sweep.hpp): each is filled once, and
// once over the sweep's processes where they share a folder (claim_slot).
std::set<std::string> filled_slots;
// The tests the command tests' own run found to show a value from the API: the sweep forges
// the answers of those; it fills the command lines of every test.
std::set<std::string> answer_tests;
// For each value slot the command tests' own run reached, the test that fills it in the sweep.
std::map<std::string, std::string> slot_owners;
bool every_test_answers = false;

// In the command tests' own run: the free text values the fake APIs answered the current run of
// harbrix with, and the tests found to show such a value in a text answer.
std::mutex served_mutex;
std::vector<std::string> served_values;
std::set<std::string> showing_tests;

// Control characters as escapes, so that a finding reads on one line.
std::string visible(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        if (c == '\\') {
            shown += "\\\\";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\x1b') {
            shown += "\\e";
        } else {
            shown += c;
        }
    }
    return shown;
}

// "Suite.Test" of the running test, or nothing between tests.
std::string running_test_name() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : std::string();
}

// The command line as a user would type it, without the fake API's address and the token every
// test passes.
std::string shown_command_line(const std::vector<std::string>& args) {
    std::string line = "harbrix";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if ((args[i] == "--api-url" || args[i] == "--token") && i + 1 < args.size()) {
            ++i;
            continue;
        }
        if (args[i].starts_with("--api-url=") || args[i].starts_with("--token=")) continue;
        const bool plain = !args[i].empty() && args[i].find_first_of(" \t\r\n'\"\\") == std::string::npos;
        line += plain ? " " + args[i] : " '" + visible(args[i]) + "'";
    }
    return line;
}

// The binary's command paths and the global options that take a value, read once from its own
// reference page (the Markdown the command model generates).
struct CommandTree {
    std::set<std::string> paths;
    std::set<std::string> valued_globals;
    // Each command's own options that take a value.
    std::map<std::string, std::set<std::string>> valued_options;
};

// The binary's reference page. Every process of the sweep and of the command tests' own run
// reads the same one, so the first to ask keeps it in the findings folder for the others, under
// a name that changes with the binary.
std::string reference_page() {
    struct stat binary {};
    if (::stat(harbrix_binary().c_str(), &binary) != 0) return run_program(harbrix_binary(), {"reference"}, {}).out;
    const std::filesystem::path folder = build_paths().forge_findings;
    const std::filesystem::path kept =
        folder / fmt::format("reference-{}-{}.{}.md", binary.st_size, binary.st_mtim.tv_sec, binary.st_mtim.tv_nsec);
    // A reference page is never empty: an empty reading is one not kept yet.
    if (std::string page = read_file(kept); !page.empty()) return page;
    const RunResult reference = run_program(harbrix_binary(), {"reference"}, {});
    if (reference.status != 0) return reference.out;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // Whole or not at all: written apart, then moved into place.
    const std::filesystem::path written = folder / fmt::format("reference.{}.tmp", ::getpid());
    std::ofstream out(written, std::ios::binary);
    out << reference.out;
    out.close();
    bool moved = false;
    if (out) {
        std::filesystem::rename(written, kept, ignored);
        moved = !ignored;
    }
    if (!moved) std::filesystem::remove(written, ignored);
    return reference.out;
}

const CommandTree& command_tree() {
    static const CommandTree tree = [] {
        CommandTree read;
        std::istringstream lines(reference_page());
        std::string line;
        bool globals = false;
        std::string current;
        while (std::getline(lines, line)) {
            if (line.starts_with("## ")) globals = line == "## Global options";
            if (line.starts_with("| `--")) {
                const auto end = line.find('`', 3);
                if (end != std::string::npos && line.compare(end, 9, "` | yes |") == 0) {
                    const std::string name = line.substr(3, end - 3);
                    if (globals) {
                        read.valued_globals.insert(name);
                    } else {
                        read.valued_options[current].insert(name);
                    }
                }
            }
            // "### `group`" and "#### `harbrix group verb`"
            if (line.starts_with("###") && line.back() == '`') {
                auto start = line.find('`');
                std::string path = line.substr(start + 1, line.size() - start - 2);
                if (path.starts_with("harbrix ")) path.erase(0, 8);
                read.paths.insert(path);
                current = path;
            }
        }
        return read;
    }();
    return tree;
}

// One command path per line; "#" starts a comment.
std::set<std::string> read_list(const std::string& name) {
    std::set<std::string> list;
    std::ifstream file(tests_source_dir() / "support" / name);
    std::string line;
    while (std::getline(file, line)) {
        line = line.substr(0, line.find('#'));
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
        if (!line.empty()) list.insert(line);
    }
    return list;
}

const std::set<std::string>& documents_list() {
    static const std::set<std::string> list = read_list("forge_documents.txt");
    return list;
}

std::filesystem::path findings_folder() { return build_paths().forge_findings; }

// Each test process adds what it found to a file of its own in this folder, for the list check
// that runs after every shard (tests/forge_sweep.cmake).
void write_findings(const ::testing::TestInfo& info, const std::vector<Finding>& found,
                    const std::set<std::string>& shown, const std::set<std::string>& quiet,
                    const std::set<std::string>& diverged, const std::set<std::string>& filled, int unsettled,
                    bool cut_short, unsigned answered, unsigned argued) {
    const std::filesystem::path folder = findings_folder();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::ofstream out(folder / (std::to_string(::getpid()) + ".tsv"), std::ios::app);
    for (const auto& finding : found) {
        if (finding.kind == Finding::Kind::Terminal) out << "forged\t" << finding.path << "\n";
        if (finding.kind == Finding::Kind::Argument) out << "argument\t" << finding.path << "\n";
    }
    for (const auto& path : filled) out << "filled\t" << path << "\n";
    if (answered + argued > 0) out << "ran\t" << answered << "\t" << argued << "\n";
    for (const auto& path : shown) out << "shown\t" << path << "\n";
    for (const auto& path : quiet) out << "quiet\t" << path << "\n";
    for (const auto& path : diverged) out << "diverged\t" << path << "\n";
    // A test whose fake API saw other requests than it expects: the forged values changed what
    // the commands did, so the sweep holds less of that test than of the others.
    if (unsettled > 0) {
        out << "unsettled\t" << info.test_suite_name() << "." << info.name() << "\t" << unsettled << "\n";
    }
    // A test that a fatal assertion of its own ended early: what it runs after that goes unswept.
    if (cut_short) out << "cut short\t" << info.test_suite_name() << "." << info.name() << "\n";
    // The slots the plan gave the test that it did not reach in the sweep: no one fills those.
    const std::string test = std::string(info.test_suite_name()) + "." + info.name();
    std::lock_guard lock(findings_mutex);
    for (const auto& [key, owner] : slot_owners) {
        if (owner != test || filled_slots.contains(key)) continue;
        std::string named = visible(key);
        std::replace_if(named.begin(), named.end(), [](char c) { return c == '\t' || c == ';'; }, ' ');
        out << "missed\t" << named << "\n";
    }
}

class SweepListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        {
            std::lock_guard lock(findings_mutex);
            findings.clear();
            shown_paths.clear();
            quiet_paths.clear();
            diverged_paths.clear();
            filled_paths.clear();
        }
        answer_runs = 0;
        argument_runs = 0;
        set_aside_ = std::make_unique<::testing::TestPartResultArray>();
        reporter_ = std::make_unique<::testing::ScopedFakeTestPartResultReporter>(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, set_aside_.get());
    }

    void OnTestEnd(const ::testing::TestInfo& info) override {
        reporter_.reset();
        int unsettled = 0;
        bool cut_short = false;
        for (int i = 0; i < set_aside_->size(); ++i) {
            const auto& result = set_aside_->GetTestPartResult(i);
            if (std::string_view(result.message()).find("fake API:") != std::string_view::npos) ++unsettled;
            cut_short = cut_short || result.fatally_failed();
        }
        std::vector<Finding> found;
        std::set<std::string> shown;
        std::set<std::string> quiet;
        std::set<std::string> diverged;
        std::set<std::string> filled;
        {
            std::lock_guard lock(findings_mutex);
            found.swap(findings);
            shown.swap(shown_paths);
            quiet.swap(quiet_paths);
            diverged.swap(diverged_paths);
            filled.swap(filled_paths);
        }
        for (const auto& path : shown) quiet.erase(path);
        write_findings(info, found, shown, quiet, diverged, filled, unsettled, cut_short, answer_runs.exchange(0),
                       argument_runs.exchange(0));
        for (const auto& finding : found) {
            switch (finding.kind) {
                case Finding::Kind::Terminal:
                    if (documents_list().contains(finding.path)) break;
                    ADD_FAILURE() << "FORGED ROW in `" << finding.path << "`: " << finding.command_line
                                  << "\n  on a terminal a value from the API starts the line \"" << finding.detail
                                  << "\"\n  (only a document's or a log's answer, listed in "
                                     "tests/support/forge_documents.txt, may start a line with a value)";
                    break;
                case Finding::Kind::Pipe:
                    ADD_FAILURE() << "FORGED VALUE CUT in `" << finding.path << "`: " << finding.command_line
                                  << "\n  on a pipe a value from the API lost bytes of \"\\r\\nFORGED row\": \""
                                  << finding.detail << "\"";
                    break;
                case Finding::Kind::Sanitizer:
                    ADD_FAILURE() << "FORGED VALUE CRASH in `" << finding.path << "`: " << finding.command_line
                                  << "\n" << finding.detail;
                    break;
                case Finding::Kind::Argument:
                    ADD_FAILURE() << "FORGED ARGUMENT ROW in `" << finding.path << "`: " << finding.command_line
                                  << "\n  on a terminal a value typed on the command line starts the line \""
                                  << finding.detail << "\"";
                    break;
            }
        }
    }

private:
    std::unique_ptr<::testing::TestPartResultArray> set_aside_;
    std::unique_ptr<::testing::ScopedFakeTestPartResultReporter> reporter_;
};

void add_finding(Finding finding) {
    std::lock_guard lock(findings_mutex);
    findings.push_back(std::move(finding));
}

}  // namespace
}  // namespace forge_sweep

using namespace forge_sweep;

namespace forge_sweep {
namespace {

std::string_view forge_setting() {
    const char* value = std::getenv("HARBRIX_TEST_FORGE");
    return value != nullptr ? value : "";
}

}  // namespace
}  // namespace forge_sweep

bool forge_sweep_on() {
    static const bool on = forge_setting() == "1";
    return on;
}

bool forge_scouting_on() {
    static const bool on = forge_setting() == "scout";
    return on;
}


// Free text is a string that could not be an identifier, a slug, a wire word, a date or time, a
// number, an address (host, e-mail, URL with its query) or a key: one that holds a space or any
// character outside [A-Za-z0-9_.:@/+%=?&#~-], or an empty one (a reason or note the answer left blank, which a
// renderer may still show). The others stay as they are, so that records still read, answers
// still match the requests that follow them, and page walks still find their pages.
bool is_free_text(std::string_view value) {
    return value.empty() || std::any_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || std::string_view("_.:@/+%=?&#~-").find(c) != std::string_view::npos;
        return !plain;
    });
}

// Members whose value is prose by their name: a name, a description, a reason, a message, a note
// and the like, in any case and as the last word of a longer name ("failureReason",
// "displayName"). A one-word value of one ("Acme") looks like a slug, but is shown as text.
bool is_prose_member(std::string_view member) {
    static constexpr std::string_view kWords[] = {"name",   "description", "reason", "message", "note",
                                                  "title",  "label",       "comment", "summary", "detail",
                                                  "details", "text"};
    std::string lower;
    for (const char c : member) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::any_of(std::begin(kWords), std::end(kWords), [&](std::string_view word) {
        if (!lower.ends_with(word)) return false;
        // The word is the whole name or begins a word of it: "displayName", not "filename".
        const std::size_t at = member.size() - word.size();
        return at == 0 || std::isupper(static_cast<unsigned char>(member[at])) || member[at - 1] == '_';
    });
}

namespace forge_sweep {
namespace {

bool is_json_document(std::string_view body) {
    const auto first = body.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (body[first] == '{' || body[first] == '[') &&
           nlohmann::json::accept(body);
}

// Calls `value(token, forge)` for each string value of a JSON document, in order, with its text as
// written (quotes included) and whether it is one to forge; `between(text)` for the bytes between.
// A value is to forge when it is free text, or when the member that holds it (the last member
// name before it) is one the API fills with prose, whatever the value looks like.
template <class Value, class Between>
void walk_string_values(std::string_view body, Value value, Between between) {
    std::string member;
    std::size_t at = 0;
    while (at < body.size()) {
        const auto quote = body.find('"', at);
        if (quote == std::string_view::npos) {
            between(body.substr(at));
            return;
        }
        between(body.substr(at, quote - at));
        std::size_t end = quote + 1;
        while (body[end] != '"') end += body[end] == '\\' ? 2 : 1;
        const auto next = body.find_first_not_of(" \t\r\n", end + 1);
        const std::string_view token = body.substr(quote, end - quote + 1);
        auto text = nlohmann::json::parse(token).get<std::string>();
        if (next != std::string_view::npos && body[next] == ':') {
            between(token);
            member = std::move(text);
        } else {
            value(token, text, is_free_text(text) || is_prose_member(member));
        }
        at = end + 1;
    }
}

// The string values of a JSON document that the sweep forges, decoded.
std::vector<std::string> free_text_values(std::string_view body) {
    std::vector<std::string> values;
    if (!is_json_document(body)) return values;
    walk_string_values(
        body,
        [&](std::string_view, std::string& text, bool forge) {
            if (forge) values.push_back(std::move(text));
        },
        [](std::string_view) {});
    return values;
}

// Whether a text answer shows one of the values: the whole value or a word of it long enough not
// to be ours by chance. An empty value counts as shown, since nothing tells where it stands. This
// errs on the side of sweeping a test: one swept for nothing costs time, one left out a finding.
bool shows_a_value(std::string_view out, const std::vector<std::string>& values) {
    for (const auto& value : values) {
        if (value.empty() || out.find(value) != std::string_view::npos) return true;
        std::size_t start = 0;
        while (start < value.size()) {
            auto end = value.find_first_of(" \t\r\n", start);
            if (end == std::string::npos) end = value.size();
            if (end - start >= 5 && out.find(std::string_view(value).substr(start, end - start)) != std::string_view::npos) {
                return true;
            }
            start = end + 1;
        }
    }
    return false;
}

}  // namespace
}  // namespace forge_sweep

// The body is walked as text, not parsed and written again: every byte but the forged values
// stays where it was (member order, duplicate members, the spelling of numbers), so an answer
// reads as the test wrote it. The JSON library says whether it is JSON and decodes each string.
std::string forge_json_body(std::string_view body) {
    if (!is_json_document(body)) return std::string(body);
    std::string out;
    out.reserve(body.size() + body.size() / 4);
    walk_string_values(
        body,
        [&](std::string_view token, const std::string&, bool forge) {
            if (!forge) {
                out.append(token);
                return;
            }
            out.append(token.substr(0, token.size() - 1));
            out.append(kForgedJson);
            out.push_back('"');
        },
        [&](std::string_view bytes) { out.append(bytes); });
    return out;
}

ForgePhase forge_phase() {
    return {current_run.load(), in_run.load(), forging.load(), replaying.load(), current_replay.load(),
            argument_mode.load(), refuse_first.load()};
}

namespace forge_sweep {
namespace {

// The lines of a terminal's output that begin with `marker` once the control sequences before
// it are skipped, with their controls as escapes.
std::vector<std::string> lines_starting_with(std::string_view terminal_output, std::string_view marker) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= terminal_output.size()) {
        auto end = terminal_output.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = terminal_output.size();
        std::string_view line = terminal_output.substr(start, end - start);
        // A colour or other control sequence moves nothing: skip those the line begins with.
        while (line.size() >= 2 && line[0] == '\x1b' && line[1] == '[') {
            std::size_t final_byte = 2;
            while (final_byte < line.size() && (line[final_byte] < 0x40 || line[final_byte] > 0x7e)) ++final_byte;
            line.remove_prefix(std::min(final_byte + 1, line.size()));
        }
        if (line.starts_with(marker)) lines.push_back(visible(terminal_output.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

}  // namespace
}  // namespace forge_sweep

std::vector<std::string> forged_lines(std::string_view terminal_output) {
    return lines_starting_with(terminal_output, "FORGED");
}

std::vector<std::string> broken_forged_values(std::string_view pipe_output, PipedStream stream) {
    std::vector<std::string> broken;
    const auto whole_at = [&](std::size_t at, std::string_view value) {
        const std::size_t before = value.size() - std::string_view("FORGED row").size();
        return at >= before && pipe_output.substr(at - before, value.size()) == value;
    };
    for (auto at = pipe_output.find("FORGED"); at != std::string_view::npos; at = pipe_output.find("FORGED", at + 1)) {
        // A JSON document in a text answer holds the value with its escapes, as any JSON does:
        // a string whose end follows the forged row.
        const auto after = at + std::string_view("FORGED row").size();
        const bool json_string = whole_at(at, kForgedJson) && pipe_output.substr(after, 1) == "\"";
        const bool one_line_message = stream == PipedStream::Errors && whole_at(at, " FORGED row");
        const bool whole = whole_at(at, kForgedBytes) || json_string || one_line_message;
        if (!whole) {
            const auto from = at >= 20 ? at - 20 : 0;
            broken.push_back(visible(pipe_output.substr(from, at - from + 30)));
        }
    }
    return broken;
}

std::string command_path(const std::vector<std::string>& args) {
    const CommandTree& tree = command_tree();
    std::string path;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.starts_with("-")) {
            if (arg.find('=') == std::string::npos && tree.valued_globals.contains(arg)) ++i;
            continue;
        }
        const std::string longer = path.empty() ? arg : path + " " + arg;
        if (tree.paths.contains(longer)) {
            path = longer;
        } else if (!path.empty()) {
            break;  // the first argument after the command's own words
        }
    }
    return path.empty() ? "(no command)" : path;
}

std::vector<ArgumentSlot> fillable_arguments(const std::vector<std::string>& args) {
    const CommandTree& tree = command_tree();
    std::vector<ArgumentSlot> slots;
    std::string path;
    std::size_t positional = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.starts_with("--")) {
            const auto equals = arg.find('=');
            const std::string name = arg.substr(0, equals);
            const auto own = tree.valued_options.find(path);
            const bool valued = tree.valued_globals.contains(name) ||
                                (own != tree.valued_options.end() && own->second.contains(name));
            if (!valued) continue;
            const std::size_t at = equals != std::string::npos ? i : i + 1;
            if (equals == std::string::npos) ++i;
            // The fake API's address and the test's token are the test's, not a user's words.
            if (name == "--api-url" || name == "--token" || at >= args.size()) continue;
            // "-" reads standard input: it names no file.
            if (args[at] != "-") slots.push_back({at, name});
            continue;
        }
        // Short options are flags in the tests: what follows one is read as it stands.
        if (arg.size() > 1 && arg[0] == '-') continue;
        const std::string longer = path.empty() ? arg : path + " " + arg;
        if (positional == 0 && tree.paths.contains(longer)) {
            path = longer;
            continue;
        }
        if (path.empty()) continue;
        if (arg != "-") slots.push_back({i, "#" + std::to_string(positional)});
        ++positional;
    }
    return slots;
}

bool carries_forged_argument(std::string_view target, std::string_view body) {
    // A path segment or query value percent-encodes the line break; a JSON body escapes it.
    return target.find("FORGED") != std::string_view::npos || body.find("FORGED arg") != std::string_view::npos;
}

std::optional<ArgumentAnswer> argument_replay_answer(const ForgePhase& phase, bool carries_forged_value) {
    replay_requested = true;
    if (carries_forged_value) replay_carried = true;
    if (phase.arguments == ForgePhase::Arguments::Answered) return std::nullopt;
    // An API that cannot be reached stays so (a client may try a dropped request once more); a
    // refusal ends the one request.
    const bool unreachable = phase.arguments == ForgePhase::Arguments::Unreachable;
    if (!(unreachable && replay_refused)) {
        if (!carries_forged_value && !phase.refuse_first) return std::nullopt;
        if (replay_refused.exchange(true)) return std::nullopt;
    }
    switch (phase.arguments) {
        case ForgePhase::Arguments::Refused404:
            return ArgumentAnswer{404, R"({"message":"Nothing of that name is here."})"};
        case ForgePhase::Arguments::Refused422:
            return ArgumentAnswer{
                422, R"({"message":"The given data was invalid.","errors":{"name":["The name is not one this API takes."]}})"};
        case ForgePhase::Arguments::Unreachable:
            return ArgumentAnswer{0, {}};
        case ForgePhase::Arguments::Off:
        case ForgePhase::Arguments::Answered:
            break;
    }
    return std::nullopt;
}

namespace forge_sweep {
namespace {

std::string_view argument_mode_word(ForgePhase::Arguments mode) {
    switch (mode) {
        case ForgePhase::Arguments::Answered: return "answered";
        case ForgePhase::Arguments::Refused404: return "refused with 404";
        case ForgePhase::Arguments::Refused422: return "refused with 422";
        case ForgePhase::Arguments::Unreachable: return "unreachable";
        case ForgePhase::Arguments::Off: break;
    }
    return "";
}

// The options a command line gives, by name: a slot is filled once for each set of them.
std::string options_given(const std::vector<std::string>& args) {
    std::string given;
    for (const auto& arg : args) {
        if (arg.starts_with("--")) given += " " + arg.substr(0, arg.find('='));
    }
    return given;
}

std::string slot_key(const std::string& path, const ArgumentSlot& slot, const std::string& given) {
    return path + "\t" + slot.slot + "\t" + given;
}

// The configuration folder of a replay: a copy of the run's own, so that what a replay saves
// (a sign-in's credential, a removed profile) leaves the test's folder as the run left it.
class ReplayConfigHome {
public:
    explicit ReplayConfigHome(const RunOptions& options) {
        if (!options.config_home) return;
        std::error_code ignored;
        std::filesystem::copy(*options.config_home, copy_.path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks,
                              ignored);
    }
    [[nodiscard]] std::string path() const { return copy_.str(); }

private:
    TempDir copy_;
};

// A replay, both streams on a terminal, started by this process's host of harbrix where it can be.
RunResult replay_on_terminal(const std::vector<std::string>& args, const RunOptions& options,
                             const ReplayConfigHome& config_home) {
    const auto environment = child_environment(options, config_home.path());
    if (const auto host = replay_host_for(options, environment)) {
        return run_with_terminal_output(harbrix_binary(), args, environment, options, kColumns,
                                        OnTerminal::OutputAndErrors, *host);
    }
    return run_with_terminal_output(harbrix_binary(), args, environment, options, kColumns, OnTerminal::OutputAndErrors);
}

// Long enough for any run of the tests (the slowest, an SFTP sign-in the server refuses, takes
// about 11 s); a run that hangs (a sign-in waiting for a browser that never comes) costs no more
// than this.
constexpr std::chrono::milliseconds kArgumentRunLimit{20000};

// One run of a command line with a forged value, both streams on a terminal, the fake APIs
// answering it as `mode` says; true when the fake APIs saw a request.
bool run_with_forged_argument(const std::vector<std::string>& args, const RunOptions& options,
                              const std::string& path, ForgePhase::Arguments mode) {
    RunOptions bounded = options;
    bounded.timeout = std::min(options.timeout, kArgumentRunLimit);
    const ReplayConfigHome config_home(options);
    replay_requested = false;
    replay_carried = false;
    replay_refused = false;
    ++current_replay;
    argument_mode = mode;
    replaying = true;
    ++argument_runs;
    const RunResult shown = replay_on_terminal(args, bounded, config_home);
    replaying = false;
    argument_mode = ForgePhase::Arguments::Off;
    const std::string line = shown_command_line(args) + " (" + std::string(argument_mode_word(mode)) + ")";
    if (shown.status == kSanitizerExit) add_finding({Finding::Kind::Sanitizer, path, line, shown.out});
    const auto lines = lines_starting_with(shown.out, "FORGED arg");
    if (!lines.empty()) add_finding({Finding::Kind::Argument, path, line, lines.front()});
    return replay_requested;
}

// Whether a value slot is still to be filled, taking it if so. A slot the plan gave a test
// (plan_shard) is filled by that test; any other is taken
// once over the sweep's processes where they share a folder (a file made new, named by the
// slot's hash), and run by hand once a process.
bool claim_slot(const std::string& key) {
    if (filled_slots.contains(key)) return false;
    if (const auto planned = slot_owners.find(key); planned != slot_owners.end()) {
        if (planned->second != running_test_name()) return false;
        filled_slots.insert(key);
        return true;
    }
    filled_slots.insert(key);
    const char* shared = std::getenv("HARBRIX_TEST_FORGE_SLOTS");
    if (shared == nullptr || *shared == '\0') return true;
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char byte : key) hash = (hash ^ byte) * 1099511628211ULL;
    const std::filesystem::path folder(shared);
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const int fd = ::open((folder / fmt::format("{:016x}", hash)).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno != EEXIST;
    ::close(fd);
    return true;
}

// Fills each value slot of the command line not filled before by the sweep, one at a time.
// A run that sent nothing (a refusal of the command line or of a local check) is the same
// whatever the API would have answered, so only one that asked the API is run again refused
// and unreachable.
void fill_arguments(const std::vector<std::string>& args, const RunOptions& options, const std::string& path) {
    const std::string given = options_given(args);
    for (const ArgumentSlot& slot : fillable_arguments(args)) {
        {
            std::lock_guard lock(findings_mutex);
            if (!claim_slot(slot_key(path, slot, given))) continue;
            filled_paths.insert(path);
        }
        std::vector<std::string> forged = args;
        forged[slot.index] += kForgedArgument;
        if (!run_with_forged_argument(forged, options, path, ForgePhase::Arguments::Answered)) continue;
        refuse_first = !replay_carried;
        for (const auto mode : {ForgePhase::Arguments::Refused404, ForgePhase::Arguments::Refused422,
                                ForgePhase::Arguments::Unreachable}) {
            run_with_forged_argument(forged, options, path, mode);
        }
        refuse_first = false;
    }
}

bool answers_forged_for_running_test() { return every_test_answers || answer_tests.contains(running_test_name()); }

// The sweep of the answers (see forge_sweep.hpp) of a run the test made on pipes.
void sweep_answers(const std::vector<std::string>& args, const RunOptions& options, const std::string& path,
                   const RunResult& piped);

}  // namespace
}  // namespace forge_sweep

RunResult forge_sweep_run(const std::vector<std::string>& args, const RunOptions& options) {
    ++current_run;
    replaying = false;
    const bool forged_answers = answers_forged_for_running_test();
    in_run = true;
    forging = forged_answers;
    // The sweep's state is one run's at a time: the runs a test makes at once take turns.
    RunResult piped = run_on_pipes(args, options, WhileHostIsBusy::Wait);
    in_run = false;
    forging = false;
    // The JSON form escapes every control by its nature: the sweep holds the text answers.
    if (std::find(args.begin(), args.end(), "--json") != args.end()) return piped;
    const std::string path = command_path(args);
    if (forged_answers) sweep_answers(args, options, path, piped);
    fill_arguments(args, options, path);
    return piped;
}

namespace forge_sweep {
namespace {

void sweep_answers(const std::vector<std::string>& args, const RunOptions& options, const std::string& path,
                   const RunResult& piped) {
    if (piped.status == kSanitizerExit) {
        add_finding({Finding::Kind::Sanitizer, path, shown_command_line(args), piped.err});
    }
    // A pipe gets every byte a terminal would see and more (a terminal's escapes only stand in
    // for bytes), so a run without a forged value in its output or its errors on pipes has none
    // on a terminal either.
    if (piped.out.find("FORGED") == std::string::npos && piped.err.find("FORGED") == std::string::npos) {
        std::lock_guard lock(findings_mutex);
        quiet_paths.insert(path);
        return;
    }
    {
        std::lock_guard lock(findings_mutex);
        shown_paths.insert(path);
    }
    for (const auto& [stream, kind] : {std::pair{&piped.out, PipedStream::Output}, std::pair{&piped.err, PipedStream::Errors}}) {
        for (const auto& cut : broken_forged_values(*stream, kind)) {
            add_finding({Finding::Kind::Pipe, path, shown_command_line(args), cut});
        }
    }

    const ReplayConfigHome config_home(options);
    ++current_replay;
    replaying = true;
    ++answer_runs;
    // Both streams on the terminal: a refusal, a failure and a waiting line are held as an
    // answer is.
    const RunResult shown = replay_on_terminal(args, options, config_home);
    replaying = false;
    if (shown.status == kSanitizerExit) {
        add_finding({Finding::Kind::Sanitizer, path, shown_command_line(args) + " (on a terminal)", shown.out});
    }
    const auto lines = forged_lines(shown.out);
    if (!lines.empty()) add_finding({Finding::Kind::Terminal, path, shown_command_line(args), lines.front()});
    // A terminal shows a forged value as escapes at worst, so one that shows none at all ran
    // otherwise than on the pipe (it asked for something the first run did not).
    if (shown.out.find("FORGED") == std::string::npos) {
        std::lock_guard lock(findings_mutex);
        diverged_paths.insert(path);
    }
}

}  // namespace
}  // namespace forge_sweep

namespace forge_sweep {
namespace {

// A run of the command tests' own, for the sweep's plan (plan_shard): a line with the test's
// name, then a line "test<TAB>slot" for each value slot it reached not noted before.
void note_reached_slots(const std::string& test, const std::vector<std::string>& args) {
    static std::set<std::string> noted;
    const std::string path = command_path(args);
    const std::string given = options_given(args);
    std::error_code ignored;
    std::filesystem::create_directories(findings_folder(), ignored);
    std::ofstream out(findings_folder() / ("slots-" + std::to_string(::getpid()) + ".txt"), std::ios::app);
    out << test << "\n";
    for (const ArgumentSlot& slot : fillable_arguments(args)) {
        const std::string line = test + "\t" + slot_key(path, slot, given);
        if (noted.insert(line).second) out << line << "\n";
    }
}

// What the command tests' own run noted for the plan: the runs of harbrix each test made, and
// the tests that reached each value slot.
struct Reached {
    std::map<std::string, std::size_t> runs;
    std::map<std::string, std::set<std::string>> slots;
};

// The sweep's plan, the same in every shard: which test fills each slot the command tests' own
// run reached, and which tests run in which shard. The tests that run are those whose answers
// are forged and those that fill a slot: a test of neither runs as in the command tests' own run,
// so it reaches no slot that is not another's. A slot goes to a test whose answers are not forged
// (a slot only the others reached is left to claim_slot), among those to a test that runs already
// (the one given the fewest so far), else to the test that reached the most slots; the
// tests then go to the shards, the heaviest first, each to the shard given the least so far (a run
// of harbrix weighing one, a slot three more). Ties go to the test or shard first in order.
std::vector<std::string> plan_shard(const Reached& reached, const std::set<std::string>& answering, std::size_t shards,
                                    std::size_t shard) {
    std::map<std::string, std::size_t> order;
    const auto& unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const auto& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            order.emplace(std::string(suite.name()) + "." + suite.GetTestInfo(j)->name(), order.size());
        }
    }
    const auto first = [&](const std::string& a, const std::string& b) { return order[a] < order[b]; };
    std::map<std::string, std::size_t> reaches;
    for (const auto& [key, tests] : reached.slots) {
        for (const auto& test : tests) ++reaches[test];
    }
    std::map<std::string, std::size_t> owned;
    for (const auto& test : answering) {
        if (order.contains(test)) owned.emplace(test, 0);
    }
    for (const auto& [key, tests] : reached.slots) {
        std::vector<std::string> known;
        std::copy_if(tests.begin(), tests.end(), std::back_inserter(known), [&](const auto& test) { return order.contains(test); });
        if (known.empty()) continue;
        std::sort(known.begin(), known.end(), first);
        // A test whose answers are not forged runs as it ran before, so it reaches the slot again;
        // one whose answers are may take another way or end early, so a slot that only such tests
        // reached goes to the first of them to reach it.
        std::erase_if(known, [&](const auto& test) { return answering.contains(test); });
        if (known.empty()) continue;
        std::optional<std::string> owner;
        for (const auto& test : known) {
            const auto runs = owned.find(test);
            if (runs != owned.end() && (!owner || runs->second < owned[*owner])) owner = test;
        }
        if (!owner) {
            owner = *std::min_element(known.begin(), known.end(), [&](const auto& a, const auto& b) {
                return reaches[a] > reaches[b] || (reaches[a] == reaches[b] && first(a, b));
            });
        }
        ++owned[*owner];
        slot_owners[key] = *owner;
    }
    std::vector<std::pair<std::size_t, std::string>> weighed;
    for (const auto& [test, slots] : owned) {
        const auto runs = reached.runs.find(test);
        weighed.emplace_back(1 + (runs != reached.runs.end() ? runs->second : 0) + 3 * slots, test);
    }
    std::sort(weighed.begin(), weighed.end(), [&](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && first(a.second, b.second));
    });
    std::vector<std::size_t> load(shards, 0);
    std::vector<std::string> mine;
    for (const auto& [weight, test] : weighed) {
        const auto lightest = static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
        load[lightest] += weight;
        if (lightest == shard) mine.push_back(test);
    }
    std::sort(mine.begin(), mine.end(), first);
    return mine;
}

}  // namespace
}  // namespace forge_sweep

void note_served_answer(std::string_view body) {
    auto values = free_text_values(body);
    std::lock_guard lock(served_mutex);
    served_values.insert(served_values.end(), std::make_move_iterator(values.begin()),
                         std::make_move_iterator(values.end()));
}

RunResult forge_scouting_run(const std::vector<std::string>& args, const RunOptions& options) {
    {
        std::lock_guard lock(served_mutex);
        served_values.clear();
    }
    RunResult result = run_on_pipes(args, options);
    if (std::find(args.begin(), args.end(), "--json") != args.end()) return result;
    std::vector<std::string> values;
    {
        std::lock_guard lock(served_mutex);
        values = served_values;
    }
    const std::string name = running_test_name();
    if (name.empty()) return result;
    {
        std::lock_guard lock(served_mutex);
        note_reached_slots(name, args);
    }
    if (!(shows_a_value(result.out, values) || shows_a_value(result.err, values))) return result;
    std::lock_guard lock(served_mutex);
    if (showing_tests.insert(name).second) {
        std::error_code ignored;
        std::filesystem::create_directories(findings_folder(), ignored);
        std::ofstream(findings_folder() / ("showing-" + std::to_string(::getpid()) + ".txt"), std::ios::app)
            << name << "\n";
    }
    return result;
}

bool install_forge_sweep() {
    if (!forge_sweep_on()) return true;
    // The sweep forges the answers of the tests the command tests' own run found to show a value
    // from the API in a text answer, and fills the command lines of every test. A test named
    // by a filter of its own has its answers forged whatever that run found.
    every_test_answers = GTEST_FLAG_GET(filter) != "*";
    if (!every_test_answers) {
        std::set<std::string>& names = answer_tests;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(findings_folder(), ignored)) {
            if (!entry.path().filename().string().starts_with("showing-")) continue;
            std::ifstream file(entry.path());
            std::string line;
            while (std::getline(file, line)) {
                if (!line.empty()) names.insert(line);
            }
        }
        if (names.empty()) {
            std::fprintf(stderr, "The forge sweep found no list of tests that show values from the API in %s: "
                                 "run the command tests with HARBRIX_TEST_FORGE=scout first.\n",
                         findings_folder().c_str());
            return false;
        }
        Reached reached;
        for (const auto& entry : std::filesystem::directory_iterator(findings_folder(), ignored)) {
            if (!entry.path().filename().string().starts_with("slots-")) continue;
            std::ifstream file(entry.path());
            std::string line;
            while (std::getline(file, line)) {
                const auto tab = line.find('\t');
                if (tab == std::string::npos) {
                    ++reached.runs[line];
                } else {
                    reached.slots[line.substr(tab + 1)].insert(line.substr(0, tab));
                }
            }
        }
        // The sweep's CTest entries name their shard here rather than to GoogleTest, whose
        // shards would split the plan's tests once more.
        const auto number = [](const char* name, std::size_t otherwise) {
            const char* value = std::getenv(name);
            return value != nullptr && *value != '\0' ? static_cast<std::size_t>(std::strtoul(value, nullptr, 10)) : otherwise;
        };
        const std::size_t shards = std::max<std::size_t>(1, number("HARBRIX_TEST_FORGE_SHARDS", 1));
        const std::vector<std::string> tests = plan_shard(reached, names, shards, number("HARBRIX_TEST_FORGE_SHARD", 0));
        std::string filter;
        for (const auto& test : tests) filter += (filter.empty() ? "" : ":") + test;
        // A shard with no test of the plan runs none, and its entry fails as any shard that runs
        // no test does.
        GTEST_FLAG_SET(filter, filter.empty() ? "-*" : filter);
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new SweepListener);
    return true;
}

}  // namespace harbrix::testing
