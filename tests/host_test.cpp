#include "host/host.h"
#include <gtest/gtest.h>
using namespace quenwick;
TEST(Ansi, RoundTrip) { EXPECT_EQ(FromAnsi(ToAnsi(L"caf\u00e9")), L"caf\u00e9"); }
