#pragma once

#include <QFont>
#include <string>

#include "framework/view_font_settings.h"

class QWidget;

namespace qor {

// A view's font: loaded from its section of the machine settings at the first update,
// changed with the font command, saved (what changed) when the view is destroyed.
class CViewFont {
 public:
  // file: the machine settings file (the bare IniName; "" reads nothing and writes nothing).
  CViewFont(std::string section, std::string file);

  // LoadViewFont: true when the settings give a font (Height not 0).
  bool Load();
  bool HasFont() const { return current_.height != 0; }
  QFont Font() const { return ToQFont(current_); }

  // OnViewFont: the font dialog from `initial` (the current font of the view's text control);
  // true when a font was chosen (the caller then gives Font() to its controls, see Apply).
  bool Choose(QWidget* parent, const QFont& initial);

  // SaveViewFont.
  void Save() const;

  // Gives the font to the view's controls under the wait cursor.
  static void Apply(const QFont& font, std::initializer_list<QWidget*> controls);

  static QFont ToQFont(const qor::ViewFontSettings& settings);
  // The description of a chosen font; fields Qt has no notion of keep base's values.
  static qor::ViewFontSettings FromQFont(const QFont& font, const qor::ViewFontSettings& base);

  const qor::ViewFontSettings& Current() const { return current_; }
  void SetCurrent(const qor::ViewFontSettings& settings) { current_ = settings; }

 private:
  std::string section_;
  std::string file_;
  qor::ViewFontSettings atLoad_;
  qor::ViewFontSettings current_;
};

}  // namespace qor
