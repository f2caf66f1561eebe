#pragma once
// Which colours the terminal can show.

enum class Palette {
  kNone,     // no colours: bold for bright, reverse for a coloured background
  kEight,    // eight colours: bright foregrounds are bold
  kSixteen,  // colours 8 to 15 are the bright foregrounds
};
