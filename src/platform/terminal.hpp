#pragma once
// Terminal modes for full-screen interaction: raw keyboard input, the alternate screen and
// bracketed paste over termios and xterm control sequences, the terminal's size and its
// resize notices, and waiting for keyboard bytes.
//
// What is switched on is remembered process-wide, because a signal that ends the process must be
// able to give the terminal back without any help from the code that took it: the process's
// signal handler (platform/signals.hpp) undoes whatever is on before the process ends. That
// record, the input bytes read and not yet taken, and the judge of keys typed during a wait
// (TypedKeysWatch) are the only shared state here.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io.hpp"

namespace harbrix::platform {

// The descriptors of the terminal a screen runs on.
struct TerminalPorts {
    int input = 0;
    int output = 1;
};

// The descriptors behind the context's input and output, the terminal a command's screen runs
// on; -1 for a stream with none (one a test made), on which taking the terminal fails.
TerminalPorts terminal_ports(const Context& context);

struct TerminalSize {
    std::uint16_t columns = 0;
    std::uint16_t rows = 0;
};

// Each enabling step returns the cause text when it fails and leaves nothing half done.

// Saves the input terminal's settings and switches to raw input: no line buffering, no echo,
// and no signals, so Ctrl-C arrives as a byte. The suspend key (Ctrl-Z) still stops the process
// group where the terminal's settings give it one (read_terminal). Where the settings turn the
// Enter key's carriage return into a line feed, raw mode keeps that, so that a line typed ahead
// is a line for whoever reads after the screen; read_terminal gives such a line feed as the
// carriage return typed.
std::optional<std::string> enable_raw_mode(int input_fd);
// Puts back the settings saved by enable_raw_mode; nothing when raw mode is off.
void disable_raw_mode();

std::optional<std::string> enable_alternate_screen(int output_fd);
// Shows the cursor and leaves the alternate screen; nothing when it was never entered.
void disable_alternate_screen();

std::optional<std::string> enable_bracketed_paste(int output_fd);
// Sends the disable request to `output_fd` whether or not it was enabled (a terminal that
// never had it on ignores it), but only when `output_fd` is a terminal.
void disable_bracketed_paste(int output_fd);

// Undoes every mode that is on, in the order paste, raw mode, alternate screen, and forgets
// them, then ends the OpenLine's line, if one is open. A terminal that another process group
// holds in the foreground (the shell, after a stop) gets back nothing after a stop that gave it
// back already. After one that could not (SIGSTOP) it gets back what every sign says is still
// this process's own (platform/stopped_screen.hpp holds the signs): the settings where they are
// exactly raw mode's and the job's shell holds the terminal, alone in its group and still running
// the program it ran when the terminal was taken (whatever it ran and reaped since, whatever runs
// in the background), and no process of the session is stopped but one of this program; paste,
// the alternate screen and the cursor only where, besides, that shell has reaped no program since
// and no other process is in the session. Nothing otherwise: a shell that keeps modes of its own
// (bash, zsh), another program (a second screen, vi, a stopped password reader) or a program
// `exec`ed in the shell's place may have it. The line stays as the shell left it. Uses only
// async-signal-safe calls, so signal handlers and fatal-error paths may run it.
void restore_terminal_now();

// While one is alive, the cursor on `output_fd` stands on the line of a label that waits for its
// answer (a hidden prompt's). The line is ended however the process ends: by the object's end,
// or, for an end by a signal, when the terminal is given back (restore_terminal_now), so that
// whatever the next program writes starts a line of its own. A stop leaves it open: the label
// is shown again on resume. At most one is alive at a time.
class OpenLine {
  public:
    explicit OpenLine(int output_fd);
    ~OpenLine();
    OpenLine(const OpenLine&) = delete;
    OpenLine& operator=(const OpenLine&) = delete;
};

// The signal handlers a screen needs (platform/signals.hpp): those of every signal that ends
// the process, which give the terminal back before it ends, and those of job control and
// resizes. Once per process; a signal the process ignores stays ignored.
void install_terminal_restore_signals();

// The terminal's part in the signal handlers (platform/signals.hpp), which it hands in to them as
// their TerminalSteps. All but the first are async-signal-safe.
//
// Makes the pipe that carries resize notices to wait_for_terminal, once.
void open_resize_notices();
// Posts a resize notice.
void post_resize_notice();
// Whether the terminal taken is held in the foreground by this process's group: true when
// nothing is taken, or when no other group is known to hold it.
bool terminal_in_foreground();
// The same for the terminal behind `fd`, taken or not.
bool terminal_in_foreground(int fd);
// Whether this process's group may be a job beside its session's own group, as a shell with
// job control starts one: when such a job stops, the shell takes the terminal until `fg`. True
// where the group was made outside this process's PID namespace and /proc cannot tell the
// groups apart (one mounted for the namespace): there, waiting for a continue is safe, and going
// on would draw over the shell. False where the group is its session's own (the first process
// of a container on a terminal of its own: no shell takes the terminal from it).
bool process_group_may_be_a_job();
// For a stop: gives the terminal back as restore_terminal_now does (paste, raw mode, alternate
// screen, cursor shown), but keeps the record of what is on, so that the continue can take it
// again.
void give_terminal_back_for_stop();
// After a continue: takes the terminal again as far as it was taken, counts a resume and posts
// a resize notice, so that the screen draws itself whole. Continued in the background, setting
// raw mode stops the process again (the terminal's SIGTTOU) until it is brought to the
// foreground, so nothing is drawn over the shell; where that cannot stop it (an orphaned
// process group), the failure leaves the screen off and the next read of the terminal fails.
// A continue while nothing is taken yet still counts a resume: the stop may have come while a
// mode was being switched on.
void take_terminal_back_after_stop();
// How many times the terminal was taken back after a stop, since the process started.
unsigned terminal_resumes();

// Drains pending resize notices (a continue after a stop posts one too); true when there was
// at least one.
bool take_resize_notice();

std::optional<TerminalSize> terminal_size(int fd);

// Writes every byte, retrying after interruptions. Returns the cause text on failure.
std::optional<std::string> write_terminal(int fd, std::string_view bytes);

enum class TerminalWait {
    Input,    // bytes are ready on the input
    Resize,   // a resize notice arrived
    Timeout,  // the wait ran out
    Failed,   // the wait itself failed; see the error text
};

// Waits for input bytes or a resize notice, for at most `timeout` (forever when absent).
TerminalWait wait_for_terminal(int input_fd, std::optional<std::chrono::milliseconds> timeout,
                               std::string& error);

// What read_terminal gives when every byte it read was the terminal's suspend key.
constexpr long kOnlySuspendKeys = -2;

// What a read does with the terminal's suspend key among the bytes it takes from the terminal.
enum class SuspendKey : std::uint8_t {
    Stops,   // the key stops the process group (read_terminal)
    IsData,  // the bytes are text, such as a paste, whose control characters are no keys
};

// Reads what is available, at most `size` bytes: the count, 0 at the end of input, or -1 with
// the cause in `error`. Bytes a TypedKeysWatch read and its judge left come first. In raw mode the
// terminal's suspend key (Ctrl-Z, where the terminal's settings send signals) is not among the
// bytes: reading it gives the terminal back, stops the process group as the terminal would, and
// takes the terminal again once continued (a resume, with its resize notice); a read that held
// nothing else gives kOnlySuspendKeys. A TypedKeysWatch's look does the same. With
// SuspendKey::IsData the bytes taken from the terminal come as they are: the reader asks for
// no more than are sure to be text.
long read_terminal(int input_fd, char* buffer, std::size_t size, std::string& error,
                   SuspendKey suspend = SuspendKey::Stops);

// Once a screen has its answer, before the request that follows it: the keys typed with its last
// key that the terminal in its usual mode would have turned into signals as they arrived act so,
// as the terminal's own keys: the interrupt and quit keys of the settings raw mode saved (where
// those send signals) signal this process's job, the terminal's foreground group, and the
// suspend key stops it. They are looked for only among a few bytes (as many as a fast typist,
// a slow link or a pasted line delivers at once) that the terminal then takes back in their
// order for whoever reads next (TIOCSTI), where the kernel, asked before anything is read, says
// it takes them; otherwise nothing is read, and what was typed after the answer stays whole for
// the next reader, however long. Raw mode must be on, so that what goes back comes back as bytes.
// Not for signal handlers.
void act_on_signal_keys_typed_with_answer(int input_fd);

// Keys typed while the holder of the terminal waits on something else.
//
// A screen that waits for the API keeps the terminal in raw mode, where Ctrl-C is a byte that
// nobody reads until the wait is over. So the wait watches the terminal too (TypedKeysWatch):
// the judge that the screen layer sets while a screen is up tells from the bytes typed
// meanwhile whether one of them ends the screen (Ctrl-C, or a quit key of the screen's own),
// and the wait then gives up at once. Every byte read for the judge that it did not take is
// kept for the screen, whose next read_terminal takes it first.

enum class TypedVerdict : std::uint8_t {
    GoOn,       // nothing typed ends the screen
    Stop,       // a key typed ends the screen: the wait gives up
    Undecided,  // the last bytes may be a key's start or a key of their own (a lone Esc)
};

// A judge's answer: its verdict, and how many of the bytes it was given it took for itself. A
// judge that decodes them as the screen's own keys takes them, with the timing they came with,
// so that nobody reads them again: none, or all of them up to and with the key that ends the
// screen. The bytes it leaves stay for the next reader of the terminal.
struct TypedKeysLook {
    TypedVerdict verdict = TypedVerdict::GoOn;
    std::size_t taken = 0;
};

// Judges the bytes typed and not yet read by the screen, oldest first, a piece at a time: each
// call gets the bytes that came since the last (all of them with `from_start`, at the first look
// of a wait), so that a long type-ahead is judged in one pass. `settled` once no byte has come
// for the short wait that tells a lone Esc from the start of a longer key.
using TypedKeysJudge = std::function<TypedKeysLook(std::string_view more, bool from_start, bool settled)>;

// Sets the judge for the waits of the calling thread (the one that holds the terminal), with
// the short wait that settles what it finds undecided; an empty judge ends the watching.
void set_typed_keys_judge(TypedKeysJudge judge, std::chrono::milliseconds settle_wait);

// One wait's watch on the terminal. Inactive (descriptor() is -1, stop_asked() always false)
// unless raw mode is on and a judge is set by the calling thread.
class TypedKeysWatch {
  public:
    TypedKeysWatch();

    // The terminal's input, for the wait to watch besides what it waits on; -1 when inactive.
    [[nodiscard]] int descriptor() const { return input_; }
    // Takes what the terminal holds without waiting and asks the judge, again only when bytes
    // came or a verdict was left undecided: true once the wait should give up, and also when the
    // terminal hung up or cannot be read (the screen's next read says so). The bytes are read one
    // by one, a flood too, each judged before the next is read, so that what was typed after a
    // key that ends the screen stays in the terminal, whole and in order, for the next reader.
    // When the terminal came back from a stop since the last look, the screen's WaitRepaint
    // runs first.
    [[nodiscard]] bool stop_asked();
    // How long the wait may go before stop_asked must look again, whatever the terminal does:
    // `longest`, or less while an undecided verdict waits to be settled.
    [[nodiscard]] std::chrono::milliseconds next_look(std::chrono::milliseconds longest) const;

  private:
    int input_ = -1;
    unsigned resumes_ = 0;
    // Whether the judge has looked yet, and how many of the bytes held it has judged.
    bool started_ = false;
    std::size_t judged_ = 0;
    bool undecided_ = false;
    std::chrono::steady_clock::time_point last_bytes_{};
};

// While it lives, what the screen up does when the terminal comes back from a stop in the middle
// of a wait that a TypedKeysWatch watches: show its last frame again at once, rather than leave
// the terminal blank until the wait is over.
class WaitRepaint {
  public:
    explicit WaitRepaint(std::function<void()> repaint);
    ~WaitRepaint();
    WaitRepaint(const WaitRepaint&) = delete;
    WaitRepaint& operator=(const WaitRepaint&) = delete;
};

}  // namespace harbrix::platform
