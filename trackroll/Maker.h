#pragma once

#include <string_view>

// How the list and the closing text name the program and its maker.
namespace trackroll {

inline constexpr std::string_view kTitleLine = "Trackroll Version 1.0";
inline constexpr std::string_view kMakerName = "Brambleworks Programming";
inline constexpr std::string_view kMakerAddress = "http://www.brambleworks.example/";
inline constexpr std::string_view kReleaseLine = "Trackroll 1.0, released 2026";

} // namespace trackroll
