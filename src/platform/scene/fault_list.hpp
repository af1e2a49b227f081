#pragma once
// The fault lines of one build: identical lines are counted rather than repeated, and past a
// budget of different lines the rest are only counted.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace reef {

class FaultList {
 public:
  explicit FaultList(size_t max_lines) : max_lines_(max_lines) {}

  void push_back(std::string line);
  bool empty() const { return order_.empty() && dropped_ == 0; }
  // Each different line once, in first-seen order, "(N times)" after a repeated one, and a last
  // line counting those past the budget.
  std::vector<std::string> lines() const;

 private:
  size_t max_lines_;
  std::vector<std::string> order_;
  std::map<std::string, size_t, std::less<>> counts_;
  size_t dropped_ = 0;
};

}  // namespace reef
