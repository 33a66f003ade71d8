// Reading an 8 MiB page answer straight into typed records, against nlohmann parsing the
// same bytes into ordered_json, in the same run; prints the ratio of the two throughputs and
// the heap each side holds at its peak while reading one answer, beside the body's own size.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "json/read_record.hpp"
#include "json/write_record.hpp"
#include "model/shared/envelopes.hpp"

// The heap bytes held while a count is open, and their peak. Every allocation of the binary
// goes through the operators below; they count only while a count is open, so the timed runs
// pay one untaken branch. A block is counted at the size the heap gives it (malloc_usable_size),
// which is what it really holds. The benchmark runs on one thread, so plain loads and stores
// are enough.
namespace heap_count {

std::atomic<bool> open{false};
std::atomic<std::int64_t> held{0};
std::atomic<std::int64_t> peak{0};

void note_allocated(void* block) {
    if (block == nullptr || !open.load(std::memory_order_relaxed)) return;
    auto now = held.load(std::memory_order_relaxed) + static_cast<std::int64_t>(malloc_usable_size(block));
    held.store(now, std::memory_order_relaxed);
    if (now > peak.load(std::memory_order_relaxed)) peak.store(now, std::memory_order_relaxed);
}

void note_freed(void* block) {
    if (block == nullptr || !open.load(std::memory_order_relaxed)) return;
    held.store(held.load(std::memory_order_relaxed) - static_cast<std::int64_t>(malloc_usable_size(block)),
               std::memory_order_relaxed);
}

void* allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    note_allocated(block);
    return block;
}

void* allocate_aligned(std::size_t size, std::align_val_t alignment) {
    auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    void* block = std::aligned_alloc(align, (size + align - 1) / align * align);
    if (block == nullptr) throw std::bad_alloc();
    note_allocated(block);
    return block;
}

void release(void* block) noexcept {
    note_freed(block);
    std::free(block);
}

// The peak heap held by what `work` allocates, above what was held when it began. Whatever
// `work` keeps alive until it returns (the records it read) counts. Fails, with -1, when the
// count does not come back to where it began: then a block from before was freed inside and
// the figure would be too low.
template <class Work>
std::int64_t peak_of(Work&& work) {
    held.store(0, std::memory_order_relaxed);
    peak.store(0, std::memory_order_relaxed);
    open.store(true, std::memory_order_relaxed);
    work();
    open.store(false, std::memory_order_relaxed);
    return held.load(std::memory_order_relaxed) == 0 ? peak.load(std::memory_order_relaxed) : -1;
}

}  // namespace heap_count

// The array and nothrow forms of libstdc++ come down to these.
void* operator new(std::size_t size) { return heap_count::allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return heap_count::allocate_aligned(size, alignment);
}
void operator delete(void* block) noexcept { heap_count::release(block); }
void operator delete(void* block, std::size_t) noexcept { heap_count::release(block); }
void operator delete(void* block, std::align_val_t) noexcept { heap_count::release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { heap_count::release(block); }

namespace {

using namespace harbrix;

enum class Mode : std::uint8_t { live, test };
constexpr auto wire_words(Mode) { return json::words("live", "test"); }

struct BenchResources {
    std::int64_t cpuLimitMillicores = 0;
    std::int64_t cpuRequestMillicores = 0;
    std::int64_t memoryLimitMib = 0;
    std::int64_t memoryRequestMib = 0;
};
BOOST_DESCRIBE_STRUCT(BenchResources, (), (cpuLimitMillicores, cpuRequestMillicores,
                                           memoryLimitMib, memoryRequestMib))

struct BenchWorkload {
    std::optional<std::string> hostname;
    std::string name;
    std::int64_t replicas = 0;
    BenchResources resources;
    std::optional<std::string> runtimeVersion;
    std::string type;
    std::string uuid;
};
BOOST_DESCRIBE_STRUCT(BenchWorkload, (), (hostname, name, replicas, resources, runtimeVersion,
                                          type, uuid))

struct BenchEnvironment {
    std::int64_t appliedGeneration = 0;
    std::string companySlug;
    std::string createdAt;
    std::optional<std::string> deletedAt;
    std::int64_t desiredGeneration = 0;
    std::vector<std::string> domains;
    bool locked = false;
    Mode mode{};
    std::string name;
    json::Json settings;
    std::string slug;
    api::ProgressStatus status{};
    std::int64_t storageLimitMib = 0;
    std::string updatedAt;
    std::string uuid;
    std::vector<BenchWorkload> workloads;
};
BOOST_DESCRIBE_STRUCT(BenchEnvironment, (), (appliedGeneration, companySlug, createdAt, deletedAt,
                                             desiredGeneration, domains, locked, mode, name,
                                             settings, slug, status, storageLimitMib, updatedAt,
                                             uuid, workloads))

struct BenchPage {
    std::vector<BenchEnvironment> items;
    api::PageMetaData meta;
};
BOOST_DESCRIBE_STRUCT(BenchPage, (), (items, meta))

std::string uuid_for(std::uint64_t n) {
    json::Uuid uuid;
    for (std::size_t i = 0; i < 16; ++i) uuid.bytes[i] = static_cast<std::uint8_t>((n * 2654435761U) >> (i % 8 * 4));
    return uuid.to_string();
}

const std::string& page_body() {
    static const std::string body = [] {
        BenchPage page;
        std::uint64_t n = 0;
        std::string text;
        while (text.size() < (8U << 20) - 4096) {
            BenchEnvironment environment;
            environment.appliedGeneration = static_cast<std::int64_t>(n * 3);
            environment.companySlug = "acme-hosting-" + std::to_string(n % 17);
            environment.createdAt = "2026-03-14T09:26:53.589793+00:00";
            if (n % 3 == 0) environment.deletedAt = "2026-11-02T12:00:00Z";
            environment.desiredGeneration = static_cast<std::int64_t>(n * 3 + 1);
            environment.domains = {"shop-" + std::to_string(n) + ".example.com", "www.example.org"};
            environment.locked = n % 2 == 0;
            environment.mode = n % 5 == 0 ? Mode::test : Mode::live;
            environment.name = "Production \"site\" " + std::to_string(n) + " \xC3\xA9t\xC3\xA9";
            environment.settings = json::Json::parse(
                R"({"php":{"memoryLimit":"512M","opcache":true},"cron":["*/5 * * * *"],"ratio":0.75})");
            environment.slug = "site-" + std::to_string(n);
            environment.status = static_cast<api::ProgressStatus>(n % 5);
            environment.storageLimitMib = 10240 + static_cast<std::int64_t>(n);
            environment.updatedAt = "2026-12-01T18:00:00Z";
            environment.uuid = uuid_for(n);
            for (int w = 0; w < 3; ++w) {
                BenchWorkload workload;
                if (w == 0) workload.hostname = "web-" + std::to_string(n) + ".internal";
                workload.name = w == 0 ? "web" : w == 1 ? "worker" : "database";
                workload.replicas = w + 1;
                workload.resources = {1000, 250, 2048, 512};
                if (w != 2) workload.runtimeVersion = "php-8.3";
                workload.type = w == 2 ? "mariadb" : "php";
                workload.uuid = uuid_for(n * 7 + static_cast<std::uint64_t>(w));
                environment.workloads.push_back(workload);
            }
            page.items.push_back(environment);
            ++n;
            if (n % 256 == 0) text = json::to_json_value(page).dump(2);
        }
        page.meta = {1, 1, static_cast<std::int64_t>(n), static_cast<std::int64_t>(n)};
        // Pretty-printed, as many servers send it, so whitespace skipping counts too.
        return json::to_json_value(page).dump(2);
    }();
    return body;
}

// One more read after the timed ones, counted: the heap held at its peak while reading one
// answer, the body (made before) not included.
template <class Read>
void count_peak(benchmark::State& state, Read&& read) {
    state.counters["peak_heap"] = benchmark::Counter(static_cast<double>(heap_count::peak_of(read)),
                                                     benchmark::Counter::kDefaults,
                                                     benchmark::Counter::kIs1024);
}

void ReadTypedRecords(benchmark::State& state) {
    const std::string& body = page_body();
    auto read = [&] {
        auto page = json::parse_json_body<BenchPage>(body);
        if (!page) state.SkipWithError(page.failure().message.c_str());
        benchmark::DoNotOptimize(page);
    };
    for (auto _ : state) read();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
    count_peak(state, read);
}
BENCHMARK(ReadTypedRecords)->Unit(benchmark::kMillisecond);

void NlohmannOrderedParse(benchmark::State& state) {
    const std::string& body = page_body();
    auto read = [&] {
        auto value = json::Json::parse(body);
        benchmark::DoNotOptimize(value);
    };
    for (auto _ : state) read();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
    count_peak(state, read);
}
BENCHMARK(NlohmannOrderedParse)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's throughput and peak heap so the ratio and the peaks can be printed
// after the runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            auto found = run.counters.find("bytes_per_second");
            if (found != run.counters.end()) rates_[run.benchmark_name()] = found->second.value;
            auto peak = run.counters.find("peak_heap");
            if (peak != run.counters.end()) peaks_[run.benchmark_name()] = peak->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    [[nodiscard]] double rate(const std::string& name) const { return find(rates_, name, 0); }
    // -1 when the benchmark did not run or its count was not sound.
    [[nodiscard]] double peak(const std::string& name) const { return find(peaks_, name, -1); }

private:
    static double find(const std::map<std::string, double>& figures, const std::string& name, double none) {
        auto found = figures.find(name);
        return found == figures.end() ? none : found->second;
    }

    std::map<std::string, double> rates_;
    std::map<std::string, double> peaks_;
};

// "{peak} MiB ({times} x the body)", or why there is no figure.
std::string peak_text(double peak, double body) {
    if (peak < 0) return "not counted";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f MiB (%.2f x the body)", peak / (1 << 20), peak / body);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("page body: %.2f MiB\n", static_cast<double>(page_body().size()) / (1 << 20));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double ours = reporter.rate("ReadTypedRecords");
    double theirs = reporter.rate("NlohmannOrderedParse");
    if (ours > 0 && theirs > 0) {
        std::printf("typed records %.0f MB/s, nlohmann ordered_json %.0f MB/s, ratio %.2f\n",
                    ours / 1e6, theirs / 1e6, ours / theirs);
        const auto body = static_cast<double>(page_body().size());
        std::printf("peak heap reading one answer, beyond the %.2f MiB body: typed records %s, "
                    "nlohmann ordered_json %s\n",
                    body / (1 << 20), peak_text(reporter.peak("ReadTypedRecords"), body).c_str(),
                    peak_text(reporter.peak("NlohmannOrderedParse"), body).c_str());
    }
    benchmark::Shutdown();
    return 0;
}
