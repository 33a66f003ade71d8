// `harbrix watch`: the JSON snapshot and the refusal without a terminal against the fake API,
// and the screen itself on a real terminal (tmux): rows, selection, detail, the clipboard copy
// (tmux takes the OSC 52 sequence into a paste buffer), a failed reread, and quitting.

#include <gtest/gtest.h>
#include <signal.h>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"
#include "support/tmux_pane.hpp"

namespace harbrix::testing {
namespace watch_test {
namespace {

using nlohmann::ordered_json;

const std::string kList = "/api/v1/c/acme/hosting/environments";

std::string summary_row(const std::string& uuid) {
    return R"({"budget":{"cpuLimitMillicores":1000,"cpuRequestMillicores":500,"memoryLimitMib":1024,)"
           R"("memoryRequestMib":512,"storageLimitMib":10240},"cluster":{"baseDomain":"c1.example.test",)"
           R"("name":"c1","uuid":"cl-1"},"createdAt":"2026-01-02T03:04:05Z","desiredGeneration":3,)"
           R"("mode":"live","name":"x","slug":"x","uuid":")" + uuid + R"("})";
}

std::string list_page(const std::vector<std::string>& uuids) {
    std::string items;
    for (const auto& uuid : uuids) items += (items.empty() ? "" : ",") + summary_row(uuid);
    return fmt::format(R"({{"items":[{}],"meta":{{"currentPage":1,"lastPage":1,"perPage":100,"total":{}}}}})",
                       items, uuids.size());
}

// The full environment answer of the record tests, with its name, uuid and status replaced.
std::string environment(const std::string& uuid, const std::string& name, const std::string& status,
                        int generation, int applied, std::optional<std::string> observed_at) {
    std::ifstream file(tests_source_dir() / "unit/model/golden/hosting_environment_answer.json");
    std::stringstream text;
    text << file.rdbuf();
    ordered_json value = ordered_json::parse(text.str());
    value["uuid"] = uuid;
    value["name"] = name;
    value["desiredGeneration"] = generation + 1;
    value["status"]["status"] = status;
    value["status"]["generation"] = generation;
    value["status"]["appliedGeneration"] = applied;
    value["status"]["message"] = "all " + status;
    if (observed_at) {
        value["status"]["observedAt"] = *observed_at;
    } else {
        value["status"].erase("observedAt");
    }
    return value.dump();
}

// `harbrix watch` as the pane runs it.
std::string watch_command(const TempDir& config, const FakeApi& api) {
    return fmt::format("HARBRIX_CONFIG_HOME='{}' '{}' --api-url '{}' --token t --company acme watch", config.str(),
                       harbrix_binary(), api.api_url());
}

// Every read from now on answers with two environments, Shop (u-1) and Blog (u-2).
void answer_shop_and_blog(FakeApi& api) {
    api.expect("GET", kList).up_to(50).respond_json(200, list_page({"u-1", "u-2"}));
    api.expect("GET", kList + "/u-1").up_to(50).respond_json(200, environment("u-1", "Shop", "ready", 7, 7, std::nullopt));
    api.expect("GET", kList + "/u-2").up_to(50).respond_json(200, environment("u-2", "Blog", "ready", 7, 7, std::nullopt));
}

// Types the copy key and gives back what the terminal put on the clipboard: tmux's paste buffer.
std::string copy_selected(TmuxPane& pane) {
    pane.type("c");
    std::string copied;
    EXPECT_TRUE(wait_until([&] {
        copied = pane.tmux({"show-buffer"}).out;
        return !copied.empty();
    })) << pane.screen();
    return copied;
}

TEST(WatchSnapshot, JsonReadsOnceInListOrderWithoutATerminal) {
    FakeApi api;
    api.expect("GET", kList).respond_json(200, list_page({"u-2", "u-1"}));
    api.expect("GET", kList + "/u-2").respond_json(200, environment("u-2", "Blog", "reconciling", 7, 6, std::nullopt));
    api.expect("GET", kList + "/u-1")
        .respond_json(200, environment("u-1", "Shop", "ready", 7, 7, "2026-04-12T08:31:12Z"));
    auto run = run_harbrix(args(api, {"--json", "watch"}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, R"({
  "items": [
    {
      "uuid": "u-2",
      "name": "Blog",
      "status": "reconciling",
      "generation": 7,
      "appliedGeneration": 6,
      "desiredGeneration": 8,
      "message": "all reconciling",
      "observedAt": null
    },
    {
      "uuid": "u-1",
      "name": "Shop",
      "status": "ready",
      "generation": 7,
      "appliedGeneration": 7,
      "desiredGeneration": 8,
      "message": "all ready",
      "observedAt": "2026-04-12T08:31:12Z"
    }
  ]
}
)");
}

TEST(WatchSnapshot, NamedEnvironmentsSkipTheListAndAFailedReadIsTheCommandsFailure) {
    FakeApi api;
    api.expect("GET", kList + "/u-1").respond_json(200, environment("u-1", "Shop", "ready", 1, 1, std::nullopt));
    api.expect("GET", kList + "/u-9").respond_json(404, R"({"message":"Not found."})", {{"X-Request-Id", "req-9"}});
    auto run = run_harbrix(args(api, {"--json", "watch", "u-1", "u-9"}));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "{\n  \"status\": 404,\n  \"message\": \"the API refused environment u-9 with 404\",\n"
              "  \"errors\": {},\n  \"requestId\": \"req-9\"\n}\n");
}

TEST(WatchSnapshot, WithoutJsonAndWithoutATerminalItRefusesBeforeAnyRead) {
    FakeApi api;
    auto run = run_harbrix(args(api, {"watch"}));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "harbrix: the watch screen draws in a terminal and stdout is not one; `harbrix environments "
              "--json` or `harbrix environment show <uuid>` answers the same read\n");
    EXPECT_TRUE(api.requests().empty());
}

TEST(WatchScreen, SelectsShowsTheDetailCopiesRereadsAndQuits) {
    FakeApi api;
    api.expect("GET", kList).respond_json(200, list_page({"u-1", "u-2"}));
    // Every later list read fails, so the rereads that "r" (or the schedule) asks for show the
    // failure over the rows already read.
    api.expect("GET", kList).up_to(50).respond_json(503, R"({"message":"Down for maintenance."})");
    api.expect("GET", kList + "/u-1")
        .respond_json(200, environment("u-1", "Shop", "ready", 7, 7, "2026-04-12T08:31:12Z"));
    api.expect("GET", kList + "/u-2").respond_json(200, environment("u-2", "Blog", "reconciling", 7, 6, std::nullopt));

    TempDir config;
    TmuxPane pane(watch_command(config, api), {{"set-clipboard", "on"}});
    ASSERT_TRUE(pane.wait_for_screen("harbrix watch  acme  2 environments  read-only")) << pane.screen();
    std::string screen = pane.screen();
    EXPECT_NE(screen.find("  NAME                     STATUS        GEN/APPL CHANGE  OBSERVED AT (AGE)"), std::string::npos)
        << screen;
    EXPECT_NE(screen.find("> Shop                     ready           7/7    live    2026-04-12T08:31:12Z ("),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("  Blog                     reconciling     7/6    queued  never"), std::string::npos) << screen;
    EXPECT_NE(screen.find("q quit  r refresh  ↑/↓ select  enter detail  c copy"), std::string::npos) << screen;

    pane.keys({"Down", "Down", "Enter"});
    ASSERT_TRUE(pane.wait_for_screen("  Blog (u-2)")) << pane.screen();
    screen = pane.screen();
    EXPECT_NE(screen.find("> Blog"), std::string::npos) << screen;
    EXPECT_NE(screen.find("    desired generation  8"), std::string::npos) << screen;
    EXPECT_NE(screen.find("    observed at         never"), std::string::npos) << screen;

    EXPECT_EQ(copy_selected(pane),
              "Blog: reconciling generation 7/6 applied, desired 8, observed never: all reconciling");

    pane.type("r");
    ASSERT_TRUE(pane.wait_for_screen("! the API refused")) << pane.screen();
    EXPECT_NE(pane.screen().find("  Blog (u-2)"), std::string::npos) << "the rows stay: " << pane.screen();

    pane.type("q");
    pane.expect_terminal_restored("harbrix watch");
    EXPECT_EQ(pane.status(), 0);
}

// Whatever signal ends it, the screen gives the terminal back first (line mode, the normal
// screen, the cursor shown again), and the status says which signal it was.
TEST(WatchScreen, ASignalThatEndsItGivesTheTerminalBackFirst) {
    const std::pair<const char*, int> signals[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP},   {"SIGQUIT", SIGQUIT},
                                                   {"SIGUSR1", SIGUSR1}, {"SIGUSR2", SIGUSR2}, {"SIGALRM", SIGALRM}};
    for (const auto& [name, number] : signals) {
        SCOPED_TRACE(name);
        FakeApi api;
        api.expect("GET", kList).respond_json(200, list_page({"u-1"}));
        api.expect("GET", kList + "/u-1").respond_json(200, environment("u-1", "Shop", "ready", 7, 7, std::nullopt));
        api.expect("GET", kList).up_to(50).respond_json(200, list_page({"u-1"}));
        api.expect("GET", kList + "/u-1")
            .up_to(50)
            .respond_json(200, environment("u-1", "Shop", "ready", 7, 7, std::nullopt));
        TempDir config;
        // The shell writes its process id and becomes harbrix, so the test can signal it.
        TmuxPane pane(fmt::format("HARBRIX_CONFIG_HOME='{}' sh -c 'echo $$ > pid && exec \"$@\"' sh '{}' --api-url "
                                  "'{}' --token t --company acme watch",
                                  config.str(), harbrix_binary(), api.api_url()));
        ASSERT_TRUE(pane.wait_for_screen("harbrix watch  acme  1 environment")) << pane.screen();
        EXPECT_EQ(pane.tmux({"display-message", "-p", "#{alternate_on} #{cursor_flag}"}).out, "1 0\n");
        ASSERT_EQ(::kill(std::stoi(pane.file("pid")), number), 0);
        pane.expect_terminal_restored("harbrix watch");
        EXPECT_EQ(pane.status(), 128 + number);
        EXPECT_EQ(pane.tmux({"display-message", "-p", "#{cursor_flag}"}).out, "1\n");
    }
}

// Everything the program writes to the pane's terminal from now on, kept in the pane's file
// `drawn`: frames that a screen shows only for a moment are there too.
void record_what_is_drawn(TmuxPane& pane) {
    ASSERT_EQ(pane.tmux({"pipe-pane", "-o", "cat > '" + (pane.dir().path() / "drawn").string() + "'"}).exit_code, 0);
}

// The record once the screen has left the alternate screen, which comes last.
std::string drawn_up_to_the_end(TmuxPane& pane) {
    std::string drawn;
    EXPECT_TRUE(wait_until([&] {
        drawn = pane.file("drawn");
        return drawn.find("\x1b[?1049l") != std::string::npos;
    })) << drawn;
    return drawn;
}

// `harbrix watch` in `pane`, its first read done and the reread asked with "r" held by the API
// for good: only giving the request up ends the screen.
void start_watch_holding_a_reread(TmuxPane& pane, FakeApi& api) {
    ASSERT_TRUE(pane.wait_for_screen("harbrix watch  acme  1 environment")) << pane.screen();
    ASSERT_NO_FATAL_FAILURE(record_what_is_drawn(pane));
    pane.type("r");
    ASSERT_TRUE(wait_until([&] { return api.requests().size() == 3; })) << pane.screen();
}

void expect_a_held_reread(FakeApi& api) {
    api.expect("GET", kList).respond_json(200, list_page({"u-1"}));
    api.expect("GET", kList + "/u-1").respond_json(200, environment("u-1", "Shop", "ready", 7, 7, std::nullopt));
    api.expect("GET", kList).held().respond_json(200, list_page({"u-1"}));
}

// A reread that the API holds leaves the screen deaf to nothing: Ctrl-C or a quit key typed
// meanwhile gives the request up and ends the screen at once, the terminal as it was. A read
// given up so is no failure of the API, and no frame ever says it was.
TEST(WatchScreen, CtrlCOrAQuitKeyEndsItWhileAReadIsHeld) {
    for (const std::string key : {"C-c", "q", "C-q", "Escape"}) {
        SCOPED_TRACE(key);
        FakeApi api;
        expect_a_held_reread(api);
        TempDir config;
        TmuxPane pane(watch_command(config, api));
        ASSERT_NO_FATAL_FAILURE(start_watch_holding_a_reread(pane, api));
        pane.keys({key});
        pane.expect_terminal_restored("harbrix watch");
        EXPECT_EQ(pane.status(), 0);
        EXPECT_EQ(drawn_up_to_the_end(pane).find("could not be reached"), std::string::npos);
    }
}

// A line typed right after the quit key, in the same write, is the shell's, as after any program
// that reads its keys one by one: it runs once when the screen ends, whole and as a line, whether
// the quit key came while a reread was held or while the screen waited for nothing, and however
// long the line (more than a few keys' worth, as a paste gives, is still read up to the key and
// no further), under a shell with a line editor of its own or one that reads lines as the
// terminal ends them.
TEST(WatchScreen, ALineTypedWithTheQuitKeyGoesToTheShell) {
    // The word's two halves, so that only what the line prints shows it whole; a line cut at its
    // front would run the comment instead.
    const std::string line = "echo TYPED\"\"AHEAD";
    const std::string long_line = line + " #" + std::string(300, 'x');
    struct Case {
        bool held;
        std::string shell;
        std::string typed;
    };
    const std::vector<Case> cases = {
        {true, "bash", line},
        {false, "bash", line},
        {true, "bash", long_line},
        {true, "dash", line},
        {false, "dash", long_line},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("{} under {}, {} bytes", test.held ? "a reread held" : "idle", test.shell,
                                 test.typed.size()));
        FakeApi api;
        if (test.held) {
            expect_a_held_reread(api);
        } else {
            api.expect("GET", kList).respond_json(200, list_page({"u-1"}));
            api.expect("GET", kList + "/u-1").respond_json(200, environment("u-1", "Shop", "ready", 7, 7, std::nullopt));
        }
        TempDir config;
        TmuxPane pane(test.shell == "bash" ? "PS1='shell> ' bash --norc --noprofile -i" : "PS1='shell> ' dash -i");
        pane.start_job(watch_command(config, api));
        if (test.held) {
            ASSERT_NO_FATAL_FAILURE(start_watch_holding_a_reread(pane, api));
        } else {
            ASSERT_TRUE(pane.wait_for_screen("harbrix watch  acme  1 environment")) << pane.screen();
        }
        pane.write_at_once("q" + test.typed + "\r");
        ASSERT_TRUE(pane.wait_for_screen("TYPEDAHEAD\n")) << pane.screen();
        std::istringstream lines(pane.screen());
        int printed = 0;
        // A shell that echoes no line read ahead shows the output after its prompt.
        for (std::string shown; std::getline(lines, shown);) {
            printed += shown == "TYPEDAHEAD" || shown == "shell> TYPEDAHEAD" ? 1 : 0;
        }
        EXPECT_EQ(printed, 1) << pane.screen();
        pane.exit_shell("harbrix watch");
    }
}

// Keys typed while a reread is held are read with the timing they came with, as they are while
// the screen waits for nothing: Esc, and 600 ms later "q" or the rest of an Up arrow, are the Esc
// key and then another, not Alt-q nor Up, and Esc ends the screen.
TEST(WatchScreen, EscTypedWhileAReadIsHeldIsEscWhateverComesLater) {
    for (const std::string later : {"q", "[A"}) {
        SCOPED_TRACE(later);
        FakeApi api;
        expect_a_held_reread(api);
        TempDir config;
        TmuxPane pane(watch_command(config, api));
        ASSERT_NO_FATAL_FAILURE(start_watch_holding_a_reread(pane, api));
        pane.write_apart("\x1b", std::chrono::milliseconds(600), later);
        pane.expect_terminal_restored("harbrix watch");
        EXPECT_EQ(pane.status(), 0);
        EXPECT_EQ(drawn_up_to_the_end(pane).find("could not be reached"), std::string::npos);
        EXPECT_EQ(api.requests().size(), 3u);
    }
}

// A key typed while a reread is held that does not end the screen is no loss: it neither gives
// the request up nor goes missing, and takes effect once the answer is in.
TEST(WatchScreen, OtherKeysTypedWhileAReadIsHeldTakeEffectAfterIt) {
    FakeApi api;
    api.expect("GET", kList).respond_json(200, list_page({"u-1", "u-2"}));
    api.expect("GET", kList + "/u-1").respond_json(200, environment("u-1", "Shop", "ready", 7, 7, std::nullopt));
    api.expect("GET", kList + "/u-2").respond_json(200, environment("u-2", "Blog", "ready", 7, 7, std::nullopt));
    api.expect("GET", kList).held().respond_json(200, list_page({"u-1", "u-2"}));
    api.expect("GET", kList + "/u-1").respond_json(200, environment("u-1", "Shop", "ready", 7, 7, std::nullopt));
    api.expect("GET", kList + "/u-2").respond_json(200, environment("u-2", "Blog", "ready", 7, 7, std::nullopt));
    answer_shop_and_blog(api);
    TempDir config;
    TmuxPane pane(watch_command(config, api));
    ASSERT_TRUE(pane.wait_for_screen("> Shop")) << pane.screen();
    pane.type("r");
    ASSERT_TRUE(wait_until([&] { return api.requests().size() == 4; })) << pane.screen();
    pane.keys({"Down", "Enter"});
    api.release_held();
    ASSERT_TRUE(pane.wait_for_screen("  Blog (u-2)")) << pane.screen();
    EXPECT_NE(pane.screen().find("> Blog"), std::string::npos) << pane.screen();
    EXPECT_GE(api.requests().size(), 6u);
    pane.type("q");
    pane.expect_terminal_restored("harbrix watch");
    EXPECT_EQ(pane.status(), 0);
}

// Keys read as they were typed: a Down arrow whose "[B" comes 300 ms after its Esc (a slow link)
// moves the selection, and Alt-Enter and Ctrl-Alt-A, each Esc and a control key in one write,
// are Alt keys that do not end the screen.
TEST(WatchScreen, ASplitArrowAndAltKeysAreNoEsc) {
    FakeApi api;
    answer_shop_and_blog(api);
    TempDir config;
    TmuxPane pane(watch_command(config, api));
    ASSERT_TRUE(pane.wait_for_screen("> Shop")) << pane.screen();
    pane.write_apart("\x1b", std::chrono::milliseconds(300), "[B");
    ASSERT_TRUE(pane.wait_for_screen_while_running("> Blog")) << pane.screen();
    pane.write_at_once("\x1b\r");
    ASSERT_TRUE(pane.wait_for_screen_while_running("  Blog (u-2)")) << pane.screen();
    pane.write_at_once("\x1b\x01");
    pane.keys({"Up"});
    ASSERT_TRUE(pane.wait_for_screen_while_running("> Shop")) << pane.screen();
    pane.type("q");
    pane.expect_terminal_restored("harbrix watch");
    EXPECT_EQ(pane.status(), 0);
}

// What a terminal `columns` wide shows of `lines`, one row each from the top, with none wrapped:
// each cut at the edge, trailing blanks left out as tmux leaves them out. Every character here
// takes one column.
std::string cut_at_the_edge(const std::vector<std::string>& lines, std::size_t columns, std::size_t rows) {
    std::string shown;
    for (std::size_t row = 0; row < std::min(rows, lines.size()); ++row) {
        std::string line;
        std::size_t used = 0;
        for (char c : lines[row]) {
            const bool starts_a_character = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            if (starts_a_character && used++ == columns) break;
            line += c;
        }
        shown += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    }
    return shown;
}

// The screen is drawn without wrapping: on a small terminal a failure's long line is cut at the
// right edge like every other line, so the retry notice and the key help keep their rows below
// it. A second failed read (asked with "r") brings the retry notice.
TEST(WatchScreen, AFailureOnASmallTerminalIsCutAtTheEdgeNotWrapped) {
    const std::vector<std::string> lines = {
        "harbrix watch  acme  0 environments  read-only",
        "",
        "  NAME                     STATUS        GEN/APPL CHANGE  OBSERVED AT (AGE)                  MESSAGE",
        "  No environments to watch in this company.",
        "",
        "! the API refused the company environments with 422 in filter.status",
        "  Request req-9",
        "  2 reads failed; retrying every 20s",
        "",
        "q quit  r refresh  ↑/↓ select  enter detail  c copy",
    };
    for (const auto& [columns, rows] : {std::pair<int, int>{30, 10}, {24, 8}}) {
        SCOPED_TRACE(fmt::format("{}x{}", columns, rows));
        FakeApi api;
        api.expect("GET", kList)
            .up_to(50)
            .respond_json(422, R"({"message":"The given data was invalid.","errors":{"filter.status":["unknown"]}})",
                          {{"x-request-id", "req-9"}});
        TempDir config;
        TmuxPane pane(watch_command(config, api));
        pane.tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
        ASSERT_TRUE(pane.wait_for_screen("! the API refused")) << pane.screen();
        pane.type("r");
        // The next read is 20 s away: the screen holds still once the notice shows.
        ASSERT_TRUE(pane.wait_for_screen("  2 reads failed; retry")) << pane.screen();
        EXPECT_EQ(pane.screen(), cut_at_the_edge(lines, columns, rows));
        pane.type("q");
        pane.expect_terminal_restored("harbrix watch");
        EXPECT_EQ(pane.status(), 0);
    }
}

// Ctrl-Z stops the screen as it stops `less`, and `fg` brings it back drawn whole; Esc and
// Ctrl-C in one write end it (each a key, not an Alt chord).
TEST(WatchScreen, CtrlZStopsItAndFgBringsItBackWhole) {
    FakeApi api;
    api.expect("GET", kList).respond_json(200, list_page({"u-1"}));
    api.expect("GET", kList + "/u-1").respond_json(200, environment("u-1", "Shop", "ready", 7, 7, std::nullopt));
    api.expect("GET", kList).up_to(50).respond_json(200, list_page({"u-1"}));
    api.expect("GET", kList + "/u-1").up_to(50).respond_json(200, environment("u-1", "Shop", "ready", 7, 7, std::nullopt));
    TempDir config;
    TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
    pane.start_job(watch_command(config, api));
    ASSERT_TRUE(pane.wait_for_screen("harbrix watch  acme  1 environment")) << pane.screen();
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_screen("  Shop (u-1)")) << pane.screen();
    ASSERT_TRUE(pane.stop_with_ctrl_z_and_fg());
    ASSERT_TRUE(pane.wait_for_screen("q quit  r refresh")) << pane.screen();
    const std::string screen = pane.screen();
    EXPECT_NE(screen.find("harbrix watch  acme  1 environment"), std::string::npos) << screen;
    EXPECT_NE(screen.find("> Shop"), std::string::npos) << screen;
    EXPECT_NE(screen.find("  Shop (u-1)"), std::string::npos) << screen;
    pane.write_at_once("\x1b\x03");
    ASSERT_TRUE(pane.wait_for_screen("status=0")) << pane.screen();
    EXPECT_EQ(pane.tmux({"display-message", "-p", "#{alternate_on}"}).out, "0\n");
    pane.exit_shell("harbrix watch");
}

// Stopped from outside where no handler gives the terminal back first (SIGSTOP: a debugger,
// `kill -STOP`), then ended by the shell as it ends a stopped job, the screen gives the terminal
// back under dash, which leaves it as the stopped job had it: the settings and the alternate
// screen. Under bash and zsh, which put their own settings back at the stop and whose line
// editors keep modes of their own, it writes nothing, its screen left on.
TEST(WatchScreen, StoppedFromOutsideAndThenEndedItGivesBackWhatIsStillItsOwn) {
    for (const InteractiveShell& shell : interactive_shells_on_one_cpu()) {
        SCOPED_TRACE(shell.name);
        FakeApi api;
        answer_shop_and_blog(api);
        TempDir config;
        TmuxPane pane(shell.command);
        pane.start_job_after_its_settings(watch_command(config, api));
        ASSERT_TRUE(pane.wait_for_screen("harbrix watch  acme  2 environments")) << pane.screen();
        int pid = 0;
        ASSERT_TRUE(wait_until([&] { return (pid = pane.process("harbrix")) != 0; }));
        const bool gives_back = shell.name == "sh -i";
        EXPECT_TRUE(pane.stopped_from_outside_and_ended(
            pid, gives_back ? TmuxPane::EndFromOutside::GivesBack
                            : TmuxPane::EndFromOutside::WritesNothing));
        // A stale screen left on is the user's to leave.
        pane.exit_shell("harbrix watch", gives_back ? "" : kLeaveTheScreen);
    }
}

// Stopped while a reread waits on the API, the screen comes back with `fg` as it was at once,
// not once the read is over; Ctrl-C then ends it, the read given up.
// `harbrix watch` as a job of the pane's shell, its first read done and the reread asked with "r"
// held by the API for good.
void start_watch_with_a_held_reread(TmuxPane& pane, FakeApi& api, const TempDir& config) {
    api.expect("GET", kList).respond_json(200, list_page({"u-1"}));
    api.expect("GET", kList + "/u-1").respond_json(200, environment("u-1", "Shop", "ready", 7, 7, std::nullopt));
    api.expect("GET", kList).held().respond_json(200, list_page({"u-1"}));
    pane.start_job(watch_command(config, api));
    ASSERT_TRUE(pane.wait_for_screen("q quit  r refresh")) << pane.screen();
    EXPECT_EQ(pane.screen().find("MESSAGE"), std::string::npos) << pane.screen();
    pane.type("r");
    ASSERT_TRUE(wait_until([&] { return api.requests().size() == 3; })) << pane.screen();
}

TEST(WatchScreen, StoppedDuringAHeldReadItComesBackWithFgAtOnce) {
    FakeApi api;
    TempDir config;
    TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
    ASSERT_NO_FATAL_FAILURE(start_watch_with_a_held_reread(pane, api, config));
    const std::string before = pane.screen();
    ASSERT_TRUE(pane.stop_with_ctrl_z_and_fg());
    // The held read never ends, so only the screen shown again can match.
    EXPECT_TRUE(wait_until([&] { return pane.screen() == before; })) << pane.screen();
    pane.keys({"C-c"});
    ASSERT_TRUE(pane.wait_for_screen("status=0")) << pane.screen();
    EXPECT_EQ(api.requests().size(), 3u);
    pane.exit_shell("harbrix watch");
}

// Stopped while a reread waits on the API and resized meanwhile, the screen is drawn at `fg` for
// the size the terminal has now, not the old frame at the old width: at 110 columns the header
// has room for its last column, which 80 columns cut off.
TEST(WatchScreen, ResizedWhileStoppedDuringAHeldReadItIsDrawnForTheNewSizeAtFg) {
    FakeApi api;
    TempDir config;
    TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
    ASSERT_NO_FATAL_FAILURE(start_watch_with_a_held_reread(pane, api, config));
    pane.keys({"C-z"});
    ASSERT_TRUE(pane.wait_for_screen("Stopped")) << pane.screen();
    pane.tmux({"resize-window", "-x", "110", "-y", "30"});
    pane.type("fg; echo status=$?");
    pane.keys({"Enter"});
    // The held read never ends, so only a frame drawn at once for the new width can match.
    ASSERT_TRUE(pane.wait_for_screen(" MESSAGE")) << pane.screen();
    EXPECT_NE(pane.screen().find("q quit  r refresh"), std::string::npos) << pane.screen();
    // Still during the read: a read given up for its time limit would show its failure.
    EXPECT_EQ(pane.screen().find("\n! "), std::string::npos) << pane.screen();
    pane.keys({"C-c"});
    ASSERT_TRUE(pane.wait_for_screen("status=0")) << pane.screen();
    EXPECT_EQ(api.requests().size(), 3u);
    pane.exit_shell("harbrix watch");
}

// The clock ticks a process has run, in user and kernel mode.
long cpu_ticks(int pid) {
    const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    // After the name: state, then ten more fields before utime and stime.
    for (int index = 0; index < 13 && fields >> field; ++index) {
        if (index >= 11) ticks += std::stol(field);
    }
    return ticks;
}

// A line the shell reads, then another that takes the shell a while: the screen of the process
// `pid` neither draws over the shell nor runs meanwhile.
void expect_the_shell_left_alone(TmuxPane& pane, int pid, const std::string& first, const std::string& second) {
    pane.type("echo " + first);
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_screen("\n" + first + "\nshell>")) << pane.screen();
    const long before = cpu_ticks(pid);
    pane.type("sleep 1; echo " + second);
    pane.keys({"Enter"});
    ASSERT_TRUE(pane.wait_for_screen("\n" + second + "\nshell>")) << pane.screen();
    EXPECT_LE(cpu_ticks(pid) - before, 10);
    EXPECT_EQ(pane.tmux({"display-message", "-p", "#{alternate_on} #{cursor_flag}"}).out, "0 1\n");
    EXPECT_EQ(pane.screen().find("harbrix watch"), std::string::npos) << pane.screen();
}

// `harbrix watch` as the first process of a PID namespace that `unshare` makes with these options.
std::string watch_in_a_pid_namespace(const TempDir& config, const FakeApi& api, const std::string& options) {
    return fmt::format("HARBRIX_CONFIG_HOME='{}' unshare {} '{}' --api-url '{}' --token t --company acme watch",
                       config.str(), options, harbrix_binary(), api.api_url());
}

// As the first process of a PID namespace (a container's first process), the screen's own stop
// is dropped by the kernel while the rest of its job stops and the shell takes the terminal: the
// screen then waits, drawing nothing and taking no time, until `fg` gives the terminal back.
// Continued in the background by `bg` it waits on for `fg` all the same, and stopped, it ends
// with `kill %1`. The same where /proc was mounted for the namespace, which shows neither this
// group nor the terminal's.
TEST(WatchScreen, AsTheFirstProcessOfAPidNamespaceCtrlZLeavesTheShellAlone) {
    for (const std::string namespace_options : {"--pid --fork", "--pid --fork --mount-proc"}) {
        SCOPED_TRACE(namespace_options);
        FakeApi api;
        answer_shop_and_blog(api);
        TempDir config;
        TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
        pane.start_job(watch_in_a_pid_namespace(config, api, namespace_options));
        ASSERT_TRUE(pane.wait_for_screen("q quit  r refresh")) << pane.screen();
        int pid = 0;
        ASSERT_TRUE(wait_until([&] { return (pid = pane.process("harbrix")) != 0; }));
        pane.keys({"C-z"});
        ASSERT_TRUE(pane.wait_for_screen("Stopped")) << pane.screen();
        const auto shown = [&](const std::string& format) { return pane.tmux({"display-message", "-p", format}).out; };
        ASSERT_NO_FATAL_FAILURE(expect_the_shell_left_alone(pane, pid, "first-line", "second-line"));
        pane.type("clear; bg");
        pane.keys({"Enter"});
        ASSERT_NO_FATAL_FAILURE(expect_the_shell_left_alone(pane, pid, "third-line", "fourth-line"));

        pane.type("fg; echo status=$?");
        pane.keys({"Enter"});
        ASSERT_TRUE(wait_until([&] { return shown("#{alternate_on}") == "1\n"; })) << pane.screen();
        ASSERT_TRUE(pane.wait_for_screen("q quit  r refresh")) << pane.screen();
        const std::string screen = pane.screen();
        EXPECT_NE(screen.find("harbrix watch  acme  2 environments"), std::string::npos) << screen;
        EXPECT_NE(screen.find("> Shop"), std::string::npos) << screen;
        EXPECT_NE(screen.find("  Blog"), std::string::npos) << screen;
        pane.keys({"Down"});
        ASSERT_TRUE(pane.wait_for_screen("> Blog")) << pane.screen();
        pane.type("q");
        ASSERT_TRUE(pane.wait_for_screen("status=0")) << pane.screen();
        EXPECT_EQ(shown("#{alternate_on}"), "0\n");

        // Stopped again, it ends with the shell's `kill`, as a stopped program does.
        pane.type("clear");
        pane.keys({"Enter"});
        pane.start_job(watch_in_a_pid_namespace(config, api, namespace_options));
        ASSERT_TRUE(pane.wait_for_screen("q quit  r refresh")) << pane.screen();
        ASSERT_TRUE(wait_until([&] { return (pid = pane.process("harbrix")) != 0; }));
        pane.keys({"C-z"});
        ASSERT_TRUE(pane.wait_for_screen("Stopped")) << pane.screen();
        pane.type("kill %1");
        pane.keys({"Enter"});
        // The namespace's first process ends as the signal would have ended it, and unshare with it.
        ASSERT_TRUE(pane.wait_for_screen("Exit 143")) << pane.screen();
        EXPECT_EQ(pane.process("harbrix"), 0);
        pane.type("jobs > jobs; echo listed");
        pane.keys({"Enter"});
        ASSERT_TRUE(pane.wait_for_screen("\nlisted\n")) << pane.screen();
        EXPECT_EQ(pane.file("jobs"), "");
        EXPECT_EQ(shown("#{alternate_on} #{cursor_flag}"), "0 1\n");
        pane.exit_shell("harbrix watch");
    }
}

// Started in the background as the first process of a PID namespace, the screen stops its job as
// it takes the terminal, as the terminal stops any other, though the kernel drops its own stop:
// it waits, drawing nothing and taking no time, on through `bg`, until `fg`.
TEST(WatchScreen, AsTheFirstProcessOfAPidNamespaceStartedInTheBackgroundItWaitsForFg) {
    for (const std::string namespace_options : {"--pid --fork", "--pid --fork --mount-proc"}) {
        SCOPED_TRACE(namespace_options);
        FakeApi api;
        answer_shop_and_blog(api);
        TempDir config;
        TmuxPane pane("PS1='shell> ' bash --norc --noprofile -i");
        pane.start_job(watch_in_a_pid_namespace(config, api, namespace_options) + " &");
        ASSERT_TRUE(pane.wait_for_screen("Stopped")) << pane.screen();
        int pid = 0;
        ASSERT_TRUE(wait_until([&] { return (pid = pane.process("harbrix")) != 0; }));
        ASSERT_NO_FATAL_FAILURE(expect_the_shell_left_alone(pane, pid, "first-line", "second-line"));
        pane.type("clear; bg");
        pane.keys({"Enter"});
        ASSERT_NO_FATAL_FAILURE(expect_the_shell_left_alone(pane, pid, "third-line", "fourth-line"));
        pane.type("fg; echo status=$?");
        pane.keys({"Enter"});
        ASSERT_TRUE(pane.wait_for_screen("q quit  r refresh")) << pane.screen();
        EXPECT_NE(pane.screen().find("harbrix watch  acme  2 environments"), std::string::npos) << pane.screen();
        EXPECT_EQ(pane.tmux({"display-message", "-p", "#{alternate_on}"}).out, "1\n");
        pane.type("q");
        ASSERT_TRUE(pane.wait_for_screen("status=0")) << pane.screen();
        pane.exit_shell("harbrix watch");
    }
}

// What the API sent may try to leave a paste's bracket and run a line of its own in the shell it
// is pasted into; the clipboard gets one line without a control character.
TEST(WatchScreen, TheCopyHoldsNoControlCharacters) {
    ordered_json hostile =
        ordered_json::parse(environment("u-1", "Sh\u009bop\u0007", "ready", 7, 7, std::nullopt));
    hostile["status"]["message"] = "done\u001b[201~\nrm -rf ~\r\n\tnext\u0085\u009b2J\u007f";
    FakeApi api;
    api.expect("GET", kList).respond_json(200, list_page({"u-1"}));
    api.expect("GET", kList + "/u-1").respond_json(200, hostile.dump());
    api.expect("GET", kList).up_to(50).respond_json(200, list_page({"u-1"}));
    api.expect("GET", kList + "/u-1").up_to(50).respond_json(200, hostile.dump());

    TempDir config;
    TmuxPane pane(watch_command(config, api), {{"set-clipboard", "on"}});
    ASSERT_TRUE(pane.wait_for_screen("harbrix watch  acme  1 environment")) << pane.screen();
    EXPECT_EQ(copy_selected(pane),
              "Shop: ready generation 7/7 applied, desired 8, observed never: done[201~ rm -rf ~  next2J");
    pane.type("q");
    pane.expect_terminal_restored("harbrix watch");
    EXPECT_EQ(pane.status(), 0);
}

}  // namespace
}  // namespace watch_test
}  // namespace harbrix::testing
