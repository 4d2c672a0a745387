// An output file written whole or not at all: the text goes to a temporary
// file beside the target, which is renamed to the target only on commit;
// without a commit the temporary file is removed.
#pragma once

#include <string>

namespace vorelix::sweep {

class OutputFile {
 public:
  // Creates the temporary file "TARGET.tmpXXXXXX".  Throws SweepError when
  // it cannot be created (a missing directory, no permission).
  explicit OutputFile(std::string target);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& temporary() const { return temporary_; }
  const std::string& target() const { return target_; }

  // Replaces the whole temporary file by `contents`.  Throws SweepError.
  void write(const std::string& contents);
  // Renames the temporary file to the target.  Throws SweepError.
  void commit();

 private:
  std::string target_;
  std::string temporary_;
  bool committed_ = false;
};

}  // namespace vorelix::sweep
