// Reads a password as the usual password readers do (getpass, Python's getpass): turns off only
// the terminal's echo, whatever else its settings hold, shows a prompt, reads a line and puts
// back the settings it found. On a terminal left raw that changes nothing, so its settings are
// raw mode's byte for byte while it waits; and, stopped and continued, it does not set them
// again:
//   password_reader_probe
// Prints "read N bytes" once the line is read. 125 when the terminal cannot be read.

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int main() {
    termios found{};
    if (::tcgetattr(0, &found) != 0) {
        std::fprintf(stderr, "password_reader_probe: %s\n", std::strerror(errno));
        return 125;
    }
    termios hidden = found;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    if (::tcsetattr(0, TCSAFLUSH, &hidden) != 0) {
        std::fprintf(stderr, "password_reader_probe: %s\n", std::strerror(errno));
        return 125;
    }
    std::fputs("Password for the reader: ", stdout);
    std::fflush(stdout);
    std::size_t count = 0;
    for (;;) {
        char byte = 0;
        const ssize_t got = ::read(0, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || byte == '\n' || byte == '\r') break;
        ++count;
    }
    ::tcsetattr(0, TCSAFLUSH, &found);
    std::printf("\nread %zu bytes\n", count);
    return 0;
}
