#include "solve/cholmod_library.h"

#include <gtest/gtest.h>

#include <string>

// The factorisation's library is there on every machine the program is built on.
TEST(CholmodLibrary, LoadsWithEveryFunctionTheFactorisationCalls) { EXPECT_EQ(CholmodLoadFailure(), ""); }

TEST(CholmodLibrary, AMissingLibraryOrFunctionIsNamed) {
  struct Case {
    const char* library;
    std::initializer_list<const char*> functions;
    const char* named;  // in the failure; nullptr: no failure
  };
  const Case cases[] = {
      {"libm.so.6", {"cos", "sqrt"}, nullptr},
      {"libm.so.6", {"cos", "cholmod_start", "sqrt"}, "cholmod_start"},
      {"libqdx-no-such-library.so.0", {"cos"}, "libqdx-no-such-library.so.0"},
  };
  for (const Case& c : cases) {
    const std::string failure = LibraryLoadFailure(c.library, c.functions);
    if (c.named == nullptr) {
      EXPECT_EQ(failure, "") << c.library;
    } else {
      EXPECT_NE(failure.find(c.named), std::string::npos) << failure;
    }
  }
}
