#pragma once

#include <string>

// A view's font as the machine settings keep it, one section per view.
namespace qor {

struct ViewFontSettings {
  int height = 0;  // 0: the view keeps its default font
  int weight = 0;
  int italic = 0;
  int underline = 0;
  int pitchAndFamily = 0;
  int charSet = 0;
  std::string faceName;  // at most 31 CP932 bytes
  bool operator==(const ViewFontSettings&) const = default;

  // Reads the section; with Height 0 nothing more is read and the description stays empty
  // (height 0). False when the view keeps its default font.
  bool Load(const std::string& section, const std::string& file);

  // Writes what differs from the font at load time: Height, then (unless the height is 0)
  // each other key that changed.
  void SaveChanges(const std::string& section, const std::string& file,
                   const ViewFontSettings& atLoad) const;
};

}  // namespace qor
