// The command tests' entry: GoogleTest's own, plus the forge sweep's listener when the sweep is
// on (support/forge_sweep.hpp).

#include <gtest/gtest.h>

#include "support/forge_sweep.hpp"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!harbrix::testing::install_forge_sweep()) return 1;
    return RUN_ALL_TESTS();
}
