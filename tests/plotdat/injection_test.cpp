// Hostile texts and file names given to every program that draws (plotdat
// sweep --plot, inspect --picture): none may run a command, each text is drawn as typed or
// refused with a message, and the picture lands under the name given.
// Every attempt would run `touch MARK` if the text reached gnuplot as code.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_with_arguments.h"
#include "support/test_support.h"

namespace vorelix::test_support {
namespace {

namespace fs = std::filesystem;

// One hostile text as the tests below use it: `name` labels the trace only, and `text` is put
// where a title, a label or a file name goes.
struct Attempt {
  const char* name;
  std::string text;
  bool refused;  // a control character: refused with a message
};

// Each attempt, if gnuplot took it as code, would create the file MARK.
const std::vector<Attempt>& attempts() {
  // Built on the first call and kept for the whole run, so all three tests try the same texts. The
  // last three entries hold a line feed, a carriage return or a tab and must be refused; the
  // others hold only printable characters and must be drawn as typed.
  static const std::vector<Attempt> list{
      {"backquote", "Gain `touch MARK`", false},
      {"shell substitution", "Gain $(touch MARK)", false},
      {"double quote", "a\" . system(\"touch MARK\") . \"", false},
      {"single quote", "a' . system('touch MARK') . '", false},
      {"backslash", "a\\' . system('touch MARK') . '\\", false},
      {"semicolon", "a'; system 'touch MARK'; print '", false},
      {"macro", "@MARK a' ; m='system(\"touch MARK\")' ; @m ; '", false},
      {"system", "system(\"touch MARK\")", false},
      {"line feed", "p\nsystem \"touch MARK\"\n#", true},
      {"carriage return", "p\rsystem \"touch MARK\"\r#", true},
      {"tab", "a\tb", true},
  };
  return list;
}

// `command -v` exits with 0 only when a gnuplot is on the search path; each drawing test calls
// this first and skips, rather than fails, where none is found.
bool have_gnuplot() { return std::system("command -v gnuplot > /dev/null 2>&1") == 0; }

// The fixtures are read from the source tree, whose directory the build defines.
std::string fixture(const std::string& name) {
  return std::string(VORELIX_SOURCE_DIR) + "/tests/plotdat/fixtures/" + name;
}

// gnuplot's SVG text with its character references resolved.
std::string svg_text(std::string svg) {
  // Turns each entity back into its character, so that a search for a typed text holding quotes, <
  // or & can find it. "&amp;" is resolved last so that its & cannot combine with the text after it
  // into another entity first.
  for (const auto& [entity, c] : std::vector<std::pair<std::string, std::string>>{
           {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}}) {
    // Each pass searches again from the start, and the loop ends when the entity no longer occurs.
    for (std::size_t at; (at = svg.find(entity)) != std::string::npos;)
      svg.replace(at, entity.size(), c);
  }
  return svg;
}

// Every hostile text is tried in every place where plotdat takes a text: each labelling option,
// the input file name and the picture name. Each try gets a fresh scratch directory.
TEST(PictureInjection, PlotdatTextOptionsAndFileNames) {
  if (!have_gnuplot()) GTEST_SKIP() << "gnuplot is not installed";
  // The options that take a text, with a file whose picture shows it.
  struct Place {
    const char* option;  // nullptr: the input file name; "": the picture name
    const char* fixture;
  };
  const std::vector<Place> places{{"--title", "two_scales.DAT"},  {"--xlabel", "two_scales.DAT"},
                                  {"--ylabel", "two_scales.DAT"}, {"--y2label", "two_scales.DAT"},
                                  {"--legend", "two_scales.DAT"}, {"--xlabel", "polar_db.DAT"},
                                  {"--ylabel", "polar_db.DAT"},   {nullptr, "one_scale.DAT"},
                                  {"", "one_scale.DAT"}};
  for (const Place& place : places) {
    for (const Attempt& a : attempts()) {
      // Names the place for the trace and for the final check, which leaves out the picture name.
      const std::string where = place.option == nullptr ? "input name"
                                : *place.option == '\0' ? "picture name"
                                                        : place.option;
      SCOPED_TRACE(where + std::string(" in ") + place.fixture + ", " + a.name);
      ScratchDir dir;
      std::vector<std::string> args;
      std::string input = fixture(place.fixture);
      std::string picture = "p.svg";
      // For the input name, the fixture is copied into the scratch directory under the hostile
      // name and passed by that relative name, so the name reaches plotdat as typed.
      if (place.option == nullptr) {
        input = a.text + ".DAT";
        fs::copy_file(fixture(place.fixture), dir / input);
      } else if (*place.option == '\0') {
        picture = a.text + ".svg";
      } else {
        args = {place.option, a.text};
      }
      // The input and the picture always come last, after any option and its text.
      args.push_back(input);
      args.push_back(picture);
      const ArgumentRun run = run_with_arguments(VORELIX_PLOTDAT, args, dir.path());
      // Checked for refused and accepted texts alike: MARK exists only if some text ran as a
      // command.
      EXPECT_FALSE(fs::exists(dir / "MARK")) << "a command ran";
      if (a.refused) {
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_NE(run.err.find("control character"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        // Nothing but the input (when copied there) is left in the directory.
        std::size_t files = 0;
        // Counts what a refused run left behind. With a copied input that is the one file,
        // otherwise nothing, so no partial picture and no temporary file remain.
        for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.exists();
        EXPECT_EQ(files, place.option == nullptr ? 1u : 0u);
        continue;
      }
      EXPECT_EQ(run.exit_status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      // On success plotdat prints the picture's name and nothing more.
      EXPECT_EQ(run.out, picture + "\n");
      ASSERT_TRUE(fs::exists(dir / picture));
      if (where != "picture name") {  // the picture name itself is not drawn
        // Entities are resolved first, so a text with quotes or & is found exactly as typed.
        EXPECT_NE(svg_text(read_file(dir / picture)).find(a.text), std::string::npos)
            << "the text is not drawn as typed";
      }
    }
  }
}

// The same texts, tried as sweep's --plot name and as the session file name; the session name is
// drawn in the picture's title, so it too must reach gnuplot as plain text.
TEST(PictureInjection, SweepPlotNameAndSessionName) {
  if (!have_gnuplot()) GTEST_SKIP() << "gnuplot is not installed";
  const std::string session = std::string(VORELIX_SOURCE_DIR) + "/examples/dipole_300mhz.session";
  for (const bool in_session_name : {false, true}) {
    for (const Attempt& a : attempts()) {
      SCOPED_TRACE(std::string(in_session_name ? "session name, " : "--plot name, ") + a.name);
      ScratchDir dir;
      std::string session_name = "dipole.session";
      std::string picture = "p.svg";
      if (in_session_name) {
        session_name = a.text + ".session";
      } else {
        picture = a.text + ".svg";
      }
      // The example session is copied under the name being tried, and sweep reads it by that name.
      fs::copy_file(session, dir / session_name);
      const ArgumentRun run = run_with_arguments(
          VORELIX_SWEEP, {"--session", session_name, "--band", "290,310,10", "--plot", picture},
          dir.path());
      EXPECT_FALSE(fs::exists(dir / "MARK")) << "a command ran";
      if (a.refused) {
        // Only a nonzero status is required here, where plotdat must give 1 and inspect 2.
        EXPECT_NE(run.exit_status, 0);
        EXPECT_NE(run.err.find("control character"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir / picture));
        std::size_t files = 0;
        for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.exists();
        // The copied session is the only file that may remain.
        EXPECT_EQ(files, 1u) << "only the session is left";
        continue;
      }
      EXPECT_EQ(run.exit_status, 0) << run.err;
      ASSERT_TRUE(fs::exists(dir / picture));
      const std::string svg = svg_text(read_file(dir / picture));
      // The band 290,310,10 makes the title read "290 to 310 MHz" after the session name.
      EXPECT_NE(svg.find("sweep of " + session_name + ", 290 to 310 MHz"), std::string::npos);
    }
  }
}

// The same texts, tried as inspect's --picture name and as the session name; the title is expected
// to carry the session name and 299.8 MHz.
TEST(PictureInjection, InspectPictureNameAndSessionName) {
  if (!have_gnuplot()) GTEST_SKIP() << "gnuplot is not installed";
  const std::string session = std::string(VORELIX_SOURCE_DIR) + "/examples/dipole_300mhz.session";
  for (const bool in_session_name : {false, true}) {
    for (const Attempt& a : attempts()) {
      SCOPED_TRACE(std::string(in_session_name ? "session name, " : "--picture name, ") + a.name);
      ScratchDir dir;
      std::string session_name = "dipole.session";
      std::string picture = "p.svg";
      if (in_session_name) {
        session_name = a.text + ".session";
      } else {
        picture = a.text + ".svg";
      }
      fs::copy_file(session, dir / session_name);
      const ArgumentRun run = run_with_arguments(
          VORELIX_INSPECT, {"--session", session_name, "--picture", picture}, dir.path());
      EXPECT_FALSE(fs::exists(dir / "MARK")) << "a command ran";
      if (a.refused) {
        // inspect refuses with exit status 2, where plotdat gives 1.
        EXPECT_EQ(run.exit_status, 2);
        EXPECT_NE(run.err.find("control character"), std::string::npos) << run.err;
        std::size_t files = 0;
        for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.exists();
        EXPECT_EQ(files, 1u) << "only the session is left";
        continue;
      }
      EXPECT_EQ(run.exit_status, 0) << run.err;
      ASSERT_TRUE(fs::exists(dir / picture));
      const std::string svg = svg_text(read_file(dir / picture));
      EXPECT_NE(svg.find("inspect: " + session_name + ", 299.8 MHz"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace vorelix::test_support
