#include "platform/stopped_screen.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace harbrix::platform {
namespace platform_stopped_screen {
namespace {

// The program a process runs, as /proc shows it: its command name, and its executable file
// where /proc lets this process see it. A program that `exec` starts keeps the pid, the start
// time, the group and the session of the one it replaced, but not these.
struct Program {
    std::array<char, 16> name{};
    // Device and inode of the executable; both 0 where /proc will not show it (another user's
    // process, or one that made itself undumpable, as this program does).
    unsigned long device = 0;
    unsigned long inode = 0;
    bool operator==(const Program&) const = default;
};

// What /proc tells of a process: its state, its parent, its group, its session, its terminal's
// foreground group, when it started (which tells it from a later process given its number), what
// the children it has waited for cost (the faults and times they took, which grow with every
// child it reaps, since no program runs without taking some), and the program it runs (the
// executable only once read_executable has looked).
struct ProcessSeen {
    char state = '\0';
    long group = 0;
    long session = 0;
    long foreground = 0;
    long parent = 0;
    long started = 0;
    long reaped = 0;
    Program program{};
};

// "/proc/<pid>/<leaf>" (pid 0 for this process), written into `path` without the allocations of
// a string.
void proc_path(long pid, std::string_view leaf, std::array<char, 40>& path) {
    path.fill('\0');
    constexpr std::string_view kProc = "/proc/";
    std::size_t length = kProc.copy(path.data(), kProc.size());
    if (pid == 0) {
        length += std::string_view("self/").copy(path.data() + length, 5);
    } else {
        std::array<char, 20> digits{};
        std::size_t count = 0;
        for (long left = pid; left > 0 && count < digits.size(); left /= 10) {
            digits[count++] = static_cast<char>('0' + left % 10);
        }
        while (count > 0) path[length++] = digits[--count];
        path[length++] = '/';
    }
    leaf.copy(path.data() + length, std::min(leaf.size(), path.size() - 1 - length));
}

// What /proc/<pid>/stat tells of process `pid` (0 for this one), its command name among it.
// False when it cannot be read, with errno telling why.
bool read_process(long pid, ProcessSeen& seen) {
    std::array<char, 40> path{};
    proc_path(pid, "stat", path);
    const int fd = ::open(path.data(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::array<char, 512> text{};
    ssize_t got = -1;
    do {
        got = ::read(fd, text.data(), text.size() - 1);
    } while (got < 0 && errno == EINTR);
    const int read_errno = errno;
    ::close(fd);
    errno = read_errno;
    if (got <= 0) return false;
    // The command name in parentheses may hold anything: the fields start after its last ")".
    // The state is a letter; then come numbers one blank apart: the parent, the group, the
    // session, the terminal and its foreground group, the flags, the faults of the process and
    // of the children it waited for (minor, then major), their times (the process's, then the
    // children's: user, system), priority, nice value, threads, an unused field and the start.
    const std::string_view stat(text.data(), static_cast<std::size_t>(got));
    const std::size_t name_start = stat.find('(');
    const std::size_t name_end = stat.rfind(')');
    if (name_start == std::string_view::npos || name_end == std::string_view::npos ||
        name_end < name_start || name_end + 2 >= stat.size()) {
        return false;
    }
    std::size_t at = stat.find(' ', name_end + 2);
    std::array<long, 19> fields{};
    for (long& field : fields) {
        if (at >= stat.size() || stat[at] != ' ') return false;
        ++at;
        const bool negative = at < stat.size() && stat[at] == '-';
        if (negative) ++at;
        const std::size_t digits = at;
        long value = 0;
        for (; at < stat.size() && stat[at] >= '0' && stat[at] <= '9'; ++at) {
            value = value * 10 + (stat[at] - '0');
        }
        if (at == digits) return false;
        field = negative ? -value : value;
    }
    seen = ProcessSeen{.state = stat[name_end + 2],
                       .group = fields[1],
                       .session = fields[2],
                       .foreground = fields[4],
                       .parent = fields[0],
                       .started = fields[18],
                       .reaped = fields[7] + fields[9] + fields[12] + fields[13]};
    const std::string_view name = stat.substr(name_start + 1, name_end - name_start - 1);
    name.copy(seen.program.name.data(), std::min(name.size(), seen.program.name.size() - 1));
    return true;
}

// Adds the executable of process `pid` (0 for this one) to what was seen of it, where /proc
// shows it.
void read_executable(long pid, ProcessSeen& seen) {
    std::array<char, 40> path{};
    proc_path(pid, "exe", path);
    struct stat executable {};
    if (::stat(path.data(), &executable) == 0) {
        seen.program.device = executable.st_dev;
        seen.program.inode = executable.st_ino;
    }
}

// Whether `other` runs this program (`own`) as far as /proc shows it: the same command name, and
// the same executable file where /proc shows the other's. Another process of this program hides
// its executable from everyone but root (it makes itself undumpable); its name still tells.
bool runs_this_program(const Program& other, const Program& own) {
    const bool hidden = other.device == 0 && other.inode == 0;
    return other.name == own.name &&
           (hidden || (other.device == own.device && other.inode == own.inode));
}

// A process of the session outside this process's group, as /proc showed it.
struct Forebear {
    long pid = 0;
    long group = 0;
    long started = 0;
    long reaped = 0;
    Program program{};
};

// The most forebears followed (a shell in a shell in a few more): past that, nothing is told.
constexpr std::size_t kMostForebears = 16;

struct Forebears {
    std::array<Forebear, kMostForebears> at{};
    std::size_t count = 0;
};

// Whether `one` and `other` are the same processes running the same programs: none ended, none
// replaced by a later process given its number, none replaced by a program it `exec`ed.
bool same_processes(const Forebears& one, const Forebears& other) {
    return one.count == other.count &&
           std::equal(one.at.begin(), one.at.begin() + static_cast<std::ptrdiff_t>(one.count),
                      other.at.begin(), [](const Forebear& left, const Forebear& right) {
                          return left.pid == right.pid && left.group == right.group &&
                                 left.started == right.started && left.program == right.program;
                      });
}

// Whether the same processes as `other` (same_processes) have reaped no child since.
bool none_reaped_since(const Forebears& now, const Forebears& other) {
    return same_processes(now, other) &&
           std::equal(now.at.begin(), now.at.begin() + static_cast<std::ptrdiff_t>(now.count),
                      other.at.begin(), [](const Forebear& left, const Forebear& right) {
                          return left.reaped == right.reaped;
                      });
}

// The forebears of this process (`own`) in its session outside its group, nearest first: the
// shell that runs its job (a wrapper job, `sh -c`, shares the group and is passed over), then
// whoever runs that shell, up to the session's leader. False where /proc cannot tell (a /proc
// mounted for a PID namespace that holds none of them, a forebear gone meanwhile, too many).
bool read_forebears(const ProcessSeen& own, Forebears& forebears) {
    forebears.count = 0;
    if (own.group <= 0 || own.session <= 0) return false;
    ProcessSeen up;
    for (long pid = own.parent; pid > 0; pid = up.parent) {
        if (!read_process(pid, up)) return false;
        if (up.session != own.session) break;
        if (up.group == own.group) continue;
        if (forebears.count == kMostForebears) return false;
        read_executable(pid, up);
        forebears.at[forebears.count++] =
            Forebear{pid, up.group, up.started, up.reaped, up.program};
    }
    return forebears.count > 0;
}

// The forebears as the terminal was last taken in the foreground, which an end from the
// background compares with what it finds. Written by the command's task or by the continue's
// handler, read by an ending signal's: `marked_version` is odd while they are written, and a
// reader that sees it odd or changed tells nothing. A program's name goes in two words.
struct MarkedForebear {
    std::atomic<long> pid{0};
    std::atomic<long> group{0};
    std::atomic<long> started{0};
    std::atomic<long> reaped{0};
    std::array<std::atomic<std::uint64_t>, 2> name{};
    std::atomic<unsigned long> device{0};
    std::atomic<unsigned long> inode{0};
};
std::array<MarkedForebear, kMostForebears> marked_forebears;
std::atomic<std::size_t> marked_count{0};
std::atomic<unsigned> marked_version{0};
static_assert(std::atomic<long>::is_always_lock_free &&
              std::atomic<unsigned>::is_always_lock_free &&
              std::atomic<std::uint64_t>::is_always_lock_free &&
              std::atomic<unsigned long>::is_always_lock_free);
static_assert(sizeof(Program::name) == sizeof(MarkedForebear::name));

void mark(const Forebears& now, bool read) {
    const unsigned version = marked_version.load();
    marked_version.store(version + 1);
    for (std::size_t index = 0; read && index < now.count; ++index) {
        const Forebear& forebear = now.at[index];
        MarkedForebear& marked = marked_forebears[index];
        marked.pid.store(forebear.pid);
        marked.group.store(forebear.group);
        marked.started.store(forebear.started);
        marked.reaped.store(forebear.reaped);
        for (std::size_t word = 0; word < marked.name.size(); ++word) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, forebear.program.name.data() + word * sizeof(bits), sizeof(bits));
            marked.name[word].store(bits);
        }
        marked.device.store(forebear.program.device);
        marked.inode.store(forebear.program.inode);
    }
    marked_count.store(read ? now.count : 0);
    marked_version.store(version + 2);
}

// The mark, whole; false where there is none or it is being written.
bool read_mark(Forebears& marked) {
    const unsigned version = marked_version.load();
    if (version % 2 != 0) return false;
    marked.count = std::min(marked_count.load(), kMostForebears);
    for (std::size_t index = 0; index < marked.count; ++index) {
        const MarkedForebear& from = marked_forebears[index];
        Forebear& forebear = marked.at[index];
        forebear = Forebear{
            from.pid.load(), from.group.load(), from.started.load(), from.reaped.load(), {}};
        for (std::size_t word = 0; word < from.name.size(); ++word) {
            const std::uint64_t bits = from.name[word].load();
            std::memcpy(forebear.program.name.data() + word * sizeof(bits), &bits, sizeof(bits));
        }
        forebear.program.device = from.device.load();
        forebear.program.inode = from.inode.load();
    }
    return marked.count > 0 && marked_version.load() == version;
}

// Who else the session holds, beside this process's group and its forebears.
struct Others {
    // A process anywhere in the session: a program that runs or is stopped, which may have taken
    // the terminal or may take it (a second screen, a stopped vi, a job in the background), or
    // one ended and not yet reaped.
    bool in_the_session = false;
    // One in the terminal's foreground group: a program that the shell runs in its own group
    // (without job control, `set +m`), which holds the terminal with the shell.
    bool in_the_foreground = false;
    // One stopped (by a signal, or by a tracer) that does not run this program.
    bool stopped_not_ours = false;
};

// Looks at the process that the /proc entry `name` names, for `others`: one of the session of
// `own` (this process) other than those allowed there, this process's group and its forebears.
// A process gone meanwhile is none; one that /proc will not show counts as one of each kind.
void look_at_process(const char* name, const ProcessSeen& own, const Forebears& forebears,
                     Others& others) {
    long pid = 0;
    for (const char* digit = name; *digit != '\0'; ++digit) {
        if (*digit < '0' || *digit > '9') return;
        pid = pid * 10 + (*digit - '0');
    }
    if (pid <= 0) return;
    ProcessSeen other;
    // Gone meanwhile, it is no longer there to open or to read.
    errno = 0;
    if (!read_process(pid, other)) {
        if (errno != ENOENT && errno != ESRCH) others = Others{true, true, true};
        return;
    }
    if (other.session != own.session || other.group == own.group) return;
    const auto end = forebears.at.begin() + static_cast<std::ptrdiff_t>(forebears.count);
    if (std::find_if(forebears.at.begin(), end,
                     [pid](const Forebear& one) { return one.pid == pid; }) != end) {
        return;
    }
    others.in_the_session = true;
    if (other.group == own.foreground) others.in_the_foreground = true;
    if (other.state == 'T' || other.state == 't') {
        read_executable(pid, other);
        if (!runs_this_program(other.program, own.program)) others.stopped_not_ours = true;
    }
}

// Who else the session holds (Others); false where /proc cannot be read to its end. /proc read
// with the system's own calls, which allocate nothing.
bool look_at_the_session(const ProcessSeen& own, const Forebears& forebears, Others& others) {
    others = Others{};
    const int folder = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    alignas(dirent64) std::array<char, 4096> entries{};
    bool read = true;
    for (;;) {
        const long got = ::syscall(SYS_getdents64, folder, entries.data(), entries.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            read = got == 0;
            break;
        }
        for (long at = 0; at < got;) {
            const char* entry = entries.data() + at;
            unsigned short length = 0;
            std::memcpy(&length, entry + offsetof(dirent64, d_reclen), sizeof(length));
            if (length == 0) {
                read = false;
                break;
            }
            look_at_process(entry + offsetof(dirent64, d_name), own, forebears, others);
            at += length;
        }
        if (!read) break;
    }
    ::close(folder);
    return read;
}

// What an end after a stop finds, read once for every sign.
struct Seen {
    // The terminal's settings are still those raw mode left, as the terminal found them.
    bool settings_as_taken = false;
    // This process, with the program it runs.
    ProcessSeen own{};
    // The forebears now, and as marked when the terminal was last taken.
    Forebears now{};
    Forebears marked{};
    Others others{};
};

// What /proc shows, beside the settings the terminal found; false where any of it cannot be
// read: then nothing is told.
bool see(bool settings_as_taken, Seen& seen) {
    seen.settings_as_taken = settings_as_taken;
    if (!read_process(0, seen.own)) return false;
    read_executable(0, seen.own);
    return read_forebears(seen.own, seen.now) && read_mark(seen.marked) &&
           look_at_the_session(seen.own, seen.now, seen.others);
}

bool settings_as_raw_mode_left_them(const Seen& seen) { return seen.settings_as_taken; }

bool its_shell_holds_the_terminal(const Seen& seen) {
    return seen.own.foreground > 0 && seen.now.at[0].group == seen.own.foreground;
}

bool nobody_else_in_the_foreground(const Seen& seen) { return !seen.others.in_the_foreground; }

bool the_same_forebears_as_marked(const Seen& seen) {
    return same_processes(seen.now, seen.marked);
}

bool nothing_stopped_but_this_program(const Seen& seen) {
    return !seen.others.stopped_not_ours;
}

bool nothing_reaped_since_the_mark(const Seen& seen) {
    return none_reaped_since(seen.now, seen.marked);
}

bool nobody_else_in_the_session(const Seen& seen) { return !seen.others.in_the_session; }

// What a sign keeps back where it fails.
enum class KeepsBack : std::uint8_t {
    // The settings and the screen's modes alike.
    Everything,
    // Only the screen's modes (paste, the alternate screen, the cursor).
    TheScreensModes,
};

struct Sign {
    bool (*holds)(const Seen&);
    KeepsBack keeps_back;
};

// The signs, each with what fails it, the harm that giving back there does, and the rows of
// tests/commands/screens_ended_from_outside_test.cpp that fail without it. Where all hold, the
// settings and the screen's modes go back; where only the signs of the screen's modes fail, the
// settings alone: whatever the shell ran and reaped meanwhile put back the settings it found, or
// never took the terminal (a job in the background that tried would have been stopped for it).
// A shell that keeps no modes of its own (dash) gets both at its prompt where it ran only its
// own commands, and the settings whatever it ran.
constexpr Sign kSigns[] = {
    // The terminal's settings are exactly those raw mode left, every field (the terminal
    // compares them: same_settings in terminal.cpp).
    //   Fails: a shell that keeps modes of its own (bash, zsh) put back its own at the stop, and
    //   its line editor switched paste marks on; given back, a pasted line would run at once.
    //   Kept by: the form under bash and zsh, then a paste; watch under bash and zsh, then vi.
    {settings_as_raw_mode_left_them, KeepsBack::Everything},
    // The shell that runs the job holds the terminal in the foreground.
    //   Fails: another shell holds it (the job's shell is itself a stopped job of the pane's
    //   dash, which has raw mode's settings too, and nobody else is in the session).
    //   Kept by: watch under sh -i in a second sh -i, then that shell stopped too.
    {its_shell_holds_the_terminal, KeepsBack::Everything},
    // No process but that shell is in the terminal's foreground group.
    //   Fails: a second screen run in the shell's own group (`set +m`) holds the terminal with
    //   it, with the very same settings: its password would show.
    //   Kept by: the hidden prompt under bash, then the hidden prompt in the shell's group.
    {nobody_else_in_the_foreground, KeepsBack::Everything},
    // The shell and its forebears are the processes of the mark, running the programs they ran
    // then: no pid ended or given to a later process, no program `exec`ed in their place.
    //   Fails: a second screen `exec`ed in the shell's place keeps its pid, start time and group,
    //   reaps nothing and sets the same settings: its password would show, its screen go.
    //   Kept by: the hidden prompt and watch under sh -i and zsh, then the hidden prompt (or
    //   watch) in the shell's place.
    {the_same_forebears_as_marked, KeepsBack::Everything},
    // No process of the session outside this job and its forebears is stopped, but one that
    // runs this program, which sets its own settings again when it goes on.
    //   Fails: a stopped password reader that only cleared echo on a terminal already raw holds
    //   raw mode's settings byte for byte and does not set them again when `fg` continues it: the
    //   password typed then would show.
    //   Kept by: the hidden prompt and watch under sh -i, then a password reader stopped too.
    //   The settings still go back in the hidden prompt (or watch) under sh -i, then the hidden
    //   prompt (or watch) stopped too.
    {nothing_stopped_but_this_program, KeepsBack::Everything},
    // None of the forebears has reaped a child since the mark.
    //   Fails: a program ran and quit meanwhile (vi, less, another screen), which left the
    //   alternate screen as it ended; leaving it again would move the shell's cursor back.
    //   Kept by: watch under sh -i, then /bin/echo; watch under sh -i, then vi.
    {nothing_reaped_since_the_mark, KeepsBack::TheScreensModes},
    // No process in the session but this job and its forebears.
    //   Fails: a program runs or is stopped there that may hold the screen's modes (a second
    //   watch stopped with its alternate screen up).
    //   Kept by: watch under sh -i, then a sleep in the background; watch under sh -i, then
    //   watch stopped too.
    {nobody_else_in_the_session, KeepsBack::TheScreensModes},
};

}  // namespace
}  // namespace platform_stopped_screen

bool read_own_process_groups(ProcessGroups& groups) {
    using namespace platform_stopped_screen;
    ProcessSeen own;
    if (!read_process(0, own)) return false;
    groups =
        ProcessGroups{.group = own.group, .session = own.session, .foreground = own.foreground};
    return true;
}

bool parent_of_own_group() {
    using namespace platform_stopped_screen;
    ProcessSeen own;
    ProcessSeen parent;
    return read_process(0, own) && own.group > 0 && own.parent > 0 &&
           read_process(own.parent, parent) && parent.group == own.group;
}

void mark_who_holds_the_terminal() {
    using namespace platform_stopped_screen;
    ProcessSeen own;
    Forebears now;
    const bool read = read_process(0, own) && read_forebears(own, now);
    mark(now, read);
}

StillOwn still_the_screens_own(bool settings_as_taken) {
    using namespace platform_stopped_screen;
    Seen seen;
    if (!see(settings_as_taken, seen)) return {};
    StillOwn left{.settings = true, .screen = true};
    for (const Sign& sign : kSigns) {
        if (sign.holds(seen)) continue;
        left.screen = false;
        if (sign.keeps_back == KeepsBack::Everything) left.settings = false;
    }
    return left;
}

}  // namespace harbrix::platform
