// What the tests and the bench launch programs with (support/program.h).
#include "support/program.h"

#include <gtest/gtest.h>

TEST(Program, AChildThatWritesAMegabyteToItsStandardErrorRunsToItsEnd) {
    // More than any pipe holds: read while the child runs, or it would block for ever.
    std::string errors;
    EXPECT_EQ(testprogram::RunToEnd("noisy-child.exe", "1048576", &errors), 0);
    EXPECT_EQ(errors.size(), 1048576u);
}
