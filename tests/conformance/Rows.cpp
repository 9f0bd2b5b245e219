/*
 * Holds the process-wide table of plug-in rows that rows/ files add during static initialisation,
 * keeping it sorted by library name. The row lists are filtered by initGlFails, and each row's
 * library path is resolved from where the build puts it.
 */
#include "Rows.h"

#include <algorithm>
#include <iterator>

#include "TestSupport.h"

namespace temvo::conformance {

namespace {

// A function-local static is built on first call, so registerRow works even when called from
// another file's static initialiser.
std::vector<PluginRow>& registry() {
  static std::vector<PluginRow> rows;
  return rows;
}

std::vector<PluginRow> rowsWhere(bool initGlFails) {
  std::vector<PluginRow> rows;
  std::copy_if(registry().begin(), registry().end(), std::back_inserter(rows),
               [&](const PluginRow& row) { return row.initGlFails == initGlFails; });
  return rows;
}

}  // namespace

bool registerRow(PluginRow row) {
  registry().push_back(std::move(row));
  // Re-sorting after each insert makes the test order independent of which rows/ file initialised
  // first.
  std::sort(registry().begin(), registry().end(),
            [](const PluginRow& a, const PluginRow& b) { return a.library < b.library; });
  return true;
}

const std::vector<PluginRow>& allRows() { return registry(); }
std::vector<PluginRow> rowsThatInstantiate() { return rowsWhere(false); }
std::vector<PluginRow> rowsThatFailToInstantiate() { return rowsWhere(true); }

std::string libraryPath(const PluginRow& row) {
  return row.built == Built::Plugin ? test::pluginPath(row.library)
                                    : test::testPluginPath(row.library);
}

std::string rowName(const testing::TestParamInfo<PluginRow>& info) { return info.param.library; }

}  // namespace temvo::conformance
