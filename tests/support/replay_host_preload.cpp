// Makes the harbrix binary it is preloaded into (LD_PRELOAD, after the sanitizer's runtime) a
// host of runs (support/replay_host.hpp): when the variable HARBRIX_TEST_REPLAY_HOST names a
// descriptor, the process loads and starts up once, and then, in place of main, forks a child
// for each run that descriptor asks for. The child takes the run's standard streams, umask,
// working folder, environment and arguments and runs the program's own main, as a process
// started anew would, up to its exit (the sanitizers' checks at exit included). Without the
// variable the library does nothing.
//
// A request is one message: "1" for a run in a process group of its own (else "0"), the umask
// the run starts with (octal), the working folder, the argument count, the arguments, the count
// of environment entries and the entries, each ended by a NUL byte, with the descriptors of
// standard input, output and error attached.
// The host answers with the child's process id (-1 when it could not fork), then with its wait
// status once it has ended.

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace replay_host_preload {
namespace {

using Main = int (*)(int, char**, char**);
using StartMain = int (*)(Main, int, char**, void (*)(), void (*)(), void (*)(), void*);

Main program_main = nullptr;
int control = -1;

constexpr std::size_t kMaxRequest = 1 << 20;

bool send_number(int value) {
    return ::send(control, &value, sizeof value, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof value);
}

// Runs in the child: never returns.
[[noreturn]] void become_run(std::vector<std::string>& fields, const int streams[3]) {
    ::close(control);
    for (int fd = 0; fd < 3; ++fd) {
        if (::dup2(streams[fd], fd) < 0) ::_exit(127);
    }
    for (int i = 0; i < 3; ++i) {
        if (streams[i] > 2) ::close(streams[i]);
    }
    // Whether the run takes a process group of its own, its umask, the folder, the argument count
    // and the arguments, the entry count and the entries.
    const auto counted = [&](std::size_t at) { return at < fields.size() ? std::strtoul(fields[at].c_str(), nullptr, 10) : 0; };
    const std::size_t entries_at = 4 + counted(3);
    if (entries_at >= fields.size() || entries_at + 1 + counted(entries_at) != fields.size()) ::_exit(127);
    std::size_t at = 0;
    if (fields[at++] == "1" && ::setpgid(0, 0) != 0) ::_exit(127);
    ::umask(static_cast<mode_t>(std::strtoul(fields[at++].c_str(), nullptr, 8) & 0777));
    const std::string& folder = fields[at++];
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(127);
    const std::size_t argc = std::strtoul(fields[at++].c_str(), nullptr, 10);
    std::vector<char*> argv;
    for (std::size_t i = 0; i < argc; ++i) argv.push_back(fields[at++].data());
    argv.push_back(nullptr);
    const std::size_t envc = std::strtoul(fields[at++].c_str(), nullptr, 10);
    ::clearenv();
    for (std::size_t i = 0; i < envc; ++i) ::putenv(fields[at++].data());
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    std::exit(program_main(static_cast<int>(argc), argv.data(), environ));
}

// Reads a byte of each page of a loaded object's writable segments. The leak check at a run's
// exit reads them all (they are its roots), and a page the host never read is one more fault in
// every run; once read here, each child starts with it in place.
int read_writable_segments(dl_phdr_info* info, size_t, void*) {
    const auto page = static_cast<ElfW(Addr)>(::sysconf(_SC_PAGESIZE));
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) == 0) continue;
        const ElfW(Addr) end = info->dlpi_addr + segment.p_vaddr + segment.p_memsz;
        for (ElfW(Addr) at = (info->dlpi_addr + segment.p_vaddr) & ~(page - 1); at < end; at += page) {
            (void)*reinterpret_cast<volatile const char*>(at);
        }
    }
    return 0;
}

// The address range of the section of that name in the running executable, read from its file;
// {0, 0} when it has none.
std::pair<ElfW(Addr), ElfW(Addr)> executable_section(const char* wanted) {
    const int file = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (file < 0) return {0, 0};
    std::pair<ElfW(Addr), ElfW(Addr)> found{0, 0};
    ElfW(Ehdr) header{};
    const auto read_at = [&](void* into, std::size_t size, off_t at) {
        return ::pread(file, into, size, at) == static_cast<ssize_t>(size);
    };
    if (read_at(&header, sizeof header, 0) && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
        header.e_shentsize == sizeof(ElfW(Shdr)) && header.e_shstrndx < header.e_shnum) {
        std::vector<ElfW(Shdr)> sections(header.e_shnum);
        const ElfW(Shdr)& names = sections[header.e_shstrndx];
        if (read_at(sections.data(), sections.size() * sizeof(ElfW(Shdr)), static_cast<off_t>(header.e_shoff))) {
            std::vector<char> text(names.sh_size + 1, '\0');
            if (read_at(text.data(), names.sh_size, static_cast<off_t>(names.sh_offset))) {
                for (const auto& section : sections) {
                    if (section.sh_name < names.sh_size && std::strcmp(text.data() + section.sh_name, wanted) == 0) {
                        found = {section.sh_addr, section.sh_addr + section.sh_size};
                    }
                }
            }
        }
    }
    ::close(file);
    return found;
}

// The sanitized build gathers the sanitizers' own records (a record of each undefined-behaviour
// check, AddressSanitizer's description of each instrumented global) at the start of the
// executable's writable segment (cmake/sanitizer_records.ld). They are most of its data, hold no
// pointer to the heap, and the leak check at every run's exit would read each of their words as
// a root. Here the executable's own program header of that segment is made to start after them,
// so the leak check, which takes its roots from those headers, skips them. A root taken away can
// only make the check report more, never less. Only the host does this, once, before its first
// run; the records stay where they are and are used as before.
int skip_sanitizer_records(dl_phdr_info* info, size_t, void* records) {
    const auto [begin, end] = *static_cast<std::pair<ElfW(Addr), ElfW(Addr)>*>(records);
    // The executable is the first object listed.
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) == 0) continue;
        if (info->dlpi_addr + segment.p_vaddr != begin || end - begin > segment.p_filesz) continue;
        const auto page = static_cast<ElfW(Addr)>(::sysconf(_SC_PAGESIZE));
        const auto at = reinterpret_cast<ElfW(Addr)>(&segment);
        const ElfW(Addr) first = at & ~(page - 1);
        const std::size_t length = (at + sizeof segment + page - 1 - first) & ~(page - 1);
        void* const headers = reinterpret_cast<void*>(first);
        // The headers lie in a loaded segment, whose protection they get back.
        int protection = -1;
        for (int j = 0; j < info->dlpi_phnum; ++j) {
            const auto& holder = info->dlpi_phdr[j];
            const ElfW(Addr) start = info->dlpi_addr + holder.p_vaddr;
            if (holder.p_type != PT_LOAD || at < start || at + sizeof segment > start + holder.p_memsz) continue;
            protection = ((holder.p_flags & PF_R) != 0 ? PROT_READ : 0) | ((holder.p_flags & PF_W) != 0 ? PROT_WRITE : 0) |
                         ((holder.p_flags & PF_X) != 0 ? PROT_EXEC : 0);
        }
        if (protection < 0 || ::mprotect(headers, length, PROT_READ | PROT_WRITE | (protection & PROT_EXEC)) != 0) break;
        auto& shown = const_cast<ElfW(Phdr)&>(segment);
        const ElfW(Addr) skipped = end - begin;
        shown.p_vaddr += skipped;
        shown.p_paddr += skipped;
        shown.p_offset += skipped;
        shown.p_filesz -= skipped;
        shown.p_memsz -= skipped;
        ::mprotect(headers, length, protection);
        break;
    }
    return 1;
}

// What the executable's calls of AddressSanitizer's __asan_unregister_globals reach in the runs
// the host forks. Each unit of the sanitized program unregisters its globals from its destructor
// at exit, which clears the shadow of each of them. The program has about 190,000 (most of them
// the undefined-behaviour check records, which AddressSanitizer instruments as globals), and in
// a run forked by the host every page of that shadow is one the host shares, so the clearing is
// a copy of about 800 pages in every run: about a third of what a run costs. It is only
// bookkeeping for a process that ends. The leak check reads memory, not the shadow; and red
// zones that stay poisoned can only make an access to one during the rest of the exit a report
// where it would have gone unseen.
void globals_stay_registered(void*, unsigned long) {}

// Points the executable's lazily bound call of __asan_unregister_globals at
// globals_stay_registered, when its slot is one the program may write (not under RELRO).
int keep_globals_registered(dl_phdr_info* info, size_t, void*) {
#if defined(__x86_64__)
    const ElfW(Dyn)* dynamic = nullptr;
    std::pair<ElfW(Addr), ElfW(Addr)> relro{0, 0};
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& segment = info->dlpi_phdr[i];
        const ElfW(Addr) start = info->dlpi_addr + segment.p_vaddr;
        if (segment.p_type == PT_DYNAMIC) dynamic = reinterpret_cast<const ElfW(Dyn)*>(start);
        if (segment.p_type == PT_GNU_RELRO) relro = {start, start + segment.p_memsz};
    }
    if (dynamic == nullptr) return 1;
    const ElfW(Rela)* slots = nullptr;
    std::size_t size = 0;
    bool rela = false;
    const ElfW(Sym)* symbols = nullptr;
    const char* names = nullptr;
    // The loader has made these addresses absolute.
    for (const ElfW(Dyn)* entry = dynamic; entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_JMPREL) slots = reinterpret_cast<const ElfW(Rela)*>(entry->d_un.d_ptr);
        if (entry->d_tag == DT_PLTRELSZ) size = entry->d_un.d_val;
        if (entry->d_tag == DT_PLTREL) rela = entry->d_un.d_val == DT_RELA;
        if (entry->d_tag == DT_SYMTAB) symbols = reinterpret_cast<const ElfW(Sym)*>(entry->d_un.d_ptr);
        if (entry->d_tag == DT_STRTAB) names = reinterpret_cast<const char*>(entry->d_un.d_ptr);
    }
    if (slots == nullptr || !rela || symbols == nullptr || names == nullptr) return 1;
    for (std::size_t i = 0; i < size / sizeof(ElfW(Rela)); ++i) {
        const auto& slot = slots[i];
        if (ELF64_R_TYPE(slot.r_info) != R_X86_64_JUMP_SLOT) continue;
        if (std::strcmp(names + symbols[ELF64_R_SYM(slot.r_info)].st_name, "__asan_unregister_globals") != 0) continue;
        const ElfW(Addr) at = info->dlpi_addr + slot.r_offset;
        if (at >= relro.first && at < relro.second) continue;
        *reinterpret_cast<void**>(at) = reinterpret_cast<void*>(&globals_stay_registered);
    }
#endif
    // The executable is the first object listed.
    return 1;
}

int host(int, char**, char**) {
    ::dl_iterate_phdr(read_writable_segments, nullptr);
    if (auto records = executable_section(".data.sanitizer_records"); records.second > records.first) {
        ::dl_iterate_phdr(skip_sanitizer_records, &records);
    }
    ::dl_iterate_phdr(keep_globals_registered, nullptr);
    // The request buffer is mapped, not allocated: a block of the sanitizer's allocator would be
    // one more that each run's leak check looks every pointer up against.
    void* mapped = ::mmap(nullptr, kMaxRequest, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) ::_exit(0);
    char* const buffer = static_cast<char*>(mapped);
    for (;;) {
        iovec data{buffer, kMaxRequest};
        alignas(cmsghdr) char space[CMSG_SPACE(3 * sizeof(int))];
        msghdr message{};
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        message.msg_control = space;
        message.msg_controllen = sizeof space;
        const ssize_t got = ::recvmsg(control, &message, MSG_CMSG_CLOEXEC);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) ::_exit(0);
        int streams[3] = {-1, -1, -1};
        const cmsghdr* header = CMSG_FIRSTHDR(&message);
        if (header == nullptr || header->cmsg_type != SCM_RIGHTS || header->cmsg_len != CMSG_LEN(3 * sizeof(int))) {
            if (!send_number(-1)) ::_exit(0);
            continue;
        }
        std::memcpy(streams, CMSG_DATA(header), sizeof streams);
        std::vector<std::string> fields;
        for (std::size_t start = 0; start < static_cast<std::size_t>(got);) {
            const std::size_t end = ::strnlen(buffer + start, static_cast<std::size_t>(got) - start);
            fields.emplace_back(buffer + start, end);
            start += end + 1;
        }
        const pid_t child = fields.size() >= 5 ? ::fork() : -1;
        if (child == 0) become_run(fields, streams);
        for (const int fd : streams) ::close(fd);
        if (!send_number(child)) ::_exit(0);
        if (child < 0) continue;
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!send_number(status)) ::_exit(0);
    }
}

}  // namespace
}  // namespace replay_host_preload

// The C library's start: the host takes main's place once every library has started up.
extern "C" int __libc_start_main(replay_host_preload::Main main, int argc, char** argv, void (*init)(),
                                 void (*fini)(), void (*rtld_fini)(), void* stack_end) {
    using namespace replay_host_preload;
    const auto start = reinterpret_cast<StartMain>(::dlsym(RTLD_NEXT, "__libc_start_main"));
    const char* descriptor = std::getenv("HARBRIX_TEST_REPLAY_HOST");
    if (descriptor == nullptr || *descriptor == '\0') return start(main, argc, argv, init, fini, rtld_fini, stack_end);
    control = std::atoi(descriptor);
    program_main = main;
    return start(host, argc, argv, init, fini, rtld_fini, stack_end);
}
