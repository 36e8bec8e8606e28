/*
 * Keeps a view's font as ViewFontSettings and converts it to and from QFont. Load also takes a
 * copy of what it read, Choose alters only the current values, and Save hands both to SaveChanges
 * for comparison. Load therefore belongs before Save.
 */
#include "framework/widgets/view_font.h"

#include <QApplication>
#include <QFontDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/cp932_codec.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {

namespace {

constexpr int kFixedPitch = 1;
constexpr int kShiftJisCharSet = 128;
constexpr int kFaceNameBytes = 31;

double ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchY() : 96.0;
}

}  // namespace

CViewFont::CViewFont(std::string section, std::string file)
    : section_(std::move(section)), file_(std::move(file)) {}

bool CViewFont::Load() {
  const bool loaded = current_.Load(section_, file_);
  // Copied even when no font was found, so a first choice is compared with that state.
  atLoad_ = current_;
  return loaded;
}

bool CViewFont::Choose(QWidget* parent, const QFont& initial) {
  QFontDialog dialog(initial, parent);
  dialog.setWindowTitle(QStringLiteral("フォント"));
  if (qor::ExecModalDialog(dialog) != QDialog::Accepted) return false;
  current_ = FromQFont(dialog.selectedFont(), current_);
  return true;
}

void CViewFont::Save() const { current_.SaveChanges(section_, file_, atLoad_); }

void CViewFont::Apply(const QFont& font, std::initializer_list<QWidget*> controls) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (QWidget* control : controls) {
    if (control) control->setFont(font);
  }
  QApplication::restoreOverrideCursor();
}

QFont CViewFont::ToQFont(const qor::ViewFontSettings& s) {
  QFont font(QString::fromStdString(s.faceName));
  // A negative height is the character height, a positive one the cell height; both in pixels.
  font.setPixelSize(std::max(1, std::abs(s.height)));
  // Weight 0 leaves Qt's default; other positive values are held to the range Qt accepts.
  if (s.weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(s.weight, 1, 1000)));
  font.setItalic(s.italic != 0);
  font.setUnderline(s.underline != 0);
  font.setFixedPitch((s.pitchAndFamily & 0x3) == kFixedPitch);
  return font;
}

qor::ViewFontSettings CViewFont::FromQFont(const QFont& font, const qor::ViewFontSettings& base) {
  qor::ViewFontSettings s = base;
  // pixelSize is -1 for a font set in points. 12 points at 96 dpi give 12 * 96 / 72 = 16 pixels,
  // stored as height -16.
  const int pixels = font.pixelSize() > 0
                         ? font.pixelSize()
                         : static_cast<int>(std::lround(font.pointSizeF() * ScreenDpi() / 72.0));
  s.height = -std::max(1, pixels);
  s.weight = font.weight();
  s.italic = font.italic() ? 1 : 0;
  s.underline = font.underline() ? 1 : 0;
  // Only the low two bits hold the pitch; the family bits stay. A base of 0x31 becomes 0x30 for a
  // proportional font.
  s.pitchAndFamily = (base.pitchAndFamily & ~0x3) | (font.fixedPitch() ? kFixedPitch : 0);
  // Height 0 means the base held no font, so its character set is not carried over.
  if (base.height == 0) s.charSet = kShiftJisCharSet;
  s.faceName = Cp932Codec::CutUtf8(font.family().toStdString(), kFaceNameBytes);
  return s;
}

}  // namespace qor
