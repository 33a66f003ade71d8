// Taking and giving back a terminal, on a pseudo-terminal of the test's own: the modes, the
// bytes the terminal receives, and the way back after failures, fatal errors and signals.

#include "tui/terminal_guard.hpp"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "platform/io.hpp"
#include "support/refuse_tiocsti.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"
#include "platform/terminal.hpp"
#include "tui/screen.hpp"
#include "tui/wizard/repair.hpp"

namespace harbrix::tui {
namespace terminal_guard_test {
namespace {

constexpr std::string_view kTake = "\x1b[?1049h\x1b[?2004h";
constexpr std::string_view kRelease = "\x1b[?2004l\x1b[?25h\x1b[?1049l";

class PseudoTerminal {
  public:
    PseudoTerminal() {
        if (::openpty(&controller_, &terminal_, nullptr, nullptr, nullptr) != 0) {
            ADD_FAILURE() << "no pseudo-terminal";
        }
    }
    ~PseudoTerminal() {
        close_controller();
        ::close(terminal_);
    }
    void close_controller() {
        if (controller_ >= 0) {
            ::close(controller_);
        }
        controller_ = -1;
    }
    // Bytes as if typed on the terminal.
    void type(std::string_view bytes) const {
        EXPECT_EQ(::write(controller_, bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }
    [[nodiscard]] platform::TerminalPorts ports() const { return {terminal_, terminal_}; }

    // Everything written to the terminal so far.
    std::string drain() const {
        std::string bytes;
        char buffer[512];
        pollfd watched{controller_, POLLIN, 0};
        while (::poll(&watched, 1, 100) > 0) {
            ssize_t got = ::read(controller_, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        return bytes;
    }

    [[nodiscard]] termios settings() const {
        termios now{};
        ::tcgetattr(terminal_, &now);
        return now;
    }

  private:
    int controller_ = -1;
    int terminal_ = -1;
};

// True once `fd` has bytes to read, within a bound that only ends a hang.
bool wait_until_readable(int fd) {
    pollfd watched{fd, POLLIN, 0};
    return ::poll(&watched, 1, 10000) == 1;
}

// Waits until the terminal behind `fd` holds at least `count` bytes, within a bound that only
// ends a hang; false when it never did.
bool wait_for_bytes(int fd, std::size_t count) {
    int queued = 0;
    for (int tries = 0; tries < 1000; ++tries) {
        if (::ioctl(fd, FIONREAD, &queued) != 0) return false;
        if (static_cast<std::size_t>(queued) >= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool same_settings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), b.c_cc);
}

TEST(TerminalGuard, TakesInOrderAndGivesBackInReverse) {
    PseudoTerminal pty;
    termios before = pty.settings();
    {
        auto guard = TerminalGuard::take(true, pty.ports());
        ASSERT_TRUE(guard.ok()) << guard.failure().message;
        termios raw = pty.settings();
        EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
        // No key signals: Ctrl-C and Ctrl-\ arrive as keys, and so does the suspend key, which
        // the reader acts on once the terminal is given back.
        EXPECT_EQ(raw.c_lflag & ISIG, 0u);
        EXPECT_EQ(pty.drain(), kTake);
    }
    EXPECT_TRUE(same_settings(pty.settings(), before));
    EXPECT_EQ(pty.drain(), kRelease);

    // Without bracketed paste it is never enabled, yet the release still turns it off.
    ASSERT_TRUE(take_terminal(false, pty.ports()).ok());
    EXPECT_EQ(pty.drain(), "\x1b[?1049h");
    release_terminal(pty.ports());
    release_terminal(pty.ports());  // a second release only repeats the harmless paste request
    EXPECT_EQ(pty.drain(), std::string(kRelease) + "\x1b[?2004l");
    EXPECT_TRUE(same_settings(pty.settings(), before));
}

TEST(TerminalGuard, FailsCleanlyWithoutATerminal) {
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    Status taken = take_terminal(true, {pipe_fds[0], pipe_fds[1]});
    ASSERT_FALSE(taken.ok());
    EXPECT_EQ(taken.failure().message,
              "the screen could not take the terminal: the keyboard input is not a terminal");
    EXPECT_EQ(taken.failure().exit_kind, ExitKind::Unusable);

    // A terminal keyboard with its output sent to a pipe: raw mode is undone again.
    PseudoTerminal pty;
    termios before = pty.settings();
    taken = take_terminal(true, {pty.ports().input, pipe_fds[1]});
    ASSERT_FALSE(taken.ok());
    EXPECT_EQ(taken.failure().message,
              "the screen could not take the terminal: the output is not a terminal");
    EXPECT_TRUE(same_settings(pty.settings(), before));
    // Nothing meant for a terminal went into the pipe.
    ::close(pipe_fds[1]);
    char byte = 0;
    EXPECT_EQ(::read(pipe_fds[0], &byte, 1), 0);
}

TEST(TerminalGuard, DrawFailuresNameTheirScreen) {
    EXPECT_EQ(make_watch_screen_draw_failure("x").message, "the watch screen could not draw: x");
    EXPECT_EQ(make_setup_wizard_draw_failure("x").message, "the setup wizard could not draw: x");
    EXPECT_EQ(make_environment_chooser_draw_failure("x").message,
              "the environment chooser could not draw: x");
    CommandFailure folder = make_folder_chooser_draw_failure("x");
    EXPECT_EQ(folder.message, "the folder chooser could not draw: x");
    EXPECT_EQ(folder.exit_kind, ExitKind::Unusable);
    EXPECT_FALSE(folder.reported);
    EXPECT_FALSE(folder.request_id.has_value());
}

TEST(TerminalInput, ReadsKeysSettlesALoneEscAndReportsAHangUp) {
    PseudoTerminal pty;
    ASSERT_TRUE(take_terminal(false, pty.ports()).ok());
    TerminalInput input(pty.ports(), std::chrono::milliseconds(5));
    pty.type("\x1b[Ax");
    auto up = input.next();
    ASSERT_TRUE(up.ok());
    EXPECT_EQ(std::get<KeyEvent>(*up), make_key(KeyCode::Up));
    EXPECT_EQ(std::get<KeyEvent>(*input.next()), make_char_key(U'x'));
    pty.type("\x1b");
    EXPECT_EQ(std::get<KeyEvent>(*input.next()), make_key(KeyCode::Esc));
    pty.close_controller();
    auto gone = input.next();
    ASSERT_FALSE(gone.ok());
    // A hung-up terminal reads as the end of input or as EIO, by the kernel's choice.
    EXPECT_THAT(gone.failure().message,
                ::testing::AnyOf("the terminal closed its input",
                               "the terminal could not be read (Input/output error)"));
    release_terminal(pty.ports());
}

// A clock whose monotonic time leaps two hours at every look after the first, so a wait that
// measures its budget on it is over by its first check, and one on the system's clock is not.
class LeapingClock final : public platform::Clock {
  public:
    [[nodiscard]] std::chrono::system_clock::time_point system_now() const override { return {}; }
    [[nodiscard]] std::chrono::steady_clock::time_point steady_now() const override {
        return std::chrono::steady_clock::time_point(std::chrono::hours(2 * looks_++));
    }
    void sleep_for(std::chrono::nanoseconds /*duration*/) override {}

  private:
    mutable int looks_ = 0;
};

TEST(TerminalInput, AWaitWithinABudgetEndsByTheGivenClock) {
    PseudoTerminal pty;
    ASSERT_TRUE(take_terminal(false, pty.ports()).ok());
    TerminalInput input(pty.ports(), std::chrono::milliseconds(5));
    LeapingClock clock;
    auto nothing = input.next_within(clock, std::chrono::hours(1));
    ASSERT_TRUE(nothing.ok());
    EXPECT_FALSE(nothing->has_value());
    // What was typed meanwhile is still the next event.
    pty.type("x");
    auto typed = input.next_within(clock, std::chrono::hours(3));
    ASSERT_TRUE(typed.ok());
    ASSERT_TRUE(typed->has_value());
    EXPECT_EQ(std::get<KeyEvent>(**typed), make_char_key(U'x'));
    release_terminal(pty.ports());
}

// What has already arrived is handed out without waiting, and then nothing; a lone Esc is left
// for the wait that settles it.
TEST(TerminalInput, GivesWhatHasArrivedWithoutWaitingAndLeavesALoneEsc) {
    PseudoTerminal pty;
    ASSERT_TRUE(take_terminal(false, pty.ports()).ok());
    TerminalInput input(pty.ports(), std::chrono::milliseconds(5));
    pty.type("ab\x1b[A");
    auto first = input.next();
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(std::get<KeyEvent>(*first), make_char_key(U'a'));
    auto second = input.next_pending();
    ASSERT_TRUE(second.ok());
    ASSERT_TRUE(second->has_value());
    EXPECT_EQ(std::get<KeyEvent>(**second), make_char_key(U'b'));
    auto third = input.next_pending();
    ASSERT_TRUE(third.ok());
    ASSERT_TRUE(third->has_value());
    EXPECT_EQ(std::get<KeyEvent>(**third), make_key(KeyCode::Up));
    auto none = input.next_pending();
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none->has_value());

    pty.type("x\x1b");
    EXPECT_EQ(std::get<KeyEvent>(*input.next()), make_char_key(U'x'));
    auto held = input.next_pending();
    ASSERT_TRUE(held.ok());
    EXPECT_FALSE(held->has_value());
    EXPECT_EQ(std::get<KeyEvent>(*input.next()), make_key(KeyCode::Esc));
    release_terminal(pty.ports());
}

int previous_hook_fd = -1;
[[noreturn]] void previous_hook() {
    [[maybe_unused]] ssize_t ignored = ::write(previous_hook_fd, "PREVIOUS", 8);
    ::_exit(3);
}

// What a wait on the API makes of the keys typed meanwhile: Ctrl-C and the screen's quit keys
// stop it, as the screen will read them; a lone Esc waits to be settled; nothing else does.
TEST(TypedKeys, TheJudgeReadsThemAsTheScreenWill) {
    using platform::TypedVerdict;
    const QuitKeys q = [](const KeyEvent& key) { return key == make_char_key(U'q') || key.code == KeyCode::Esc; };
    struct Case {
        std::string typed;
        bool settled;
        QuitKeys quit;
        TypedVerdict verdict;
    };
    const std::vector<Case> cases = {
        {"", false, {}, TypedVerdict::GoOn},
        {"ab\x1b[A\r", false, {}, TypedVerdict::GoOn},
        {"ab\x03", false, {}, TypedVerdict::Stop},
        {"\x1b\x03", false, {}, TypedVerdict::Stop},
        {"\x1b\r\x1b\x01", false, q, TypedVerdict::GoOn},  // Alt-Enter, Ctrl-Alt-A
        {"q", false, {}, TypedVerdict::GoOn},
        {"aq", false, q, TypedVerdict::Stop},
        {"\x1bq", false, q, TypedVerdict::GoOn},  // Alt-q is another key
        {"\x1b", false, q, TypedVerdict::Undecided},
        {"\x1b", true, q, TypedVerdict::Stop},
        {"\x1b", true, {}, TypedVerdict::GoOn},
        {"\x1b[", true, q, TypedVerdict::GoOn},
        // A paste is text, whatever it holds.
        {"\x1b[200~a\x03q\x1b[201~", false, q, TypedVerdict::GoOn},
        {"\x1b[200~a\x03q", false, q, TypedVerdict::GoOn},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.typed) + (test.settled ? " settled" : ""));
        EXPECT_EQ(TypedKeysJudgement(test.quit).judge(test.typed, true, test.settled), test.verdict);
    }
}

// The judge of a wait takes the bytes a piece at a time, each once: a key split over two looks is
// one key, and a new wait starts afresh.
TEST(TypedKeys, TheJudgementTakesTheBytesInPieces) {
    const QuitKeys q_or_esc = [](const KeyEvent& key) {
        return key == make_char_key(U'q') || key == make_key(KeyCode::Esc);
    };
    TypedKeysJudgement judgement(q_or_esc);
    EXPECT_EQ(judgement.judge("a\x1b", true, false), platform::TypedVerdict::Undecided);
    EXPECT_EQ(judgement.judge("[A", false, false), platform::TypedVerdict::GoOn);
    EXPECT_EQ(judgement.judge("\x1b", false, false), platform::TypedVerdict::Undecided);
    EXPECT_EQ(judgement.judge("q", false, false), platform::TypedVerdict::GoOn);  // Alt-q
    EXPECT_EQ(judgement.judge("q", false, false), platform::TypedVerdict::Stop);
    EXPECT_EQ(judgement.judge("b", true, false), platform::TypedVerdict::GoOn);
    EXPECT_EQ(judgement.judge("\x1b", false, false), platform::TypedVerdict::Undecided);
    EXPECT_EQ(judgement.judge("", false, true), platform::TypedVerdict::Stop);
}

// While a screen's input is up it decides the keys typed during a wait itself, once, as it reads
// them: up to and with a key that ends the screen, a lone Esc as Esc once settled, a paste as text.
TEST(TypedKeys, TheScreensInputTakesThemUpToAKeyThatEndsTheScreen) {
    using platform::TypedVerdict;
    const QuitKeys q_or_esc = [](const KeyEvent& key) {
        return key.kind != KeyKind::Release &&
               (is_interrupt_key(key) || key == make_char_key(U'q') || key == make_key(KeyCode::Esc));
    };
    struct Look {
        std::string more;
        bool settled;
        TypedVerdict verdict;
        std::size_t taken;
    };
    struct Case {
        std::string name;
        std::vector<Look> looks;
        std::vector<TerminalEvent> events;
    };
    const std::vector<Case> cases = {
        {"keys up to a quit key", {{"a[Bqbc", false, TypedVerdict::Stop, 5}},
         {make_char_key(U'a'), make_key(KeyCode::Down), make_char_key(U'q')}},
        {"an Esc settled before the next key",
         {{"", false, TypedVerdict::Undecided, 1}, {"", true, TypedVerdict::Stop, 0}},
         {make_key(KeyCode::Esc)}},
        {"an arrow split over two looks",
         {{"", false, TypedVerdict::Undecided, 1}, {"[A", false, TypedVerdict::GoOn, 2}},
         {make_key(KeyCode::Up)}},
        {"Alt-q", {{"", false, TypedVerdict::Undecided, 1}, {"q", false, TypedVerdict::GoOn, 1}},
         {make_char_key(U'q', kAlt)}},
        {"Ctrl-C", {{"xy", false, TypedVerdict::Stop, 2}}, {make_char_key(U'x'), make_char_key(U'c', kControl)}},
        {"a paste", {{"[200~aq[201~b", false, TypedVerdict::GoOn, 16}},
         {PasteEvent{"aq", false}, make_char_key(U'b')}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TerminalInput input({-1, -1}, std::chrono::milliseconds(5));
        EXPECT_EQ(TerminalInput::taking_typed_keys(), &input);
        for (const Look& look : test.looks) {
            const platform::TypedKeysLook taken = input.take_typed_keys(look.more, look.settled, q_or_esc);
            EXPECT_EQ(taken.verdict, look.verdict) << ::testing::PrintToString(look.more);
            EXPECT_EQ(taken.taken, look.taken) << ::testing::PrintToString(look.more);
        }
        EXPECT_EQ(input.holds_ending_key(), test.looks.back().verdict == TypedVerdict::Stop);
        for (const TerminalEvent& expected : test.events) {
            auto event = input.next_pending();
            ASSERT_TRUE(event.ok());
            ASSERT_TRUE(event->has_value());
            EXPECT_EQ(**event, expected);
        }
        EXPECT_FALSE(input.holds_ending_key());
    }
    EXPECT_EQ(TerminalInput::taking_typed_keys(), nullptr);
}

// A wait's watch on a taken terminal takes what was typed for the judge and keeps every byte for
// the screen, which reads them afterwards in their order, up to the key that ends it: what came
// after that key in the same write is never read, and stays in the terminal for the next reader.
// A released terminal is not watched.
TEST(TypedKeys, AWatchStopsForAQuitKeyAndKeepsEveryByteForTheScreen) {
    PseudoTerminal pty;
    const QuitKeys q = [](const KeyEvent& key) { return key == make_char_key(U'q'); };
    ASSERT_TRUE(take_terminal(false, pty.ports(), q).ok());
    TerminalInput input(pty.ports(), std::chrono::milliseconds(5));
    pty.type("a");
    ASSERT_EQ(std::get<KeyEvent>(*input.next()), make_char_key(U'a'));
    {
        platform::TypedKeysWatch watch;
        EXPECT_EQ(watch.descriptor(), pty.ports().input);
        EXPECT_FALSE(watch.stop_asked());
        pty.type("b\x1b[B");
        ASSERT_TRUE(wait_until_readable(pty.ports().input));
        EXPECT_FALSE(watch.stop_asked());
        pty.type("qrest");
        ASSERT_TRUE(wait_for_bytes(pty.ports().input, 5));
        EXPECT_TRUE(watch.stop_asked());
        EXPECT_EQ(watch.next_look(std::chrono::milliseconds(1000)), std::chrono::milliseconds(1000));
    }
    int queued = 0;
    ASSERT_EQ(::ioctl(pty.ports().input, FIONREAD, &queued), 0);
    EXPECT_EQ(queued, 4);
    pty.type("c");
    for (const KeyEvent& key : {make_char_key(U'b'), make_key(KeyCode::Down), make_char_key(U'q'), make_char_key(U'r'),
                                make_char_key(U'e'), make_char_key(U's'), make_char_key(U't'), make_char_key(U'c')}) {
        auto event = input.next();
        ASSERT_TRUE(event.ok()) << event.failure().message;
        EXPECT_EQ(std::get<KeyEvent>(*event), key);
    }
    // Another thread's wait is not the screen's.
    std::thread([] { EXPECT_EQ(platform::TypedKeysWatch().descriptor(), -1); }).join();
    release_terminal(pty.ports());
    EXPECT_EQ(platform::TypedKeysWatch().descriptor(), -1);
}

// A screen a command opens runs on the terminal behind the command's context, not on whatever
// this process has as its own standard streams.
TEST(TerminalGuard, AWizardRunsOnTheTerminalOfTheContext) {
    PseudoTerminal pty;
    platform::FdInputStream in(pty.ports().input);
    platform::FdOutputStream out(pty.ports().output);
    platform::StringOutputStream err;
    platform::MapEnvironment env;
    platform::SystemClock clock;
    const platform::Context context{out, err, in, env, clock};
    std::string drawn;
    // Enter only once the screen is up: keys typed before raw mode would be taken by the line
    // discipline. Each try takes a tenth of a second of silence; a minute of them only ends a hang.
    std::thread user([&] {
        for (int tries = 0; tries < 600 && drawn.find("password.") == std::string::npos; ++tries) {
            drawn += pty.drain();
        }
        pty.type("\r");
        drawn += pty.drain();
    });
    const auto answer = show_connection_repair("Check the password.", "Enter: edit", context);
    user.join();
    ASSERT_TRUE(answer.ok()) << answer.failure().message;
    EXPECT_TRUE(*answer);
    EXPECT_THAT(drawn, ::testing::StartsWith(std::string(kTake.substr(0, 8))));
    EXPECT_THAT(drawn, ::testing::HasSubstr("password."));
}

// Drops the right to put input into any terminal (CAP_SYS_ADMIN) from this process, as an
// unprivileged user lacks it: TIOCSTI then works only where the kernel lets it on a process's own
// controlling terminal, and never on a terminal that is not one. False when it could not be dropped.
bool drop_terminal_injection_right() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    data[CAP_TO_INDEX(CAP_SYS_ADMIN)].effective &= ~CAP_TO_MASK(CAP_SYS_ADMIN);
    return ::syscall(SYS_capset, &header, data) == 0;
}

// The terminal a screen runs on, as the kernel sees it from the process.
enum class Seat : std::uint8_t {
    Controlling,     // the process's controlling terminal
    NotControlling,  // a terminal the process only has open
    Filtered,        // controlling, but a filter on the process's calls refuses to put input into it
};

// Makes `fd` the controlling terminal of a session of this process's own, or leaves the process
// in one without any; with Filtered, the process's requests to put input into a terminal are
// refused from here on. False when that could not be done.
bool take_seat(Seat seat, int fd) {
    if (::setsid() < 0) return false;
    if (seat == Seat::NotControlling) return true;
    if (::ioctl(fd, TIOCSCTTY, 0) != 0) return false;
    return seat == Seat::Controlling || harbrix::testing::refuse_tiocsti();
}

// Everything the terminal behind `fd` holds, once it holds at least `count` bytes.
std::string held_bytes(int fd, std::size_t count) {
    wait_for_bytes(fd, count);
    int queued = 0;
    if (::ioctl(fd, FIONREAD, &queued) != 0) return "?";
    std::string bytes(static_cast<std::size_t>(std::max(queued, 0)), '\0');
    if (!bytes.empty() && ::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return "?";
    return bytes;
}

// The keys typed with a screen's answer act as the terminal's own keys only where they can go
// back whole and in order: a few bytes, on a terminal that the kernel lets this process put input
// into, decided before anything is read. There the interrupt and quit keys signal the job (this
// process's group), the bytes before them dropped as the terminal drops them and those after
// them given back; anywhere else, and for a flood, nothing is read, so every byte stays in the
// terminal, its interrupt key too.
TEST(TerminalGuardDeathTest, KeysTypedWithAnAnswerActOnlyWhereTheyCanGoBackInOrder) {
    if (::geteuid() != 0) GTEST_SKIP() << "a session's terminal needs root";
    // Only where the system lets a process put input into its own terminal can a process without
    // CAP_SYS_ADMIN give keys back at all.
    const bool allowed = harbrix::testing::read_file("/proc/sys/dev/tty/legacy_tiocsti").substr(0, 1) != "0";
    const std::string flood = std::string(300, 'x') + "\x03";
    struct Case {
        std::string name;
        Seat seat;
        std::string typed;
        int signal = 0;
        std::string left;
    };
    const std::vector<Case> cases = {
        {"a few keys", Seat::Controlling, "ab\x1b[Acd", 0, "ab\x1b[Acd"},
        {"the interrupt key", Seat::Controlling, "a\x03" "bc", SIGINT, "bc"},
        {"the quit key", Seat::Controlling, "a\x1c" "d", SIGQUIT, "d"},
        {"a flood", Seat::Controlling, flood, 0, flood},
        {"not the controlling terminal", Seat::NotControlling, "a\x03" "b", 0, "a\x03" "b"},
        {"refused by a filter on the process's calls", Seat::Filtered, "a\x03" "b", 0, "a\x03" "b"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.seat == Seat::Controlling && !allowed) continue;
        PseudoTerminal pty;
        const int input = pty.ports().input;
        EXPECT_EXIT(
            {
                if (!take_seat(test.seat, input)) ::_exit(10);
                if (!drop_terminal_injection_right()) ::_exit(11);
                if (!take_terminal(false, pty.ports()).ok()) ::_exit(12);
                // Typed once raw mode is on: before it, the terminal would act on them itself.
                pty.type(test.typed);
                if (!wait_for_bytes(input, test.typed.size())) ::_exit(13);
                act_on_keys_typed_with_answer(pty.ports());
                const bool whole = held_bytes(input, test.left.size()) == test.left;
                release_terminal(pty.ports());
                ::_exit(whole ? 0 : 14);
            },
            [&test](int status) {
                return test.signal != 0 ? ::testing::KilledBySignal(test.signal)(status)
                                        : ::testing::ExitedWithCode(0)(status);
            },
            "");
        // What the interrupted process gave back is the next reader's.
        if (test.signal != 0) {
            EXPECT_EQ(held_bytes(input, test.left.size()), test.left);
        }
    }
}

TEST(TerminalGuardDeathTest, AFatalErrorGivesTheTerminalBackBeforeTheOldHookRuns) {
    PseudoTerminal pty;
    termios before = pty.settings();
    EXPECT_EXIT(
        {
            previous_hook_fd = pty.ports().output;
            std::set_terminate(previous_hook);
            // Two screens in one run stack two releases before the old hook.
            if (!take_terminal(true, pty.ports()).ok()) {
                ::_exit(10);
            }
            release_terminal(pty.ports());
            if (!take_terminal(true, pty.ports()).ok()) {
                ::_exit(11);
            }
            std::terminate();
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_TRUE(same_settings(pty.settings(), before));
    EXPECT_EQ(pty.drain(), std::string(kTake) + std::string(kRelease) + std::string(kTake) +
                               std::string(kRelease) + "\x1b[?2004l" + "PREVIOUS");
}

TEST(TerminalGuardDeathTest, ASignalGivesTheTerminalBackAndStillEndsTheProcess) {
    for (int signal_number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGSEGV, SIGABRT}) {
        SCOPED_TRACE(signal_number);
        PseudoTerminal pty;
        termios before = pty.settings();
        EXPECT_EXIT(
            {
                if (!take_terminal(true, pty.ports()).ok()) {
                    ::_exit(10);
                }
                ::raise(signal_number);
                ::_exit(12);
            },
            [&](int status) {
                // A sanitizer's own SIGSEGV handler, run after ours, reports and exits.
                return ::testing::KilledBySignal(signal_number)(status) ||
                       (signal_number == SIGSEGV && ::testing::ExitedWithCode(1)(status));
            },
            "");
        EXPECT_TRUE(same_settings(pty.settings(), before));
        EXPECT_EQ(pty.drain(), std::string(kTake) + std::string(kRelease));
    }
}

}  // namespace
}  // namespace terminal_guard_test
}  // namespace harbrix::tui
