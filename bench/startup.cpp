// Start-up cost of harbrix: `harbrix --version` beside `/bin/true`, both started as whole
// processes in the same run, reported as a ratio of their real times.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "platform/process.hpp"
#include "ratio_reporter.hpp"

namespace {

void run_whole_process(benchmark::State& state, const std::string& program,
                       const std::vector<std::string>& args) {
    harbrix::platform::ProcessLaunch launch;
    launch.program = program;
    launch.args = args;
    launch.stdout_mode = harbrix::platform::StreamMode::Null;
    launch.stderr_mode = harbrix::platform::StreamMode::Null;
    for (auto _ : state) {
        auto result = harbrix::platform::run_process(launch);
        if (result.spawn_error || result.exit_code != 0) {
            state.SkipWithError("the process failed");
            break;
        }
    }
}

void BM_HarbrixVersion(benchmark::State& state) {
    run_whole_process(state, HARBRIX_BINARY, {"--version"});
}
void BM_True(benchmark::State& state) { run_whole_process(state, "/bin/true", {}); }

BENCHMARK(BM_HarbrixVersion)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_True)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    return harbrix::bench::run_with_ratio(argc, argv, "start-up ratio (harbrix --version / /bin/true)", "BM_HarbrixVersion", "BM_True");
}
