#pragma once

#include <cstdint>
#include <string>

// One hot area of the launcher picture: a function entry (one of the twelve functions) or a
// program entry (a program or file of the user's choice).
namespace qor {

class LauncherEntry {
 public:
  enum Kind : int16_t { kFunction = 1, kProgram = 2 };

  // In pixels of the picture. Left and top belong to it, right and bottom do not, so an
  // all-zero rectangle holds no point.
  struct Rect {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;

    bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
    // True when the two share at least one point.
    bool Intersects(const Rect& other) const;
    bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Left not right of right, top not below bottom.
    Rect Normalized() const;
    bool operator==(const Rect&) const = default;
  };

  // A function entry with the title of its id ("" for an id outside the table).
  static LauncherEntry Function(int16_t id, Rect rect);
  static LauncherEntry Function(int16_t id);  // with an empty rectangle
  static LauncherEntry Program(Rect rect, std::string title, std::string path);

  Kind kind = kFunction;
  int16_t functionId = 0;  // 0 for a program entry
  Rect rect;
  std::string title;        // at most 20 CP932 bytes are stored
  std::string programPath;  // "" for a function entry
};

}  // namespace qor
