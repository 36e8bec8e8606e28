#include "main/tools/default_launcher/default_launcher.h"

#include <unistd.h>

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cstdint>
#include <functional>

#include "framework/program_table.h"
#include "main/launcher_entry_list.h"
#include "main/launcher_functions.h"
#include "main/launcher_menu_record.h"
#include "main/launcher_picture.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

constexpr int kColumns = 4;
constexpr int kMargin = 14;
constexpr int kGap = 10;
constexpr int kButtonWidth = 116;
constexpr int kButtonHeight = 60;
constexpr int kBandHeight = 58;

// The buttons row by row: what the user reads, then the boards, then the day's planning.
struct Row {
  std::array<int16_t, kColumns> ids;
  QColor color;
};
const std::array<Row, 3> kRows = {{
    {{1, 2, 5, 7}, QColor(0x2F, 0x6F, 0xB5)},
    {{6, 3, 4, 8}, QColor(0x2E, 0x8B, 0x57)},
    {{0, 9, 11, 10}, QColor(0xC0, 0x6A, 0x1E)},
}};

constexpr int kWidth = 2 * kMargin + kColumns * kButtonWidth + (kColumns - 1) * kGap;
constexpr int kHeight =
    kBandHeight + static_cast<int>(kRows.size()) * (kButtonHeight + kGap) + kMargin - kGap;

LauncherEntry::Rect ButtonRect(size_t row, size_t column) {
  const int left = kMargin + static_cast<int>(column) * (kButtonWidth + kGap);
  const int top = kBandHeight + static_cast<int>(row) * (kButtonHeight + kGap);
  return {static_cast<int16_t>(left), static_cast<int16_t>(top),
          static_cast<int16_t>(left + kButtonWidth), static_cast<int16_t>(top + kButtonHeight)};
}

QFont LabelFont(int pixelSize) {
  QFont font(QStringLiteral("Noto Sans CJK JP"));
  font.setPixelSize(pixelSize);
  font.setBold(true);
  return font;
}

void DrawButton(QPainter& painter, const LauncherEntry& entry, const QColor& color) {
  const QRectF area(entry.rect.left + 0.5, entry.rect.top + 0.5,
                    entry.rect.right - entry.rect.left - 1, entry.rect.bottom - entry.rect.top - 1);
  QPainterPath shape;
  shape.addRoundedRect(area, 9, 9);
  QLinearGradient fill(area.topLeft(), area.bottomLeft());
  fill.setColorAt(0, color.lighter(135));
  fill.setColorAt(1, color);
  painter.fillPath(shape, fill);
  painter.setPen(QPen(color.darker(140), 1));
  painter.drawPath(shape);
  painter.setPen(Qt::white);
  painter.setFont(LabelFont(17));
  painter.drawText(area, Qt::AlignCenter, QString::fromStdString(entry.title));
}

void Put32(std::string& bytes, size_t offset, std::uint32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Writes the file through a temporary name and a rename that never replaces, so that a
// file that appeared meanwhile, or an interrupted run, leaves no half-written launcher.
bool WriteIfMissing(const std::string& path, const std::function<std::string()>& bytes) {
  if (FileExists(path)) return true;
  const std::string temporary = path + ".new" + std::to_string(getpid());
  SharedFile file;
  if (!file.Open(temporary, kModeCreate | kModeCreateNew | kModeWrite)) return false;
  const bool written = file.Write(bytes());
  file.Close();
  int error = kErrorNone;
  if (written && RenameSharedFile(temporary, path, &error)) return true;
  DeleteSharedFile(temporary);
  return written && error == kErrorAlreadyExists;
}

}  // namespace

std::vector<LauncherEntry> DefaultLauncher::Entries() {
  std::vector<LauncherEntry> entries;
  for (const LauncherFunction& function : kLauncherFunctions) {
    entries.push_back(LauncherEntry::Function(function.id));
  }
  for (size_t row = 0; row < kRows.size(); ++row) {
    for (size_t column = 0; column < kColumns; ++column) {
      entries[static_cast<size_t>(kRows[row].ids[column])].rect = ButtonRect(row, column);
    }
  }
  return entries;
}

QImage DefaultLauncher::Draw() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  QLinearGradient background(0, 0, 0, kHeight);
  background.setColorAt(0, QColor(0xF4, 0xF6, 0xFA));
  background.setColorAt(1, QColor(0xD9, 0xE1, 0xEC));
  painter.fillRect(image.rect(), background);
  painter.setPen(QColor(0x33, 0x3D, 0x4D));
  painter.setFont(LabelFont(26));
  painter.drawText(QRect(0, 0, kWidth, kBandHeight - kGap / 2), Qt::AlignCenter,
                   QString::fromStdString(std::string(kProductName)));

  const std::vector<LauncherEntry> entries = Entries();
  for (const Row& row : kRows) {
    for (int16_t id : row.ids) DrawButton(painter, entries[static_cast<size_t>(id)], row.color);
  }
  return image;
}

std::string DefaultLauncher::BitmapFileBytes(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const size_t stride = (static_cast<size_t>(image.width()) * 3 + 3) / 4 * 4;
  const size_t pixels = LauncherPicture::kFileHeaderSize + LauncherPicture::kInfoHeaderSize;
  std::string bytes(pixels + stride * static_cast<size_t>(image.height()), '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  Put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
  Put32(bytes, 10, static_cast<std::uint32_t>(pixels));
  const size_t info = LauncherPicture::kFileHeaderSize;
  Put32(bytes, info, LauncherPicture::kInfoHeaderSize);
  Put32(bytes, info + 4, static_cast<std::uint32_t>(image.width()));
  Put32(bytes, info + 8, static_cast<std::uint32_t>(image.height()));
  Put32(bytes, info + 12, 1 | (24 << 16));  // one plane, 24 bits per pixel
  Put32(bytes, info + 20, static_cast<std::uint32_t>(stride * static_cast<size_t>(image.height())));
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    char* target = bytes.data() + pixels + static_cast<size_t>(image.height() - 1 - y) * stride;
    for (int x = 0; x < image.width(); ++x) {
      target[3 * x] = static_cast<char>(qBlue(row[x]));
      target[3 * x + 1] = static_cast<char>(qGreen(row[x]));
      target[3 * x + 2] = static_cast<char>(qRed(row[x]));
    }
  }
  return bytes;
}

std::string DefaultLauncher::MenuFileBytes() {
  std::string bytes;
  for (const LauncherEntry& entry : Entries()) bytes += LauncherMenuRecord::Pack(entry);
  return bytes;
}

bool DefaultLauncher::WriteMissing(const std::string& folder) {
  // The menu matches only this picture: beside a picture of the user's own it would put
  // the buttons where that picture has none. It goes first, so that a run cut short
  // between the two is completed by the next one.
  const std::string picture = JoinPath(folder, LauncherPicture::kFileName);
  if (FileExists(picture)) return true;
  return WriteIfMissing(JoinPath(folder, LauncherEntryList::kMenuFile), MenuFileBytes) &&
         WriteIfMissing(picture, [] { return BitmapFileBytes(Draw()); });
}

}  // namespace qor
