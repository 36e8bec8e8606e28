#pragma once

#include <QImage>
#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/message_box.h"
#include "platform/shared_file.h"

// The launcher picture qor.bmp: a device-independent bitmap file. Everything after its
// 14-byte file header is kept as one block (bitmap header, colour table, pixel rows, the rows
// taken to follow the colour table directly), beside the palette built from the colour table
// and the pixels as the launcher draws them.
namespace qor {

struct LauncherPictureRead;

class LauncherPicture {
 public:
  static constexpr const char* kFileName = "qor.bmp";
  static constexpr std::uint16_t kFileType = 19778;  // "BM"
  static constexpr size_t kFileHeaderSize = 14;
  static constexpr size_t kInfoHeaderSize = 40;
  static constexpr size_t kCoreHeaderSize = 12;
  static constexpr const char* kTooLargeText = "DIB is too large";
  static constexpr const char* kCannotLoadText = "Cannot load DIB";

  // A box the reader asks its caller to show, in order, captioned with the program's title.
  struct Notice {
    std::string text;
    MessageIcon icon = MessageIcon::kInformation;
    bool operator==(const Notice&) const = default;
  };

  // Opens folder/qor.bmp for reading with writers denied (OpenWithRetry) and reads it. A
  // file that cannot be opened gives "<path> cannot be opened." (warning).
  static LauncherPictureRead ReadFromFolder(const std::string& folder);

  // Not "BM", short, or pixels this reader cannot take: "Cannot load DIB". A negative width
  // or height: "DIB is too large", then "Cannot load DIB". A read error: "<path> cannot be
  // read." (warning) alone.
  static LauncherPictureRead ReadBitmapFile(SharedFile& file);

  // The header numbers. A header size of 12 is the core header; any other of at least 40 is
  // read as the information header, which the later forms extend.
  bool IsCoreHeader() const;
  std::int64_t BitmapWidth() const;
  std::int64_t BitmapHeight() const;
  int BitCount() const;
  // Colours used when the information header names them, else by bits per pixel
  // (1: 2, 4: 16, 8: 256, any other: 0).
  std::int64_t ColorCount() const;
  // ColorCount entries of 4 bytes (information header) or 3 (core header).
  std::int64_t ColorTableSize() const;
  // Offset of the pixel rows in the block: header size + ColorTableSize.
  std::int64_t BitmapPixels() const;

  // Red, green and blue of each colour-table entry; empty without a colour table.
  std::vector<QRgb> CreateBitmapPalette() const;
  const std::vector<QRgb>& Palette() const { return palette_; }

  // The pixels top row first, as PaintBitmap puts them on the screen.
  const QImage& Image() const { return image_; }
  const std::string& Block() const { return block_; }

 private:
  explicit LauncherPicture(std::string block) : block_(std::move(block)) {}
  // The little-endian number of width bytes at offset of the block; 0 past its end.
  std::uint32_t Field(size_t offset, size_t width) const;
  // True when header, colour table and every pixel row lie inside the block in a form that
  // Decode takes.
  bool HasDrawablePixels() const;
  QImage Decode() const;

  std::string block_;
  std::vector<QRgb> palette_;
  QImage image_;
};

struct LauncherPictureRead {
  std::optional<LauncherPicture> picture;  // none: the launcher shows no picture
  std::vector<LauncherPicture::Notice> notices;
};

}  // namespace qor
