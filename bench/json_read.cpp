// Reading an 8 MiB page answer straight into typed records, against nlohmann parsing the
// same bytes into ordered_json, in the same run; prints the ratio of the two throughputs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "json/read_record.hpp"
#include "json/write_record.hpp"
#include "model/shared/envelopes.hpp"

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
    return uuid.text();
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

void ReadTypedRecords(benchmark::State& state) {
    const std::string& body = page_body();
    for (auto _ : state) {
        auto page = json::parse_json_body<BenchPage>(body);
        if (!page) state.SkipWithError(page.failure().message.c_str());
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(ReadTypedRecords)->Unit(benchmark::kMillisecond);

void NlohmannOrderedParse(benchmark::State& state) {
    const std::string& body = page_body();
    for (auto _ : state) {
        auto value = json::Json::parse(body);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(NlohmannOrderedParse)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's throughput so the ratio can be printed after the runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            auto found = run.counters.find("bytes_per_second");
            if (found != run.counters.end()) rates_[run.benchmark_name()] = found->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    [[nodiscard]] double rate(const std::string& name) const {
        auto found = rates_.find(name);
        return found == rates_.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> rates_;
};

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
    }
    benchmark::Shutdown();
    return 0;
}
