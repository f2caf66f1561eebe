#pragma once
// The colours and sizes of the results' drawing. Each diagram's fill has a
// colour of its own that nothing else uses, so that it can be found in the picture.
inline constexpr const char* kReactionColour = "#a0008c";
inline constexpr const char* kPlainFrameColour = "#a8a8a8";
inline constexpr const char* kDeformedColour = "#c0003a";
inline constexpr const char* kMomentFill = "#f5c45a";
inline constexpr const char* kMomentLine = "#a86e00";
inline constexpr const char* kShearFill = "#9fd3a8";
inline constexpr const char* kShearLine = "#2e7d32";
inline constexpr const char* kNormalFill = "#a8c8f0";
inline constexpr const char* kNormalLine = "#1f5fa8";
inline constexpr const char* kSoilFill = "#d9b48f";
inline constexpr const char* kSoilLine = "#7a4a1b";

inline constexpr double kPlainFrameWidth = 1;
inline constexpr double kDeformedWidth = 2.2;
inline constexpr double kValueSize = 10.5;
// A diagram's largest value is drawn about this long (centimetres).
inline constexpr double kDiagramCentimetres = 1.2;
