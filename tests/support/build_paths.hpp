#pragma once
// Where the pieces of this build are: the binary under test, the stand-in programs, the tests'
// sources and the lists the build writes. CMake writes them into build_paths.txt beside the test
// programs when it configures the tree, and the tests read them when they run, so that no path
// of the checkout is compiled into an object: a clone in another folder takes every object of
// the test tree from the compiler cache.

#include <filesystem>

namespace harbrix::testing {

struct BuildPaths {
    std::filesystem::path harbrix;          // the binary under test
    std::filesystem::path probes;           // the folder of the stand-in programs
    std::filesystem::path tests_source;     // tests/ of the checkout
    std::filesystem::path batch_manifest;   // batched_sources.txt
    std::filesystem::path batch_binaries;   // batched_binaries.txt
    std::filesystem::path forge_findings;   // the forge sweep's folder of findings
};

// Read once, from the folder of the running test program; a missing file or entry ends the
// process with a message naming it, as no test can run without them.
const BuildPaths& build_paths();

}  // namespace harbrix::testing
