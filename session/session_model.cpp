#include "session/session_model.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>

#include "analyzer/dialogues/geometry_deck.h"
#include "analyzer/driver/problem_startup.h"
#include "analyzer/driver/report_channel.h"
#include "common/console.h"
#include "common/fatal_error.h"
#include "common/platform.h"
#include "common/question.h"
#include "common/text_out.h"

namespace vorelix::session {
using namespace common;
using namespace analyzer;

namespace {

// A stream buffer that takes every character and keeps none: the report
// channel of the start-up goes nowhere.
class DiscardBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The last two non-blank lines the dialogues showed, to say where the script
// went wrong (a fatal deck message can be followed by the wire it names).
std::string last_screen_lines(const std::string& screen) {
  std::istringstream lines(screen);
  std::string line, before, last;
  while (std::getline(lines, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    before = last;
    last = line;
  }
  if (last.empty()) return "";
  if (before.empty()) return " (last screen line: \"" + last + "\")";
  return " (last screen lines: \"" + before + "\", \"" + last + "\")";
}

// Removes an empty geometry deck that the start-up created.
void remove_created_deck(bool existed_before) {
  std::error_code ec;
  if (!existed_before && std::filesystem::exists(kGeometryDeckName, ec) &&
      std::filesystem::file_size(kGeometryDeckName, ec) == 0) {
    std::filesystem::remove(kGeometryDeckName, ec);
  }
}

}  // namespace

namespace {

// The start-up on the script `script`, its messages naming it `name`.
std::unique_ptr<Model> model_from_stream(std::istream& script, const std::string& name,
                                         const Constants& constants) {
  const std::string prefix = "session file " + name + ": ";

  std::ostringstream screen;
  const ConsoleMode mode{true, false, false};  // a script: answers echoed, no terminal
  Console console(script, screen, mode);
  DiscardBuffer discard;
  std::ostream discarded(&discard);
  TextOut report(discarded, "\r\n");
  const SystemClock clock;
  auto model = std::make_unique<Model>();

  std::error_code ec;
  const bool deck_existed = std::filesystem::exists(kGeometryDeckName, ec);
  try {
    ReportChannel channel;
    ask_report_channel(console, channel);
    AnalyzerIo io{console, report, channel.report_choice, clock};
    GeometryDeck deck;
    Session session;
    define_problem(io, *model, session, constants, deck);
  } catch (const EndOfInput&) {
    remove_created_deck(deck_existed);
    throw SessionError{prefix + "the script ends before the first menu command" +
                       last_screen_lines(screen.str())};
  } catch (const QuitProgram&) {
    remove_created_deck(deck_existed);
    throw SessionError{prefix + "the start-up stopped" + last_screen_lines(screen.str())};
  } catch (const FatalFileError& error) {
    remove_created_deck(deck_existed);
    throw SessionError{prefix + error.message};
  }
  remove_created_deck(deck_existed);
  if (model->pulse_count == 0) {
    throw SessionError{prefix + "defines no antenna (no wire with a pulse)"};
  }
  return model;
}

}  // namespace

std::unique_ptr<Model> model_from_session(const std::string& path, const Constants& constants) {
  // A directory opens as a file on some systems and then reads as empty.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    throw SessionError{"cannot read session file " + path + ": " + std::strerror(EISDIR)};
  }
  // Read line by line as the dialogues read the keyboard, each line bounded
  // (kMaxInputLine): an endless file such as /dev/zero ends the script
  // instead of filling the memory.
  errno = 0;
  std::ifstream script(path, std::ios::binary);
  if (!script) {
    throw SessionError{"cannot read session file " + path + ": " +
                       std::strerror(errno != 0 ? errno : EIO)};
  }
  return model_from_stream(script, path, constants);
}

std::unique_ptr<Model> model_from_session_text(const std::string& name, const std::string& text,
                                               const Constants& constants,
                                               std::size_t* lines_read) {
  std::istringstream script(text);
  auto model = model_from_stream(script, name, constants);
  if (lines_read != nullptr) {
    const std::streamoff at = script.tellg();
    const std::size_t end =
        at < 0 ? text.size() : std::min(text.size(), static_cast<std::size_t>(at));
    std::size_t lines = 0;
    for (std::size_t i = 0; i < end; ++i) {
      if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
        ++lines;
      }
    }
    *lines_read = lines;
  }
  return model;
}

}  // namespace vorelix::session
