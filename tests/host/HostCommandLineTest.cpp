// temvo-host's command line: each row runs the host as a shell would and checks its exit status
// and what it prints (standard output and error together).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kHost = TEMVO_HOST;
const std::string kPursuer = std::string(TEMVO_PLUGIN_DIR) + "/TemvoSpotPursuer.so";

struct HostRun {
  int status;
  std::string output;
};

HostRun runHost(const std::string& arguments) {
  const std::string command = kHost + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output};
}

struct Case {
  std::string arguments;
  int status;
  std::vector<std::string> printed;     // each must appear
  std::vector<std::string> notPrinted;  // none may appear
};

TEST(HostCommandLine, AnswersEachCommandAsItShould) {
  const std::string plugin = "'" + kPursuer + "'";
  const Case cases[] = {
      {"--help", 0, {"usage: temvo-host"}, {"unexpected argument"}},
      {"--info " + plugin, 0, {"ID:           TZ25", "Set time:     yes"}, {}},
      // A float is never sent to a text parameter, nor a text to any other: the plug-in would
      // read the float's bits as an address. The host refuses before it instantiates anything.
      {plugin + " --size 32x18 --set 'Custom Text=0.5'",
       2,
       {"\"Custom Text\" is a text parameter: set it with --text \"Custom Text=0.5\""},
       {"InitGL", "frames:"}},
      {plugin + " --size 32x18 --text 'Threshold=0.6'",
       2,
       {"\"Threshold\" is not a text parameter: set it with --set \"Threshold=0.6\""},
       {"InitGL", "frames:"}},
      {plugin + " --size 32x18 --text 'Custom Text=Stage left' --set 'Threshold=0.6'",
       0,
       {"InitGL SUCCESS", "frames: 1"},
       {}},
      // Every number is read whole and within its type's range; anything else is refused, with
      // what it was given for and the text, before the plug-in is loaded, and never aborts.
      {plugin + " --frames abc", 2, {"--frames wants a whole number of at least 1, got \"abc\""}, {"InitGL"}},
      {plugin + " --frames 99999999999", 2, {"--frames wants a whole number of at least 1, got \"99999999999\""}, {"InitGL"}},
      {plugin + " --frames -1", 2, {"--frames wants a whole number of at least 1, got \"-1\""}, {"InitGL"}},
      {plugin + " --frames 0", 2, {"--frames wants a whole number of at least 1, got \"0\""}, {"InitGL"}},
      {plugin + " --frames 3x", 2, {"--frames wants a whole number of at least 1, got \"3x\""}, {"InitGL"}},
      {plugin + " --alpha abc", 2, {"--alpha wants a number, got \"abc\""}, {"InitGL"}},
      {plugin + " --alpha 0.5.5", 2, {"--alpha wants a number, got \"0.5.5\""}, {"InitGL"}},
      {plugin + " --write abc:out.png", 2, {"--write's frame wants a whole number of at least 0, got \"abc\""}, {"InitGL"}},
      {plugin + " --write -1:out.png", 2, {"--write's frame wants a whole number of at least 0, got \"-1\""}, {"InitGL"}},
      {plugin + " --set 'Threshold=abc'", 2, {"--set \"Threshold\" wants a number, got \"abc\""}, {"InitGL"}},
      {plugin + " --set 'Threshold=1e40'", 2, {"--set \"Threshold\" wants a number, got \"1e40\""}, {"InitGL"}},
      {plugin + " --set 'Threshold=0.5abc'", 2, {"--set \"Threshold\" wants a number, got \"0.5abc\""}, {"InitGL"}},
      {plugin + " --set 'Threshold=nan'", 2, {"--set \"Threshold\" wants a number, got \"nan\""}, {"InitGL"}},
      {plugin + " --set 'Threshold='", 2, {"--set \"Threshold\" wants a number, got \"\""}, {"InitGL"}},
      {plugin + " --size 32x18abc", 2, {"--size wants WxH in whole numbers, got \"32x18abc\""}, {"InitGL"}},
      {plugin + " --size 99999999999x18", 2, {"--size wants WxH in whole numbers, got \"99999999999x18\""}, {"InitGL"}},
      {plugin + " --alloc 64x", 2, {"--alloc wants WxH in whole numbers, got \"64x\""}, {"InitGL"}},
      {plugin + " --viewport -4x4", 2, {"--viewport wants WxH in whole numbers, got \"-4x4\""}, {"InitGL"}},
      // Numbers read whole: a sign, an exponent, one too small for a float (read as 0).
      {plugin + " --size 32x18 --frames +2 --alpha 1e-50 --set 'Threshold=-2.5e-1' --write 1:/dev/null",
       0,
       {"frames: 2"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("temvo-host " + c.arguments);
    const HostRun run = runHost(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.output;
    for (const std::string& text : c.printed) EXPECT_NE(run.output.find(text), std::string::npos) << text << " in\n" << run.output;
    for (const std::string& text : c.notPrinted) EXPECT_EQ(run.output.find(text), std::string::npos) << text << " in\n" << run.output;
  }
}

}  // namespace
