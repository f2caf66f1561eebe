#pragma once
// The colours and sizes of the drawing (pixels). The node dots have a colour
// of their own that nothing else uses, so that they can be found in the picture.
inline constexpr const char* kMemberColour = "#000000";
inline constexpr const char* kMemberNumberColour = "#1b6e1b";
inline constexpr const char* kNodeDotColour = "#0050d0";
inline constexpr const char* kNodeNumberColour = "#002a6e";
inline constexpr const char* kSupportColour = "#333333";
inline constexpr const char* kFoundationColour = "#8a5a2b";
inline constexpr const char* kFoundationFill = "#ecd9b8";
inline constexpr const char* kCrossbeamColour = "#7a3fb0";
inline constexpr const char* kLoadColour = "#d2401e";
inline constexpr const char* kErrorColour = "#c00000";
inline constexpr const char* kWarningColour = "#a06000";
inline constexpr const char* kTextColour = "#000000";

inline constexpr double kMemberWidth = 2.5;
inline constexpr double kNodeDotRadius = 4.5;
inline constexpr double kSupportStrokeWidth = 1.5;
inline constexpr double kLabelSize = 12;
