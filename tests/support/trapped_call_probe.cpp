// Runs a program under a seccomp filter that has the kernel raise SIGSYS for one system call,
// as a sandbox that forbids the call does (SECCOMP_RET_TRAP: the call is not made, and a
// handler that returns finds it failed):
//   trapped_call_probe CALL PROGRAM ARGS...
// CALL is the call's number, each ":INDEX=VALUE" after it an argument that must hold VALUE (its
// low 32 bits) for the call to be trapped: "7:1=2:2=50" traps poll(2) of two descriptors with a
// 50 ms wait, and no other poll. The filter holds for PROGRAM, in this process's place, and for
// every child it starts. No core dump is written (RLIMIT_CORE 0), so that a run the trap ends
// leaves nothing in its working folder. Status 125, with the reason, when the filter cannot be
// put in place.

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace trapped_call_probe {
namespace {

#if defined(__x86_64__)
constexpr std::uint32_t kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t kArchitecture = AUDIT_ARCH_AARCH64;
#else
#error "trapped_call_probe knows the system call numbers of x86-64 and AArch64 only"
#endif

constexpr int kFailed = 125;

struct Match {
    std::uint32_t offset;
    std::uint32_t value;
};

// The loads and comparisons of CALL, each comparison going on to the next when it holds and to
// "allow" (the last instruction) when not; "trap" comes before it.
std::vector<sock_filter> filter_for(const std::vector<Match>& matches) {
    std::vector<sock_filter> program;
    for (const Match& match : matches) {
        program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, match.offset));
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, match.value, 0, 0));
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP));
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const std::size_t allow = program.size() - 1;
    for (std::size_t index = 0; index < program.size(); ++index) {
        if (BPF_CLASS(program[index].code) == BPF_JMP) program[index].jf = static_cast<std::uint8_t>(allow - index - 1);
    }
    return program;
}

// The architecture, the call's number and its argument matches, from CALL; false when CALL is
// not of that form.
bool parse(const char* text, std::vector<Match>& matches) {
    matches.push_back({offsetof(seccomp_data, arch), kArchitecture});
    char* end = nullptr;
    const unsigned long number = std::strtoul(text, &end, 10);
    if (end == text) return false;
    matches.push_back({offsetof(seccomp_data, nr), static_cast<std::uint32_t>(number)});
    while (*end == ':') {
        const char* index_text = end + 1;
        const unsigned long index = std::strtoul(index_text, &end, 10);
        if (end == index_text || *end != '=' || index > 5) return false;
        const char* value_text = end + 1;
        const unsigned long value = std::strtoul(value_text, &end, 10);
        if (end == value_text) return false;
        // The low half of the 64-bit argument, on these little-endian machines.
        matches.push_back({static_cast<std::uint32_t>(offsetof(seccomp_data, args) + index * sizeof(std::uint64_t)),
                           static_cast<std::uint32_t>(value)});
    }
    return *end == '\0';
}

int failed(const char* step) {
    std::fprintf(stderr, "trapped_call_probe: %s: %s\n", step, std::strerror(errno));
    return kFailed;
}

}  // namespace
}  // namespace trapped_call_probe

int main(int argc, char** argv) {
    using namespace trapped_call_probe;
    std::vector<Match> matches;
    if (argc < 3 || !parse(argv[1], matches)) {
        std::fprintf(stderr, "usage: trapped_call_probe CALL[:INDEX=VALUE...] PROGRAM ARGS...\n");
        return 2;
    }
    const rlimit no_core{0, 0};
    if (::setrlimit(RLIMIT_CORE, &no_core) != 0) return failed("setrlimit");
    std::vector<sock_filter> program = filter_for(matches);
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    // Without privileges that a later exec could gain, an unprivileged user may set a filter.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return failed("prctl(PR_SET_NO_NEW_PRIVS)");
    if (::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) return failed("prctl(PR_SET_SECCOMP)");
    ::execv(argv[2], argv + 2);
    return failed("exec");
}
