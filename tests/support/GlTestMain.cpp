// main of every GL test program: one context for the whole process, then every test.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>

#include "host/GlContext.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  bool forwardCompatible = false;
  for (int i = 1; i < argc; ++i) forwardCompatible |= std::strcmp(argv[i], "--forward-compatible") == 0;
  temvo::host::GlContext context(forwardCompatible);
  std::cout << "GL: " << context.description() << std::endl;
  return RUN_ALL_TESTS();
}
