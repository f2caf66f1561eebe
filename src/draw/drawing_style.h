#pragma once
// The colours, sizes and font of the drawing (pixels). The node dots have a
// colour of their own that nothing else uses, so that they can be found in the
// picture.
inline constexpr const char* kMemberColour = "#000000";
inline constexpr const char* kMemberNumberColour = "#1b6e1b";
inline constexpr const char* kNodeDotColour = "#0050d0";
inline constexpr const char* kNodeNumberColour = "#002a6e";
inline constexpr const char* kSupportColour = "#333333";
inline constexpr const char* kFoundationColour = "#8a5a2b";
inline constexpr const char* kFoundationFill = "#ecd9b8";
inline constexpr const char* kCrossbeamColour = "#7a3fb0";
inline constexpr const char* kLoadColour = "#d2401e";
inline constexpr const char* kDimensionColour = "#505050";
inline constexpr const char* kErrorColour = "#c00000";
inline constexpr const char* kWarningColour = "#a06000";
inline constexpr const char* kTextColour = "#000000";
inline constexpr const char* kSubtitleColour = "#555555";
inline constexpr const char* kWhite = "#ffffff";
inline constexpr const char* kNoFill = "none";

inline constexpr double kMemberWidth = 2.5;
inline constexpr double kNodeDotRadius = 4.5;
inline constexpr double kSupportStrokeWidth = 1.5;

// Every text is set in one monospace font, whose glyphs all advance by the
// same share of the size: the placer knows each label's box exactly.
inline constexpr const char* kFontFamily = "DejaVu Sans Mono, monospace";
inline constexpr double kGlyphAdvance = 0.6021;  // 1233 / 2048 em
inline constexpr double kGlyphAscent = 0.77;     // digits, capitals and l, d, b
inline constexpr double kGlyphDescent = 0.24;    // p, q, y, g

// Text sizes; no text of the drawing is smaller than kSmallestText.
inline constexpr double kSmallestText = 10;
inline constexpr double kLabelSize = 12;         // node numbers, load values
inline constexpr double kMemberNumberSize = 11;
inline constexpr double kDimensionTextSize = 11;
inline constexpr double kLegendTextSize = 11;
inline constexpr double kNoteTextSize = 12;
inline constexpr double kHeadingTextSize = 13;   // of the legend and the notes
inline constexpr double kTitleSize = 17;
inline constexpr double kSubtitleSize = 12;
