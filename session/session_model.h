// The antenna of a program run on a session (sweep, inspect), defined by an ordinary analyzer
// session script: the analyzer's own start-up dialogues (report channel, frequency, environment,
// geometry deck header, geometry, sources, loads) run in-process on the
// script, up to the first menu command; the rest of the script is not read.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "analyzer/model/constants.h"
#include "analyzer/model/model.h"

namespace vorelix::session {

// The session cannot give an antenna: the message names the file and the
// reason (a file error for the program, exit status 1).
struct SessionError {
  std::string message;
};

// Runs the start-up on the script at `path`, read line by line with the
// dialogues' bound on a line (a longer line ends the script).  The dialogues' screen output
// and the report channel are discarded: no report file or printer spool is
// created.  The geometry deck VORELIX.INP of the current directory is read
// as the analyzer reads it; when it is absent the analyzer would create it
// empty, and it is removed again.  Throws SessionError
// when the script cannot be read, ends before the first menu command, stops
// the start-up (a fatal condition of the geometry deck), or defines no
// pulse (the wire count answered 0); the message ends with the last screen
// line shown.  A geometry with pulses always has a source: the sources
// dialogue takes at least one.
std::unique_ptr<analyzer::Model> model_from_session(const std::string& path,
                                                    const analyzer::Constants& constants);

// The same start-up on a script held in memory (`text`), its messages naming
// it `name` as they would name a file.  `lines_read`, when given, receives
// the number of lines the start-up read: the first menu command is the line
// after them.
std::unique_ptr<analyzer::Model> model_from_session_text(const std::string& name,
                                                         const std::string& text,
                                                         const analyzer::Constants& constants,
                                                         std::size_t* lines_read = nullptr);

}  // namespace vorelix::session
