#pragma once
// Replaying the keys of a run on plain scripted terminals, and shortening a
// failing run to the fewest keys that still show its fault.
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "console/frame.h"
#include "console/scripted_terminal.h"
#include "flow_key_generator.h"
#include "flow_keys.h"
#include "flow_run.h"
#include "support/screen_text.h"

// The rows of the screen that show anything, numbered.
inline std::string ShownRows(const Frame& frame) {
  std::string rows;
  for (int row = 1; row <= 25; ++row) {
    const std::string text = RowText(frame, row);
    if (text.find_first_not_of(' ') == std::string::npos) continue;
    rows += (row < 10 ? "   " : "  ") + std::to_string(row) + " |" + text.substr(0, text.find_last_not_of(' ') + 1) + "\n";
  }
  return rows;
}

// The keys of one run, replayed on plain scripted terminals in a fresh
// directory; the first fault, if any.
inline std::optional<FlowFailure> Replay(const std::vector<KeyList>& starts, FlowFigures& figures,
                                         std::string* lastScreen = nullptr) {
  FlowRun run;
  for (const KeyList& keys : starts) {
    SignallingTerminal terminal;
    terminal.Keys(keys);
    std::optional<FlowFailure> failure = run.Start(terminal, figures, IsUnchangedEdit(keys));
    if (lastScreen != nullptr) {
      const auto& screens = terminal.framesAtKey();
      *lastScreen = ShownRows(screens.empty() ? terminal.lastFrame() : screens.back());
    }
    if (failure) return failure;
  }
  return std::nullopt;
}

inline bool StillFails(const std::vector<KeyList>& starts, const std::string& kind) {
  FlowFigures ignored;
  const std::optional<FlowFailure> failure = Replay(starts, ignored);
  return failure && failure->kind == kind;
}

// The failing run with as few keys as the time allows: earlier starts left
// out where they are not needed, then pieces of the keys, halving their size.
inline std::vector<KeyList> Shortened(std::vector<KeyList> starts, const std::string& kind,
                                      double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  for (std::size_t i = 0; i + 1 < starts.size() && std::chrono::steady_clock::now() < deadline;) {
    std::vector<KeyList> fewer = starts;
    fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
    if (StillFails(fewer, kind)) {
      starts = fewer;
    } else {
      ++i;
    }
  }
  for (std::size_t s = starts.size(); s-- > 0;) {
    for (std::size_t piece = std::max<std::size_t>(starts[s].size() / 2, 1); piece >= 1 && std::chrono::steady_clock::now() < deadline; piece /= 2) {
      for (std::size_t at = 0; at < starts[s].size() && std::chrono::steady_clock::now() < deadline;) {
        std::vector<KeyList> fewer = starts;
        KeyList& keys = fewer[s];
        keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(at),
                   keys.begin() + static_cast<std::ptrdiff_t>(std::min(at + piece, keys.size())));
        if (StillFails(fewer, kind)) {
          starts = fewer;
        } else {
          at += piece;
        }
      }
      if (piece == 1) break;
    }
  }
  return starts;
}

inline std::string StartsNotation(const std::vector<KeyList>& starts) {
  std::string text;
  for (std::size_t i = 0; i < starts.size(); ++i) text += (i == 0 ? "" : "{Next}") + KeyNotation(starts[i]);
  return text;
}

inline std::vector<KeyList> StartsOfNotation(const std::string& text) {
  std::vector<KeyList> starts;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t next = text.find("{Next}", begin);
    starts.push_back(KeysOfNotation(text.substr(begin, next == std::string::npos ? std::string::npos : next - begin)));
    if (next == std::string::npos) return starts;
    begin = next + 6;
  }
}
