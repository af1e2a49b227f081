/*
 * Merges identical lines through a map of counts, while a vector keeps the order in which they
 * first came.
 */
#include "platform/scene/fault_list.hpp"

namespace reef {

void FaultList::push_back(std::string line) {
  if (auto it = counts_.find(line); it != counts_.end()) {
    ++it->second;
    return;
  }
  if (order_.size() >= max_lines_) {
    // A line past the budget is not remembered, so its repeats count too: with a budget of 1, the
    // lines a, b, b leave 2 here.
    ++dropped_;
    return;
  }
  counts_.emplace(line, 1);
  order_.push_back(std::move(line));
}

std::vector<std::string> FaultList::lines() const {
  std::vector<std::string> out;
  out.reserve(order_.size() + 1);
  for (const std::string& line : order_) {
    size_t n = counts_.find(line)->second;
    out.push_back(n == 1 ? line : line + " (" + std::to_string(n) + " times)");
  }
  if (dropped_ > 0) out.push_back("... and " + std::to_string(dropped_) + " more fault(s) not shown");
  return out;
}

}  // namespace reef
