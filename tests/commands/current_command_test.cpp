// Menu C run in-process on a bent wire pair solved by the real solver: the
// CURRENT DATA block, the save dialogue and the currents result file.
#include "analyzer/commands/current_command.h"
#include "analyzer/commands/result_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/command_fixture.h"
#include "support/fixed_clock.h"
#include "support/model_builder.h"
#include "support/test_support.h"

namespace vorelix::analyzer {
using namespace common;
using namespace test_support;
namespace {

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::vector<std::string> split_commas(const std::string& line) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
    items.push_back(line.substr(start, comma - start));
  }
  items.push_back(line.substr(start));
  return items;
}

class CurrentCommandTest : public test_support::CommandTest {
 protected:
  void SetUp() override {
    // A vertical wire with a horizontal wire leaving its top: wire 2's
    // first pulse straddles the bend.
    *model_ = test_support::build_model(
        constants_, 299.7925f, 1,
        {{3, {0, 0, 0}, {0, 0, 0.25f}, 0.001f}, {3, {0, 0, 0.25f}, {0.25f, 0, 0.25f}, 0.001f}});
    model_->source_count = 1;
    model_->sources[1] = {1, 1, 0};
    solve_first = true;
  }

  void run(const std::string& input, char report_choice = 'D') {
    run_command(current_command, input, report_choice);
  }
};

TEST_F(CurrentCommandTest, ReportBlocksAndFileRowsCarryTheSameNumbers) {
  run("y\nY\n" + path("CUR") + "\n");
  const auto lines = split_lines(report_.str());
  const std::string stars(20, '*');
  std::size_t at = 0;
  while (at < lines.size() && lines[at] != stars + "    CURRENT DATA    " + stars) ++at;
  ASSERT_LT(at, lines.size());
  EXPECT_EQ(lines[at - 1], " ");
  EXPECT_EQ(lines[at + 1], " ");
  EXPECT_EQ(lines[at + 2], "WIRE NO.  1 :");
  EXPECT_EQ(lines[at + 3], "PULSE         REAL          IMAGINARY     MAGNITUDE     PHASE");
  EXPECT_EQ(lines[at + 4], " NO.          (AMPS)        (AMPS)        (AMPS)        (DEGREES)");
  // Wire 1: free end, pulses 1 and 2, junction row; wire 2: junction row,
  // pulses 4 and 5, free end.
  const std::vector<std::string> labels = {"E", " 1 ", " 2 ", "J", "J", " 4 ", " 5 ", "E"};
  std::vector<std::string> rows;
  for (std::size_t i = at + 5; i < lines.size(); ++i) {
    if (lines[i] == " " || lines[i].rfind("WIRE NO.", 0) == 0 || lines[i].rfind("PULSE", 0) == 0 ||
        lines[i].rfind(" NO.", 0) == 0 || lines[i].rfind("FILENAME", 0) == 0) {
      continue;
    }
    rows.push_back(lines[i]);
  }
  ASSERT_EQ(rows.size(), labels.size());
  EXPECT_EQ(rows[0], "E" + std::string(13, ' ') + " 0" + std::string(12, ' ') + " 0" +
                         std::string(12, ' ') + " 0" + std::string(12, ' ') + " 0 ");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "WIRE NO.  2 :"), 1);
  EXPECT_EQ(lines.back(), " ");  // after the file name echo
  EXPECT_EQ(lines[lines.size() - 2], "FILENAME (NAME.OUT): " + path("CUR.OUT"));

  const auto file = split_lines(read_file(dir_ / "CUR.OUT"));
  ASSERT_EQ(file.size(), 1 + 4 + 1 + 4 + 1u);
  std::ostringstream header;
  TextOut h(header, "");
  h.integer(2).text(",").number(solution_->total_power).text(",C");
  EXPECT_EQ(file[0], header.str());
  EXPECT_EQ(file[5], " 1 , 1 , 1 , 1");
  EXPECT_EQ(file[10], " 1 , 1 , 1 , 1");
  EXPECT_EQ(file[1], " 0 , 0 , 0 , 0 ");
  const std::size_t file_rows[] = {1, 2, 3, 4, 6, 7, 8, 9};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(rows[r].substr(0, labels[r].size()), labels[r]) << rows[r];
    const auto items = split_commas(file[file_rows[r]]);
    ASSERT_EQ(items.size(), 4u);
    for (int c = 0; c < 4; ++c) {
      const std::string piece = rows[r].substr(14 + 14 * c, 14);
      EXPECT_EQ(rtrim(piece) + " ", items[c]) << rows[r];
    }
  }
  // The junction rows of both wires hold pulse 3's current.
  EXPECT_EQ(rows[3].substr(14), rows[4].substr(14));
  EXPECT_NE(screen_.str().find("\nSAVE CURRENTS TO A FILE (Y/N) ? "), std::string::npos);
}

TEST_F(CurrentCommandTest, AnswerNSavesNothingAndTheNameRuleKeepsAnExtension) {
  run("N\n");
  EXPECT_EQ(report_.str().find("FILENAME"), std::string::npos);
  run("Y\n" + path("RUN.DAT") + "\n");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "RUN.DAT"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "RUN.DAT.OUT"));
}

TEST_F(CurrentCommandTest, FileThatCannotBeCreatedIsFatalAndNamesTheFile) {
  const std::string name = path("missing/CUR.OUT");
  const std::string message = file_error(current_command, "Y\n" + name + "\n");
  EXPECT_NE(message.find(name), std::string::npos) << message;
}

TEST(ResultFileName, ShortNamesAlwaysGetTheExtension) {
  // Currents and pattern files: ".OUT" unless the fourth character from the
  // end is ".", and always for a name of fewer than four characters.
  const std::pair<const char*, const char*> cases[] = {{"OUT1", "OUT1.OUT"}, {"RUN.DAT", "RUN.DAT"},
                                                       {"A.B", "A.B.OUT"},   {".AB", ".AB.OUT"},
                                                       {"A", "A.OUT"},       {".ABC", ".ABC"}};
  for (const auto& [typed, used] : cases) EXPECT_EQ(result_file_name(typed), used) << typed;
}

}  // namespace
}  // namespace vorelix::analyzer
