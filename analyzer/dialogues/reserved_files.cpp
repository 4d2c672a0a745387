/*
 * Checks a file name against the files the analyzer's output must not replace, and opens an output
 * file only when the name passes. The check runs before the open and, when the name did not exist
 * before, once more after it, because only a newly created file can reveal a new spelling of an
 * existing reserved file. Both overloads share one template.
 */
#include "analyzer/dialogues/reserved_files.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "common/reserved_files.h"

namespace vorelix::analyzer {
using namespace common;

std::string reserved_file_message(const std::string& name, const std::string& report_file) {
  const ReservedFile reserved[] = {
      {report_file, "THE OPEN REPORT FILE"}, printer_spool_reserved(), geometry_deck_reserved()};
  return common::reserved_file_message(name, reserved);
}

namespace {

template <class File>
std::string open_file_unless_reserved(File& file, const std::string& name, std::ios::openmode mode,
                                      const std::string& report_file) {
  std::string message = reserved_file_message(name, report_file);
  if (!message.empty()) return message;
  std::error_code ec;
  // symlink_status lets a dangling link still count as existing; an error reading the status
  // leaves existed false.
  const bool existed = std::filesystem::exists(std::filesystem::symlink_status(name, ec));
  errno = 0;
  file.open(name, mode);
  // A file that existed before the open is never removed here, so it gets no second check.
  if (!file.is_open() || existed) return {};
  message = reserved_file_message(name, report_file);
  if (!message.empty()) {
    file.close();
    std::filesystem::remove(name, ec);
  }
  return message;
}

}  // namespace

std::string open_unless_reserved(std::ofstream& file, const std::string& name,
                                 std::ios::openmode mode, const std::string& report_file) {
  return open_file_unless_reserved(file, name, mode, report_file);
}

std::string open_unless_reserved(SignalSafeFile& file, const std::string& name,
                                 std::ios::openmode mode, const std::string& report_file) {
  return open_file_unless_reserved(file, name, mode, report_file);
}

}  // namespace vorelix::analyzer
