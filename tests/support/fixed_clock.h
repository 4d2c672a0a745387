// A clock that always reads the same time and date, so that reports made in
// tests are reproducible.
#pragma once

#include <string>
#include <utility>

#include "common/platform.h"

namespace vorelix::test_support {

class FixedClock final : public common::Clock {
 public:
  explicit FixedClock(std::string time = "12:00:00", std::string date = "01-01-2000")
      : time_(std::move(time)), date_(std::move(date)) {}
  std::string time_of_day() const override { return time_; }
  std::string date() const override { return date_; }

 private:
  std::string time_;
  std::string date_;
};

}  // namespace vorelix::test_support
