#include "platform/terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/file_steps.hpp"
#include "platform/signals.hpp"
#include "platform/stopped_screen.hpp"

namespace harbrix::platform {
namespace platform_terminal {
namespace {

constexpr std::string_view kEnterAlternateScreen = "\x1b[?1049h";
constexpr std::string_view kLeaveAlternateScreen = "\x1b[?25h\x1b[?1049l";
constexpr std::string_view kEnablePaste = "\x1b[?2004h";
constexpr std::string_view kDisablePaste = "\x1b[?2004l";

// What is switched on, readable from signal handlers (lock-free atomics and termios copies
// that are written only while `raw_fd` is -1).
std::atomic<int> raw_fd{-1};
termios saved_settings{};
termios raw_settings{};
// The settings raw mode left on the terminal, as the terminal gives them back once set: what an
// end from the background compares the terminal with, to tell whether anybody set others since.
termios taken_settings{};
std::atomic<int> alternate_fd{-1};
std::atomic<int> paste_fd{-1};
// The terminal's suspend key while raw mode is on, when its own settings give it one (signals on,
// the key not disabled); -1 otherwise. Raw mode reads it as a byte, and the reader stops the
// process group itself (stop_for_suspend_key).
std::atomic<int> suspend_byte{-1};
// Counts the times the terminal was taken back after a stop.
std::atomic<unsigned> resume_count{0};
// The terminal whose cursor stands on an OpenLine's line, -1 while none does.
std::atomic<int> open_line_fd{-1};
// Set while the modes are given back for a stop and not yet taken again: the terminal shows
// the normal screen in line mode already, and writing the way back out again would move the
// shell's cursor (leaving the alternate screen puts back the cursor saved on entering it).
std::atomic<bool> given_back{false};
// Set while a continue sets raw mode again after a stop that gave the terminal back: from the
// background that stops the process until `fg`, and the terminal meanwhile is as the stop gave
// it back, with nothing to give back again.
std::atomic<bool> retaking_given_back{false};

std::array<int, 2> resize_pipe{-1, -1};

// How far the front of the bytes held may move on before the bytes behind it are dropped.
constexpr std::size_t kDroppedFront = 4096;

// The most bytes that count as typed together with a key: what a fast typist, a slow link or a
// pasted line delivers at once. More than that waiting at once is a flood, as a paste or a
// program writing into the terminal gives.
constexpr std::size_t kKeysTypedTogether = 256;

// Bytes taken from the terminal and not yet read, oldest first: what a TypedKeysWatch read for
// its judge, and what the terminal refused to take back. Read from the front a few bytes at a time
// (a screen reads keys one by one) however many megabytes were typed ahead, so the front moves
// on and the bytes behind it are dropped only once they are most of the string.
class HandedBack {
  public:
    [[nodiscard]] bool empty() const { return from_ == bytes_.size(); }
    [[nodiscard]] std::string_view view() const { return std::string_view(bytes_).substr(from_); }
    void append(std::string_view more) { bytes_.append(more); }
    void put_front(std::string_view more) {
        if (more.size() <= from_) {
            from_ -= more.size();
            std::copy(more.begin(), more.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(from_));
        } else {
            bytes_.replace(0, from_, more);
            from_ = 0;
        }
    }
    // Drops `count` bytes that begin `at` bytes past the front.
    void drop(std::size_t at, std::size_t count) { bytes_.erase(from_ + at, count); }
    std::size_t take_front(char* buffer, std::size_t size) {
        const std::size_t count = std::min(size, bytes_.size() - from_);
        std::copy_n(bytes_.data() + from_, count, buffer);
        from_ += count;
        if (empty()) {
            bytes_.clear();
            from_ = 0;
        } else if (from_ >= kDroppedFront && from_ * 2 >= bytes_.size()) {
            bytes_.erase(0, from_);
            from_ = 0;
        }
        return count;
    }

  private:
    std::string bytes_;
    std::size_t from_ = 0;
};

// Only the command's own task reads the terminal.
HandedBack handed_back;

// The judge of the keys typed during a wait, the thread whose waits it watches, and the short
// wait that settles an undecided verdict.
TypedKeysJudge typed_keys_judge;
std::atomic<std::thread::id> judging_thread{};
std::chrono::milliseconds judge_settle_wait{0};
// What the screen up does when the terminal comes back from a stop during such a wait.
std::function<void()> wait_repaint;


// What a look at the terminal found.
enum class Look { Nothing, Bytes, Broken };

// Wakes the screen's wait; async-signal-safe.
void post_notice() {
    if (resize_pipe[1] >= 0) {
        char byte = 1;
        [[maybe_unused]] ssize_t ignored = ::write(resize_pipe[1], &byte, 1);
    }
}

// Whether the terminal behind `fd` answers this process's group as one in the background,
// asked of the terminal itself: a read from the background with SIGTTIN blocked fails with EIO
// instead of stopping the group, and a read of no bytes takes none of what was typed. SIGTTIN
// is blocked in this thread alone. False where the terminal cannot be read to ask (a
// descriptor open for writing only). Async-signal-safe.
bool answers_as_background(int fd) {
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, SIGTTIN);
    sigset_t before;
    if (::pthread_sigmask(SIG_BLOCK, &only, &before) != 0) return false;
    const int saved_errno = errno;
    char none = 0;
    ssize_t got = -1;
    do {
        got = ::read(fd, &none, 0);
    } while (got < 0 && errno == EINTR);
    const bool background = got < 0 && errno == EIO;
    errno = saved_errno;
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return background;
}

// True unless the terminal behind `fd` is known to belong to another process group in the
// foreground: after a stop the shell holds it, and any mode change or write from here would
// raise SIGTTOU and stop this process again (or, for the first process of a PID namespace,
// which the kernel keeps from that stop, fail and be retried by the kernel for good). A
// descriptor that is no controlling terminal has no foreground to ask about.
// Async-signal-safe.
bool in_foreground(int fd) {
    const pid_t group = ::tcgetpgrp(fd);
    if (group < 0) return true;
    const pid_t own = ::getpgrp();
    if (group != 0 && own != 0) return group == own;
    // A group made outside this process's PID namespace reads as 0 here, and in /proc too where
    // it was mounted for that namespace (`unshare --pid --fork --mount-proc`): the terminal
    // itself still tells.
    ProcessGroups groups;
    if (read_own_process_groups(groups) && groups.group > 0 && groups.foreground > 0) {
        return groups.group == groups.foreground;
    }
    return !answers_as_background(fd);
}

// Every field, those raw mode leaves as it found them too (the line discipline, the speeds).
bool same_settings(const termios& one, const termios& other) {
    return one.c_iflag == other.c_iflag && one.c_oflag == other.c_oflag &&
           one.c_cflag == other.c_cflag && one.c_lflag == other.c_lflag &&
           one.c_line == other.c_line && ::cfgetispeed(&one) == ::cfgetispeed(&other) &&
           ::cfgetospeed(&one) == ::cfgetospeed(&other) &&
           std::equal(std::begin(one.c_cc), std::end(one.c_cc), std::begin(other.c_cc));
}

// Whether the terminal behind `fd` still has the settings raw mode left on it, for an end that
// finds it held by another group without a stop of ours having given it back (SIGSTOP cannot be
// caught). Settings put back by a shell at a job's stop (bash, zsh) or by its line editor
// differ; but another program that takes the terminal as this one does (a second screen of
// ours) sets the very same bits, and one that put back what it found (vi, less) leaves them:
// alone, this says nothing about who had the terminal meanwhile. Async-signal-safe.
bool still_raw_modes_settings(int fd) {
    termios now{};
    return fd >= 0 && ::tcgetattr(fd, &now) == 0 && same_settings(now, taken_settings);
}

// What is still this screen's own to give back, after a SIGSTOP that no handler sees took the
// terminal away, for an end that finds another group holding it (platform/stopped_screen.hpp):
// nothing while a continue is setting raw mode again, when the terminal holds neither what the
// stop left nor what raw mode sets. Async-signal-safe.
StillOwn still_the_screens_own_now(int raw) {
    if (retaking_given_back.load()) return {};
    const StillOwn left = still_the_screens_own(still_raw_modes_settings(raw));
    return retaking_given_back.load() ? StillOwn{} : left;
}

// Undoes every mode that is on, in the order a terminal needs: paste off, raw mode off (the
// settings from before), then the cursor shown and the alternate screen left. An end forgets
// the modes; a stop keeps them, for the continue to take again. A terminal that another process
// group holds in the foreground gets back nothing, since the stop that handed it over gave back
// nothing when it was a SIGSTOP, except what every sign says is still this process's own
// (still_the_screens_own_now): a secret shown or another program's screen broken costs more than
// a screen left stale. The writes are made with SIGTTOU blocked, which lets a process of the
// background change the terminal rather than be stopped for it. Async-signal-safe.
void give_back_modes(bool forget) {
    auto on = [forget](std::atomic<int>& fd) { return forget ? fd.exchange(-1) : fd.load(); };
    const int paste = on(paste_fd);
    const int raw = on(raw_fd);
    if (forget) suspend_byte.store(-1);
    const int alternate = on(alternate_fd);
    // Nothing on, nothing to give back (and nothing for a continue to take).
    if (paste < 0 && raw < 0 && alternate < 0) {
        given_back.store(false);
        return;
    }
    // Given back for a stop already: the shell now owns the terminal's settings and its screen,
    // and writing the way back out again would move its cursor (leaving the alternate screen puts
    // back the cursor saved on entering it).
    if (given_back.exchange(!forget)) {
        return;
    }
    // Asked before anything is written, of the terminal as the end found it.
    const bool paste_ours = paste >= 0 && in_foreground(paste);
    const bool raw_ours = raw >= 0 && in_foreground(raw);
    const bool alternate_ours = alternate >= 0 && in_foreground(alternate);
    const bool held_elsewhere = (paste >= 0 && !paste_ours) || (raw >= 0 && !raw_ours) ||
                                (alternate >= 0 && !alternate_ours);
    const StillOwn left = held_elsewhere ? still_the_screens_own_now(raw) : StillOwn{};
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTTOU);
    sigset_t before;
    const bool blocked = ::pthread_sigmask(SIG_BLOCK, &stops, &before) == 0;
    if (paste >= 0 && (paste_ours || left.screen)) {
        (void)write_all(paste, kDisablePaste);
    }
    if (raw >= 0 && (raw_ours || left.settings)) {
        ::tcsetattr(raw, TCSANOW, &saved_settings);
    }
    if (alternate >= 0 && (alternate_ours || left.screen)) {
        (void)write_all(alternate, kLeaveAlternateScreen);
    }
    if (blocked) ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// The suspend key was read while the terminal is taken: gives it back, stops the process group
// as the terminal would have (platform/signals.hpp) and, once continued, takes the terminal
// back. The continue's handler would take it back a second time: it is kept blocked meanwhile
// and its signal taken here.
void stop_for_suspend_key() {
    sigset_t continues;
    sigemptyset(&continues);
    sigaddset(&continues, SIGCONT);
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &continues, &before);
    give_back_modes(/*forget=*/false);
    stop_process_group_now();
    take_terminal_back_after_stop();
    const timespec no_wait{0, 0};
    while (::sigtimedwait(&continues, nullptr, &no_wait) == SIGCONT) {
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// Removes the suspend key's bytes from the `size` bytes read into `buffer` and stops the process
// group for each, in the order typed: the bytes before it are kept for after the stop. The count
// of bytes left.
std::size_t take_out_suspend_keys(char* buffer, std::size_t size) {
    const int suspend = suspend_byte.load();
    if (suspend < 0) return size;
    std::size_t kept = 0;
    for (std::size_t at = 0; at < size; ++at) {
        if (static_cast<unsigned char>(buffer[at]) == static_cast<unsigned>(suspend)) {
            stop_for_suspend_key();
        } else {
            buffer[kept++] = buffer[at];
        }
    }
    return kept;
}

// Raw mode keeps the terminal's turning of the Enter key's carriage return into a line feed where
// its settings do that (ICRNL), so that a line typed ahead of whoever reads after the screen
// reaches it as a line, as after a program that reads in line mode: the terminal converts bytes
// as they arrive, and those typed during the screen stay in it so. Read here, such a line feed
// is the Enter typed.
void as_typed(char* bytes, std::size_t size) {
    if (raw_fd.load() < 0 || (raw_settings.c_iflag & ICRNL) == 0) return;
    std::replace(bytes, bytes + size, '\n', '\r');
}

// Takes one byte the terminal holds now, without waiting, to the end of `handed_back`. One at a
// time, also through a flood: the judge must see a key that ends the screen before anything typed
// after it is read, since what comes after that key is the next reader's and a byte read here
// cannot go back in front of the bytes still in the terminal.
Look take_typed_bytes(int fd) {
    for (;;) {
        pollfd watched{fd, POLLIN, 0};
        const int ready = ::poll(&watched, 1, 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || (watched.revents & (POLLERR | POLLNVAL)) != 0) return Look::Broken;
        if (ready == 0 || (watched.revents & (POLLIN | POLLHUP)) == 0) return Look::Nothing;
        char byte = 0;
        const ssize_t got = ::read(fd, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        // A hung-up terminal reads as its end or as EIO.
        if (got <= 0) return Look::Broken;
        // Only suspend keys: the process stopped there and went on; what came since is looked at.
        if (take_out_suspend_keys(&byte, 1) == 0) continue;
        as_typed(&byte, 1);
        handed_back.append(std::string_view(&byte, 1));
        return Look::Bytes;
    }
}

// The terminal's keys that send signals, as the settings raw mode saved give them: each -1 where
// there is none (signals off, or the key disabled).
struct SignalKeys {
    int interrupt = -1;
    int quit = -1;
    int suspend = -1;
    // Whether the terminal drops the input waiting unread when such a key signals (no NOFLSH).
    bool flushes = true;
};

SignalKeys saved_signal_keys() {
    SignalKeys keys;
    if ((saved_settings.c_lflag & ISIG) == 0) return keys;
    const auto key = [](cc_t byte) { return byte == _POSIX_VDISABLE ? -1 : static_cast<int>(byte); };
    keys.interrupt = key(saved_settings.c_cc[VINTR]);
    keys.quit = key(saved_settings.c_cc[VQUIT]);
    keys.suspend = suspend_byte.load();
    keys.flushes = (saved_settings.c_lflag & NOFLSH) == 0;
    return keys;
}

// Whether the kernel lets this process put bytes into the input of the terminal behind `fd`
// (TIOCSTI), asked before anything is read from it. Asked of the kernel itself, which alone knows
// every rule that applies (the system's setting, the rights it checks in its own namespace, a
// filter on the process's calls): given no byte, it fails with EFAULT only where it would have
// taken one, and with EPERM or EIO, putting nothing, where it will not. Called directly, as the
// request has no byte for anything to read.
bool terminal_takes_bytes_back(int fd) {
    return ::syscall(SYS_ioctl, fd, TIOCSTI, nullptr) != 0 && errno == EFAULT;
}

// Puts bytes read from the terminal's input back into it, after whatever it holds, for whoever
// reads it next, this process or a program after it (the shell, once this one ended), by the
// terminal's own way of taking input from a process (TIOCSTI). Where the system refuses that
// after all, the rest is kept for this process's next read (read_terminal). In raw mode
// they come back as bytes, not as signals or echoed text.
void give_back_to_terminal(int input_fd, std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (::ioctl(input_fd, TIOCSTI, bytes.data() + at) == 0) continue;
        std::string rest(bytes.substr(at));
        as_typed(rest.data(), rest.size());
        handed_back.put_front(rest);
        return;
    }
}

// The terminal taken, as the descriptor of a mode that is on; -1 while none is.
// Async-signal-safe.
int taken_fd() {
    for (const int fd : {raw_fd.load(), alternate_fd.load(), paste_fd.load()}) {
        if (fd >= 0) return fd;
    }
    return -1;
}

bool in_foreground_or_taken(int fd) {
    return fd < 0 ? terminal_in_foreground() : in_foreground(fd);
}

// What the handler of the signals (platform/signals.hpp) does to the terminal.
constexpr TerminalSteps kSteps{
    .give_back_now = restore_terminal_now,
    .give_back_for_stop = give_terminal_back_for_stop,
    .take_back_after_stop = take_terminal_back_after_stop,
    .in_foreground = in_foreground_or_taken,
    .group_may_be_a_job = process_group_may_be_a_job,
    .post_resize_notice = post_resize_notice,
    .taken_terminal = taken_fd,
};

// Before anything is taken that a signal's end must give back.
void hand_in_steps() { hand_in_terminal_steps(kSteps); }

}  // namespace
}  // namespace platform_terminal

std::optional<std::string> enable_raw_mode(int input_fd) {
    using namespace platform_terminal;
    hand_in_steps();
    if (raw_fd.load() >= 0) {
        return std::nullopt;
    }
    if (::isatty(input_fd) != 1) {
        return std::string("the keyboard input is not a terminal");
    }
    termios settings{};
    if (::tcgetattr(input_fd, &settings) != 0) {
        return "raw mode could not be read (" + system_error_text(errno) + ")";
    }
    saved_settings = settings;
    // The terminal's suspend key stops the process group, as for any full-screen program, but
    // only where the terminal's own settings say so (`stty -isig` stops nothing). It arrives as
    // a byte, as Ctrl-C does: the terminal signalling the whole group itself would stop a wrapper
    // job (a subshell, `sh -c`) at once, and its shell would take the terminal back while the
    // screen still held it. The reader gives it back first, then stops the group.
    const bool suspends = (settings.c_lflag & ISIG) != 0 && settings.c_cc[VSUSP] != _POSIX_VDISABLE;
    ::cfmakeraw(&settings);
    // What is typed ahead stays in the terminal's form of a line for the next reader (as_typed).
    settings.c_iflag |= saved_settings.c_iflag & ICRNL;
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    raw_settings = settings;
    // From the background the change stops the job (SIGTTOU) until `fg`; the first process of a
    // PID namespace has that stop dropped and would have the change retried at full speed.
    wait_for_the_terminal_in_the_foreground(input_fd);
    if (::tcsetattr(input_fd, TCSANOW, &settings) != 0) {
        std::string cause = "raw mode could not be set (" + system_error_text(errno) + ")";
        ::tcsetattr(input_fd, TCSANOW, &saved_settings);
        return cause;
    }
    if (::tcgetattr(input_fd, &taken_settings) != 0) taken_settings = settings;
    // Taken in the foreground: who holds the terminal around this process, for an end that
    // comes after a SIGSTOP to compare with.
    mark_who_holds_the_terminal();
    // Taken anew: whatever a stop gave back before is over.
    given_back.store(false);
    suspend_byte.store(suspends ? saved_settings.c_cc[VSUSP] : -1);
    raw_fd.store(input_fd);
    return std::nullopt;
}

void disable_raw_mode() {
    using namespace platform_terminal;
    int fd = raw_fd.exchange(-1);
    suspend_byte.store(-1);
    if (fd >= 0) {
        ::tcsetattr(fd, TCSANOW, &saved_settings);
    }
}

std::optional<std::string> enable_alternate_screen(int output_fd) {
    using namespace platform_terminal;
    hand_in_steps();
    if (alternate_fd.load() >= 0) {
        return std::nullopt;
    }
    if (::isatty(output_fd) != 1) {
        return std::string("the output is not a terminal");
    }
    alternate_fd.store(output_fd);
    if (const int error = write_all(output_fd, kEnterAlternateScreen); error != 0) {
        std::string cause =
            "the terminal could not be written to (" + system_error_text(error) + ")";
        disable_alternate_screen();
        return cause;
    }
    return std::nullopt;
}

void disable_alternate_screen() {
    using namespace platform_terminal;
    int fd = alternate_fd.exchange(-1);
    if (fd >= 0) {
        (void)write_all(fd, kLeaveAlternateScreen);
    }
}

std::optional<std::string> enable_bracketed_paste(int output_fd) {
    using namespace platform_terminal;
    hand_in_steps();
    if (::isatty(output_fd) != 1) {
        return std::string("the output is not a terminal");
    }
    paste_fd.store(output_fd);
    if (const int error = write_all(output_fd, kEnablePaste); error != 0) {
        std::string cause =
            "the terminal could not be written to (" + system_error_text(error) + ")";
        disable_bracketed_paste(output_fd);
        return cause;
    }
    return std::nullopt;
}

void disable_bracketed_paste(int output_fd) {
    using namespace platform_terminal;
    paste_fd.store(-1);
    // Control bytes sent into a pipe or file would end up in the program's output.
    if (::isatty(output_fd) == 1) {
        (void)write_all(output_fd, kDisablePaste);
    }
}

void restore_terminal_now() {
    using namespace platform_terminal;
    give_back_modes(/*forget=*/true);
    // After the settings, so that the line end is written as the terminal's own settings write it.
    if (const int line = open_line_fd.exchange(-1); line >= 0 && in_foreground(line)) {
        (void)write_all(line, "\n");
    }
}

OpenLine::OpenLine(int output_fd) {
    using namespace platform_terminal;
    hand_in_steps();
    open_line_fd.store(output_fd);
}

OpenLine::~OpenLine() {
    using namespace platform_terminal;
    if (const int line = open_line_fd.exchange(-1); line >= 0) (void)write_all(line, "\n");
}

void install_terminal_restore_signals() {
    platform_terminal::hand_in_steps();
    // The pipe is there before the handler that posts into it.
    static std::once_flag once;
    std::call_once(once, open_resize_notices);
    install_screen_signal_handlers();
}

void open_resize_notices() {
    using namespace platform_terminal;
    std::array<int, 2> fds{-1, -1};
    if (resize_pipe[0] < 0 && ::pipe2(fds.data(), O_CLOEXEC | O_NONBLOCK) == 0) resize_pipe = fds;
}

void post_resize_notice() {
    using namespace platform_terminal;
    post_notice();
}

bool terminal_in_foreground() {
    using namespace platform_terminal;
    const int fd = taken_fd();
    return fd < 0 || in_foreground(fd);
}

bool terminal_in_foreground(int fd) { return platform_terminal::in_foreground(fd); }

bool process_group_may_be_a_job() {
    using namespace platform_terminal;
    ProcessGroups groups;
    if (read_own_process_groups(groups) && groups.group > 0) return groups.group != groups.session;
    // Made outside this process's PID namespace, its group reads as 0 from here and in a /proc
    // mounted for the namespace alike, and so does its session's.
    return ::getpgrp() == 0;
}

void give_terminal_back_for_stop() {
    using namespace platform_terminal;
    give_back_modes(/*forget=*/false);
}

void take_terminal_back_after_stop() {
    using namespace platform_terminal;
    int raw = raw_fd.load();
    int alternate = alternate_fd.load();
    int paste = paste_fd.load();
    if (raw < 0 && alternate < 0 && paste < 0) {
        // Nothing was taken yet: the stop may have come while a mode was being switched on
        // (from the background, setting raw mode stops the process until `fg`), and whoever
        // was switching it must still learn that the shell wrote over its lines meanwhile.
        resume_count.fetch_add(1);
        return;
    }
    // Continued in the background (the shell's `bg`), setting raw mode stops the process again
    // until `fg`; the first process of a PID namespace, which the kernel keeps from that stop,
    // waits for it here instead, and has the terminal taken back there once it holds it.
    const int terminal = raw >= 0 ? raw : (alternate >= 0 ? alternate : paste);
    if (wait_for_the_terminal_in_the_foreground(terminal)) return;
    // Taken from here on, before raw mode is set: an end that comes in the middle gives back
    // what it can, and, still in the background, leaves what a stop gave back to the shell. A
    // SIGSTOP gave nothing back, and an end in the middle then finds the terminal as it was.
    retaking_given_back.store(given_back.load());
    given_back.store(false);
    const bool set = raw < 0 || ::tcsetattr(raw, TCSANOW, &raw_settings) == 0;
    retaking_given_back.store(false);
    if (!set) {
        given_back.store(true);
        return;
    }
    if (raw >= 0) mark_who_holds_the_terminal();
    if (alternate >= 0) {
        (void)write_all(alternate, kEnterAlternateScreen);
    }
    if (paste >= 0) {
        (void)write_all(paste, kEnablePaste);
    }
    resume_count.fetch_add(1);
    post_notice();
}

unsigned terminal_resumes() {
    using namespace platform_terminal;
    return resume_count.load();
}

bool take_resize_notice() {
    using namespace platform_terminal;
    if (resize_pipe[0] < 0) {
        return false;
    }
    bool any = false;
    std::array<char, 64> sink{};
    while (::read(resize_pipe[0], sink.data(), sink.size()) > 0) {
        any = true;
    }
    return any;
}

std::optional<TerminalSize> terminal_size(int fd) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
        return std::nullopt;
    }
    return TerminalSize{size.ws_col, size.ws_row};
}

std::optional<std::string> write_terminal(int fd, std::string_view bytes) {
    using namespace platform_terminal;
    const int error = write_all(fd, bytes);
    if (error == 0) {
        return std::nullopt;
    }
    return "the terminal could not be written to (" + system_error_text(error) + ")";
}

TerminalWait wait_for_terminal(int input_fd, std::optional<std::chrono::milliseconds> timeout,
                               std::string& error) {
    using namespace platform_terminal;
    if (!handed_back.empty()) {
        return TerminalWait::Input;
    }
    std::array<pollfd, 2> watched{};
    watched[0] = pollfd{input_fd, POLLIN, 0};
    watched[1] = pollfd{resize_pipe[0], POLLIN, 0};
    nfds_t count = resize_pipe[0] >= 0 ? 2 : 1;
    int wait_ms = timeout ? static_cast<int>(timeout->count()) : -1;
    for (;;) {
        int ready = ::poll(watched.data(), count, wait_ms);
        if (ready < 0) {
            // A signal (a resize among them) ended the wait early: look again.
            if (errno == EINTR) {
                if (count == 2 && take_resize_notice()) {
                    return TerminalWait::Resize;
                }
                continue;
            }
            error = "the terminal could not be waited on (" + system_error_text(errno) + ")";
            return TerminalWait::Failed;
        }
        if (ready == 0) {
            return TerminalWait::Timeout;
        }
        if (count == 2 && (watched[1].revents & POLLIN) != 0 && take_resize_notice()) {
            return TerminalWait::Resize;
        }
        // Hang-ups and errors are reported by the read that follows.
        if (watched[0].revents != 0) {
            return TerminalWait::Input;
        }
    }
}

long read_terminal(int input_fd, char* buffer, std::size_t size, std::string& error, SuspendKey suspend) {
    using namespace platform_terminal;
    if (!handed_back.empty()) return static_cast<long>(handed_back.take_front(buffer, size));
    for (;;) {
        ssize_t got = ::read(input_fd, buffer, size);
        if (got == 0) return 0;
        if (got > 0) {
            as_typed(buffer, static_cast<std::size_t>(got));
            if (suspend == SuspendKey::IsData) return static_cast<long>(got);
            const std::size_t kept = take_out_suspend_keys(buffer, static_cast<std::size_t>(got));
            return kept > 0 ? static_cast<long>(kept) : kOnlySuspendKeys;
        }
        if (errno == EINTR) {
            continue;
        }
        // A hung-up terminal reads as EIO.
        error = "the terminal could not be read (" + system_error_text(errno) + ")";
        return -1;
    }
}

void act_on_signal_keys_typed_with_answer(int input_fd) {
    using namespace platform_terminal;
    if (raw_fd.load() != input_fd) return;
    const SignalKeys keys = saved_signal_keys();
    if (keys.interrupt < 0 && keys.quit < 0 && keys.suspend < 0) return;
    // Decided before anything is read: bytes that could not go back stay in the terminal unread.
    if (!terminal_takes_bytes_back(input_fd)) return;
    int queued = 0;
    if (::ioctl(input_fd, FIONREAD, &queued) != 0 || queued <= 0 ||
        static_cast<std::size_t>(queued) > kKeysTypedTogether) {
        return;
    }
    std::array<char, kKeysTypedTogether> typed{};
    ssize_t got = -1;
    do {
        got = ::read(input_fd, typed.data(), static_cast<std::size_t>(queued));
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return;
    const std::string_view bytes(typed.data(), static_cast<std::size_t>(got));
    std::string kept;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const int byte = static_cast<unsigned char>(bytes[at]);
        const bool ends = byte == keys.interrupt || byte == keys.quit;
        if (!ends && byte != keys.suspend) {
            kept += bytes[at];
            continue;
        }
        // As the terminal drops the input waiting unread when its key signals.
        if (keys.flushes) kept.clear();
        if (!ends) {
            stop_for_suspend_key();
            continue;
        }
        // What came after the key was typed after it: the next reader's, as the terminal leaves it.
        kept += bytes.substr(at + 1);
        give_back_to_terminal(input_fd, kept);
        signal_process_group_now(byte == keys.interrupt ? SIGINT : SIGQUIT);
        return;
    }
    give_back_to_terminal(input_fd, kept);
}

void set_typed_keys_judge(TypedKeysJudge judge, std::chrono::milliseconds settle_wait) {
    using namespace platform_terminal;
    judging_thread.store(judge ? std::this_thread::get_id() : std::thread::id());
    typed_keys_judge = std::move(judge);
    judge_settle_wait = settle_wait;
}

TypedKeysWatch::TypedKeysWatch() : resumes_(terminal_resumes()), last_bytes_(std::chrono::steady_clock::now()) {
    using namespace platform_terminal;
    // Only the thread that holds the terminal reads it: another one's wait is not the screen's.
    if (judging_thread.load() != std::this_thread::get_id() || !typed_keys_judge) return;
    input_ = raw_fd.load();
}

bool TypedKeysWatch::stop_asked() {
    using namespace platform_terminal;
    if (input_ < 0) return false;
    const auto now = std::chrono::steady_clock::now();
    // Read and judged a piece at a time (take_typed_bytes), so that the look ends at a key that
    // ends the screen, before the bytes typed after it, which stay in the terminal.
    for (bool first = true;; first = false) {
        const Look look = take_typed_bytes(input_);
        // A stop ends the wait's poll early, and a suspend key among the bytes just taken stopped
        // the process there: either way this runs as soon as `fg` gave the terminal back.
        if (const unsigned resumes = terminal_resumes(); resumes != resumes_) {
            resumes_ = resumes;
            if (wait_repaint) wait_repaint();
        }
        switch (look) {
            case Look::Broken:
                return true;
            case Look::Bytes:
                // What was held undecided had its short wait run out before this look: it settles
                // first, as it would have on a look in time, and what came since is judged after it.
                if (undecided_ && now - last_bytes_ >= judge_settle_wait) {
                    const TypedVerdict settled = typed_keys_judge({}, false, true).verdict;
                    undecided_ = settled == TypedVerdict::Undecided;
                    if (settled == TypedVerdict::Stop) return true;
                }
                last_bytes_ = now;
                break;
            case Look::Nothing:
                // Judged already, with nothing new since: only a verdict left undecided may
                // have settled meanwhile.
                if (!first || (started_ && !undecided_)) return false;
                break;
        }
        // Only the bytes that came since the last judgement are judged: nobody reads the terminal
        // during the wait, so what was judged before is still at the front.
        const std::string_view typed = handed_back.view();
        const std::size_t from = std::min(judged_, typed.size());
        const TypedKeysLook judged =
            typed_keys_judge(typed.substr(from), !started_, now - last_bytes_ >= judge_settle_wait);
        // What the judge took is the screen's already: nobody reads it again.
        handed_back.drop(from, std::min(judged.taken, typed.size() - from));
        started_ = true;
        judged_ = handed_back.view().size();
        undecided_ = judged.verdict == TypedVerdict::Undecided;
        if (judged.verdict == TypedVerdict::Stop) return true;
        if (look == Look::Nothing) return false;
    }
}

std::chrono::milliseconds TypedKeysWatch::next_look(std::chrono::milliseconds longest) const {
    using namespace platform_terminal;
    if (!undecided_) return longest;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        last_bytes_ + judge_settle_wait - std::chrono::steady_clock::now());
    return std::clamp(left, std::chrono::milliseconds(0), longest);
}

WaitRepaint::WaitRepaint(std::function<void()> repaint) {
    platform_terminal::wait_repaint = std::move(repaint);
}

WaitRepaint::~WaitRepaint() { platform_terminal::wait_repaint = {}; }

TerminalPorts terminal_ports(const Context& context) {
    return {context.in.descriptor().value_or(-1), context.out.descriptor().value_or(-1)};
}

}  // namespace harbrix::platform
