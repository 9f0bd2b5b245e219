// The conformance suite runs on one GL context for the whole process: a plain 4.1 core context,
// or with --forward-compatible (or TEMVO_FORWARD_COMPATIBLE=1) a forward-compatible one as
// macOS hosts create.
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <gtest/gtest.h>

#include "host/GlContext.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const char* environment = std::getenv("TEMVO_FORWARD_COMPATIBLE");
  bool forwardCompatible = environment && std::strcmp(environment, "1") == 0;
  for (int i = 1; i < argc; ++i) forwardCompatible |= std::strcmp(argv[i], "--forward-compatible") == 0;
  temvo::host::GlContext context(forwardCompatible);
  std::cout << "GL: " << context.description() << std::endl;
  return RUN_ALL_TESTS();
}
