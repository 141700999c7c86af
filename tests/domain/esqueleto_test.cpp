/*
 * One test that always passes, so a run proves only that the test program builds and starts.
 */
#include <gtest/gtest.h>

TEST(Esqueleto, Compila) { SUCCEED(); }
