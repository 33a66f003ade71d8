// The host of the forge sweep's runs: a run it forks shows on its terminal, and writes on pipes,
// what a start of the binary of its own does, in the folder, with the environment and the input
// it was given.

#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/fd.hpp"

#include "support/fake_api.hpp"
#include "support/replay_host.hpp"
#include "support/run_harbrix.hpp"
#include "support/terminal_run.hpp"

namespace harbrix::testing {
namespace replay_host_test {
namespace {

TEST(ReplayHost, ARunInTheHostShowsWhatAStartOfItsOwnShows) {
    const TempDir folder;
    const TempDir home;
    std::ofstream(folder.path() / "token") << "from-the-file\n";
    struct Case {
        std::vector<std::string> args;
        RunOptions options;
    };
    FakeApi api;
    api.expect("GET", "/api/v1/me").times(12).respond_json(401, R"({"message":"Unauthenticated."})");
    const Case cases[] = {
        {{"--version"}, {}},
        // A refusal of the command line, on standard error.
        {{"whoami", "--bogus"}, {}},
        // The API's refusal, which names its address.
        {{"--api-url", api.api_url(), "--token", "t", "whoami"}, {}},
        // A relative path read in the run's own folder, and standard input.
        {{"--api-url", api.api_url(), "--token-file", "token", "whoami"}, {.working_directory = folder.str()}},
        {{"--api-url", api.api_url(), "--token-stdin", "whoami"}, {.input = "typed\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const auto environment = child_environment(c.options, home.str());
        const auto host = replay_host_for(c.options, environment);
        ASSERT_TRUE(host.has_value());
        const RunResult own = run_with_terminal_output(harbrix_binary(), c.args, environment, c.options, 100,
                                                       OnTerminal::OutputAndErrors);
        const RunResult hosted = run_with_terminal_output(harbrix_binary(), c.args, environment, c.options, 100,
                                                          OnTerminal::OutputAndErrors, *host);
        EXPECT_EQ(hosted.out, own.out);
        EXPECT_EQ(hosted.status, own.status);
        EXPECT_FALSE(own.out.empty());
        // On pipes, each stream apart, as run_program gives them.
        RunOptions in_home = c.options;
        in_home.config_home = home.str();
        const RunResult piped = run_program(harbrix_binary(), c.args, in_home);
        const RunResult piped_in_host = run_on_pipes(c.args, in_home);
        EXPECT_EQ(piped_in_host.out, piped.out);
        EXPECT_EQ(piped_in_host.err, piped.err);
        EXPECT_EQ(piped_in_host.status, piped.status);
    }
    api.verify();
}

// What an ELF file or a process's memory holds at an offset, or nothing when it cannot be read.
template <class T>
std::optional<T> read_at(int fd, std::uint64_t offset) {
    T value{};
    if (::pread(fd, &value, sizeof value, static_cast<off_t>(offset)) != static_cast<ssize_t>(sizeof value)) {
        return std::nullopt;
    }
    return value;
}

// The address range of a section of the binary's file.
std::optional<std::pair<std::uint64_t, std::uint64_t>> section_range(int file, const std::string& wanted) {
    const auto header = read_at<ElfW(Ehdr)>(file, 0);
    if (!header) return std::nullopt;
    const auto names = read_at<ElfW(Shdr)>(file, header->e_shoff + header->e_shstrndx * sizeof(ElfW(Shdr)));
    if (!names) return std::nullopt;
    for (unsigned i = 0; i < header->e_shnum; ++i) {
        const auto section = read_at<ElfW(Shdr)>(file, header->e_shoff + i * sizeof(ElfW(Shdr)));
        if (!section) return std::nullopt;
        std::string name(wanted.size() + 1, '\0');
        if (::pread(file, name.data(), name.size(), static_cast<off_t>(names->sh_offset + section->sh_name)) <= 0) {
            continue;
        }
        if (name == wanted + '\0') return std::pair{section->sh_addr, section->sh_addr + section->sh_size};
    }
    return std::nullopt;
}

// The writable loaded segments that `phdrs` lists, as {start, end}.
std::vector<std::pair<std::uint64_t, std::uint64_t>> writable_segments(int fd, std::uint64_t phdrs, unsigned count) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> segments;
    for (unsigned i = 0; i < count; ++i) {
        const auto segment = read_at<ElfW(Phdr)>(fd, phdrs + i * sizeof(ElfW(Phdr)));
        if (segment && segment->p_type == PT_LOAD && (segment->p_flags & PF_W) != 0) {
            segments.emplace_back(segment->p_vaddr, segment->p_vaddr + segment->p_memsz);
        }
    }
    return segments;
}

// Calls `look` with the process id, the memory and the program headers' address and count of a
// run of harbrix, started by `start`, while it waits for its token on standard input (for as
// long as the caller holds the pipe).
void look_at_a_waiting_run(const ProgramStarter& start,
                           const std::function<void(int pid, int memory, std::uint64_t phdrs, unsigned count)>& look) {
    FakeApi api;
    api.expect("GET", "/api/v1/me").respond_json(401, R"({"message":"Unauthenticated."})");
    const TempDir home;
    const RunOptions options;
    std::vector<std::string> environment;
    for (const auto& [name, value] : child_environment(options, home.str())) environment.push_back(name + "=" + value);
    int input[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    platform::Fd typed(input[1]);
    const platform::Fd read_end(input[0]);
    const platform::Fd out(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    const int streams[3] = {read_end.get(), out.get(), out.get()};
    const auto started = start({harbrix_binary(), "--api-url", api.api_url(), "--token-stdin", "whoami"}, environment,
                               std::nullopt, streams);
    ASSERT_TRUE(started.has_value());
    const std::string proc = "/proc/" + std::to_string(started->pid);
    // A start of its own may still be in its exec: its auxiliary vector is written once the new
    // image is in place.
    std::uint64_t phdrs = 0;
    unsigned count = 0;
    while (phdrs == 0 && !started->reap(false)) {
        const platform::Fd auxv(::open((proc + "/auxv").c_str(), O_RDONLY | O_CLOEXEC));
        for (std::uint64_t at = 0;; at += sizeof(ElfW(auxv_t))) {
            const auto entry = read_at<ElfW(auxv_t)>(auxv.get(), at);
            if (!entry || entry->a_type == AT_NULL) break;
            if (entry->a_type == AT_PHDR) phdrs = entry->a_un.a_val;
            if (entry->a_type == AT_PHNUM) count = static_cast<unsigned>(entry->a_un.a_val);
        }
        if (phdrs == 0) std::this_thread::yield();
    }
    const platform::Fd memory(::open((proc + "/mem").c_str(), O_RDONLY | O_CLOEXEC));
    look(started->pid, memory.get(), phdrs, count);
    EXPECT_EQ(::write(typed.get(), "t\n", 2), 2);
    typed.reset();
    started->reap(true);
    api.verify();
}

ProgramStarter the_host() {
    const TempDir home;
    const RunOptions options;
    const auto host = replay_host_for(options, child_environment(options, home.str()));
    return host ? *host : ProgramStarter(spawn_program);
}

// The sanitized binary keeps the sanitizers' own records (undefined-behaviour check records,
// AddressSanitizer's descriptions of globals) in a section of their own at the start of a
// writable segment. The leak check of a run in the host takes its roots from program headers
// that start that segment after them, and keep every other byte of it; a start of its own
// keeps the headers of its file.
TEST(ReplayHost, AHostedRunsLeakCheckSkipsOnlyTheSanitizersRecords) {
    const platform::Fd file(::open(harbrix_binary().c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_GE(file.get(), 0);
    const auto records = section_range(file.get(), ".data.sanitizer_records");
    ASSERT_TRUE(records.has_value());
    const auto data = section_range(file.get(), ".data");
    ASSERT_TRUE(data.has_value());
    // Nearly all of the data is records: the link gathered them.
    EXPECT_GT(records->second - records->first, 20 * (data->second - data->first));
    const auto header = read_at<ElfW(Ehdr)>(file.get(), 0);
    ASSERT_TRUE(header.has_value());
    const auto in_file = writable_segments(file.get(), header->e_phoff, header->e_phnum);
    const auto holding = std::find_if(in_file.begin(), in_file.end(), [&](const auto& segment) { return segment.first == records->first; });
    ASSERT_NE(holding, in_file.end());

    std::vector<std::pair<std::uint64_t, std::uint64_t>> hosted;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> own;
    look_at_a_waiting_run(the_host(), [&](int, int memory, std::uint64_t phdrs, unsigned count) {
        hosted = writable_segments(memory, phdrs, count);
    });
    look_at_a_waiting_run(spawn_program, [&](int, int memory, std::uint64_t phdrs, unsigned count) {
        own = writable_segments(memory, phdrs, count);
    });
    EXPECT_EQ(own, in_file);
    ASSERT_EQ(hosted.size(), in_file.size());
    for (std::size_t i = 0; i < in_file.size(); ++i) {
        const bool holds_records = in_file[i] == *holding;
        EXPECT_EQ(hosted[i].first, holds_records ? records->second : in_file[i].first) << i;
        EXPECT_EQ(hosted[i].second, in_file[i].second) << i;
    }
}

// Where a run's call of __asan_unregister_globals goes: whether its slot points into the host's
// library (its name in the run's mappings), or the slot is missing.
std::optional<bool> unregistering_goes_to_the_host(int pid, int memory) {
    const platform::Fd file(::open(harbrix_binary().c_str(), O_RDONLY | O_CLOEXEC));
    const auto slots = section_range(file.get(), ".rela.plt");
    const auto symbols = section_range(file.get(), ".dynsym");
    const auto names = section_range(file.get(), ".dynstr");
    if (!slots || !symbols || !names) return std::nullopt;
    for (std::uint64_t at = slots->first; at + sizeof(ElfW(Rela)) <= slots->second; at += sizeof(ElfW(Rela))) {
        const auto slot = read_at<ElfW(Rela)>(memory, at);
        if (!slot) return std::nullopt;
        const auto symbol = read_at<ElfW(Sym)>(memory, symbols->first + ELF64_R_SYM(slot->r_info) * sizeof(ElfW(Sym)));
        if (!symbol) return std::nullopt;
        const std::string wanted = "__asan_unregister_globals";
        std::string name(wanted.size() + 1, '\0');
        if (::pread(memory, name.data(), name.size(), static_cast<off_t>(names->first + symbol->st_name)) <= 0) continue;
        if (name != wanted + '\0') continue;
        const auto target = read_at<std::uint64_t>(memory, slot->r_offset);
        if (!target) return std::nullopt;
        std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
        std::string line;
        while (std::getline(maps, line)) {
            const auto dash = line.find('-');
            const std::uint64_t low = std::stoull(line.substr(0, dash), nullptr, 16);
            const std::uint64_t high = std::stoull(line.substr(dash + 1), nullptr, 16);
            if (*target >= low && *target < high) return line.ends_with("/replay_host_preload.so");
        }
        return false;
    }
    return std::nullopt;
}

// The host's runs leave AddressSanitizer's globals registered at their exit, where a start of
// its own clears the shadow of each of them.
TEST(ReplayHost, AHostedRunLeavesTheGlobalsRegisteredAtItsExit) {
    std::optional<bool> hosted;
    std::optional<bool> own;
    look_at_a_waiting_run(the_host(), [&](int pid, int memory, std::uint64_t, unsigned) {
        hosted = unregistering_goes_to_the_host(pid, memory);
    });
    look_at_a_waiting_run(spawn_program, [&](int pid, int memory, std::uint64_t, unsigned) {
        own = unregistering_goes_to_the_host(pid, memory);
    });
    EXPECT_EQ(hosted, std::optional<bool>(true));
    EXPECT_EQ(own, std::optional<bool>(false));
}

TEST(ReplayHost, ARunThatSetsWhatIsReadAtAStartStartsOnItsOwn) {
    const TempDir home;
    for (const auto& variable : {std::pair<std::string, std::string>{"LD_PRELOAD", "/nonexistent.so"},
                                 {"ASAN_OPTIONS", "detect_leaks=0"}}) {
        RunOptions options;
        options.env.push_back(variable);
        EXPECT_FALSE(replay_host_for(options, child_environment(options, home.str())).has_value()) << variable.first;
    }
    RunOptions launched;
    launched.launcher = {"/usr/bin/env"};
    EXPECT_FALSE(replay_host_for(launched, child_environment(launched, home.str())).has_value());
}

}  // namespace
}  // namespace replay_host_test
}  // namespace harbrix::testing
