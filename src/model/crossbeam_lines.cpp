/*
 * Packs the lines of each crossbeam into a first line and a run of one-byte steps in a shared
 * array, and unpacks them by number. Append notes where the run begins before AppendSteps fills
 * it; when the steps cannot be told, the run stays empty and the crossbeam goes whole to the side
 * table.
 */
#include "model/crossbeam_lines.h"

#include <algorithm>
#include <limits>

void CrossbeamLinesTable::reserve(std::size_t count) {
  firstLines_.reserve(count);
  stepsBegin_.reserve(count);
}

void CrossbeamLinesTable::Append(const CrossbeamLines& crossbeam) {
  const std::size_t index = size();
  // Without nodes the terminator gives the first line, and its own step is then 0 for a line such
  // as 12.
  firstLines_.push_back(crossbeam.nodes.empty() ? crossbeam.terminator : crossbeam.nodes.front());
  stepsBegin_.push_back(static_cast<std::uint32_t>(steps_.size()));
  if (!AppendSteps(crossbeam)) [[unlikely]] farCrossbeams_.emplace_back(index, crossbeam);
}

// False, with nothing appended, when a byte cannot tell a step (or steps_
// would outgrow its 32-bit starts): the crossbeam goes to the side table.
bool CrossbeamLinesTable::AppendSteps(const CrossbeamLines& crossbeam) {
  const int first = firstLines_.back();
  const std::size_t begin = steps_.size();
  if (begin + crossbeam.nodes.size() + 1 > std::numeric_limits<std::uint32_t>::max()) return false;
  for (const int line : crossbeam.nodes) steps_.push_back(line_steps::StepOf(first, line));
  steps_.push_back(line_steps::StepOf(first, crossbeam.terminator));
  const bool far = std::find(steps_.begin() + static_cast<std::ptrdiff_t>(begin), steps_.end(), line_steps::kFar) !=
                   steps_.end();
  if (far) steps_.resize(begin);
  return !far;
}

CrossbeamLines CrossbeamLinesTable::at(int number) const {
  if (number < 1 || static_cast<std::size_t>(number) > size()) return {};
  const auto index = static_cast<std::size_t>(number - 1);
  const std::size_t begin = stepsBegin_[index];
  const std::size_t end = index + 1 < size() ? stepsBegin_[index + 1] : steps_.size();
  // A packed crossbeam has at least its terminator's step, so an empty run means the side table.
  if (begin == end) [[unlikely]] return FarCrossbeam(index);
  CrossbeamLines crossbeam;
  crossbeam.nodes.reserve(end - begin - 1);
  const int first = firstLines_[index];
  for (std::size_t k = begin; k + 1 < end; ++k) crossbeam.nodes.push_back(line_steps::LineAt(first, steps_[k]));
  crossbeam.terminator = line_steps::LineAt(first, steps_[end - 1]);
  return crossbeam;
}

CrossbeamLines CrossbeamLinesTable::FarCrossbeam(std::size_t index) const {
  // Append adds the indices in rising order, which the binary search relies on.
  const auto found = std::lower_bound(farCrossbeams_.begin(), farCrossbeams_.end(), index,
                                      [](const auto& far, std::size_t wanted) { return far.first < wanted; });
  return found->second;
}
