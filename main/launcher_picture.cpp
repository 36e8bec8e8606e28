/*
 * Turns a bitmap file into a palette and a QImage, refusing what it cannot draw. ReadFromFolder
 * opens the file and hands it to ReadBitmapFile, which checks the file header, takes the rest as
 * block_ and builds the picture from that. The header numbers are not stored: the accessors fetch
 * them from block_ through Field on each call. HasDrawablePixels must pass before Decode runs,
 * since Decode indexes the pixel rows without bounds checks of its own. Failures return no picture
 * but the notices to show; no box is opened here.
 */
#include "main/launcher_picture.h"

#include "framework/retry_file.h"
#include "platform/paths.h"

namespace qor {
namespace {

constexpr size_t kHeaderSizeOffset = 0;
constexpr size_t kInfoWidthOffset = 4;
constexpr size_t kInfoHeightOffset = 8;
constexpr size_t kInfoBitCountOffset = 14;
constexpr size_t kInfoCompressionOffset = 16;
constexpr size_t kInfoColorsUsedOffset = 32;
constexpr size_t kCoreWidthOffset = 4;
constexpr size_t kCoreHeightOffset = 6;
constexpr size_t kCoreBitCountOffset = 10;
constexpr std::uint32_t kUncompressed = 0;

LauncherPicture::Notice ReadErrorNotice(const std::string& path) {
  return {path + " cannot be read.", MessageIcon::kWarning};
}

// A more exact reason passed in stays ahead of the general text, and the caller shows them in that
// order.
LauncherPictureRead NoPicture(std::vector<LauncherPicture::Notice> notices = {}) {
  notices.push_back({LauncherPicture::kCannotLoadText});
  return {std::nullopt, std::move(notices)};
}

// Bytes of one pixel row: whole 32-bit words.
std::int64_t RowStride(std::int64_t width, int bitCount) {
  // Adding 31 rounds the bits up to a whole word: 5 pixels of 24 bits are 120 bits, (120 + 31) /
  // 32 = 4 words, so 16 bytes.
  return (width * bitCount + 31) / 32 * 4;
}

}  // namespace

LauncherPictureRead LauncherPicture::ReadFromFolder(const std::string& folder) {
  const std::string path = JoinPath(folder, kFileName);
  CRetryFile file;
  if (!file.Open(path, kModeRead | kShareDenyWrite)) {
    return {std::nullopt, {{path + " cannot be opened.", MessageIcon::kWarning}}};
  }
  return ReadBitmapFile(file);
}

LauncherPictureRead LauncherPicture::ReadBitmapFile(SharedFile& file) {
  const std::int64_t length = file.Length();
  char header[kFileHeaderSize];
  const std::int64_t got = length < 0 ? -1 : file.Read(header, sizeof header);
  if (got < 0) return {std::nullopt, {ReadErrorNotice(file.Path())}};
  if (got < static_cast<std::int64_t>(kFileHeaderSize) ||
      static_cast<std::uint8_t>(header[0]) != (kFileType & 0xFF) ||
      static_cast<std::uint8_t>(header[1]) != (kFileType >> 8)) {
    return NoPicture();
  }
  std::string block;
  if (!file.ReadAll(&block)) return {std::nullopt, {ReadErrorNotice(file.Path())}};
  // The block must match the length taken before the first read; a file that delivers more or less
  // is refused.
  if (static_cast<std::int64_t>(block.size() + kFileHeaderSize) != length) return NoPicture();

  LauncherPicture picture(std::move(block));
  // A negative height marks rows stored top first. Refusing it here lets Decode assume rows stored
  // bottom first and sizes of at least 0.
  if (picture.BitmapWidth() < 0 || picture.BitmapHeight() < 0) {
    return NoPicture({{kTooLargeText}});
  }
  // The pixels are decoded here, once: a picture whose rows the file does not hold, or in a
  // form that is not drawn, is no picture rather than a read past the block.
  if (!picture.HasDrawablePixels()) return NoPicture();
  // Decode copies its colours from palette_, so the palette has to be filled first.
  picture.palette_ = picture.CreateBitmapPalette();
  picture.image_ = picture.Decode();
  if (picture.image_.isNull() && picture.BitmapWidth() > 0 && picture.BitmapHeight() > 0) {
    return NoPicture();  // more pixels than memory
  }
  return {std::move(picture), {}};
}

std::uint32_t LauncherPicture::Field(size_t offset, size_t width) const {
  // A field the block is too short for reads as 0 instead of running past the end.
  if (offset + width > block_.size()) return 0;
  std::uint32_t value = 0;
  for (size_t i = 0; i < width; ++i) {
    // The lowest byte comes first: bytes 2C 01 give 0x2C + 0x01 * 256 = 300.
    value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(block_[offset + i])) << (8 * i);
  }
  return value;
}

bool LauncherPicture::IsCoreHeader() const {
  return Field(kHeaderSizeOffset, 4) == kCoreHeaderSize;
}

std::int64_t LauncherPicture::BitmapWidth() const {
  if (IsCoreHeader()) return Field(kCoreWidthOffset, 2);
  // The cast restores the sign: a stored FFFFFFFF is -1, not 4294967295. The core header's 16-bit
  // sizes are unsigned and cannot be negative.
  return static_cast<std::int32_t>(Field(kInfoWidthOffset, 4));
}

std::int64_t LauncherPicture::BitmapHeight() const {
  if (IsCoreHeader()) return Field(kCoreHeightOffset, 2);
  return static_cast<std::int32_t>(Field(kInfoHeightOffset, 4));
}

int LauncherPicture::BitCount() const {
  return static_cast<int>(Field(IsCoreHeader() ? kCoreBitCountOffset : kInfoBitCountOffset, 2));
}

std::int64_t LauncherPicture::ColorCount() const {
  // Only the information header has this field. In a core bitmap offset 32 already lies behind the
  // 12-byte header.
  if (!IsCoreHeader() && Field(kInfoColorsUsedOffset, 4) != 0) {
    return Field(kInfoColorsUsedOffset, 4);
  }
  switch (BitCount()) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

std::int64_t LauncherPicture::ColorTableSize() const {
  return ColorCount() * (IsCoreHeader() ? 3 : 4);
}

std::int64_t LauncherPicture::BitmapPixels() const {
  return static_cast<std::int64_t>(Field(kHeaderSizeOffset, 4)) + ColorTableSize();
}

bool LauncherPicture::HasDrawablePixels() const {
  const std::int64_t size = static_cast<std::int64_t>(block_.size());
  const std::int64_t headerSize = Field(kHeaderSizeOffset, 4);
  if (!IsCoreHeader() && headerSize < static_cast<std::int64_t>(kInfoHeaderSize)) return false;
  if (headerSize > size) return false;
  if (!IsCoreHeader() && Field(kInfoCompressionOffset, 4) != kUncompressed) return false;
  const int bits = BitCount();
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
  if (BitmapPixels() > size) return false;
  const std::int64_t stride = RowStride(BitmapWidth(), bits);
  const std::int64_t rows = BitmapHeight();
  // Limiting the stride to the block size first keeps stride * rows below from overflowing 64
  // bits. Without rows the stride does not matter.
  if (rows > 0 && stride > size) return false;
  return BitmapPixels() + stride * rows <= size;
}

std::vector<QRgb> LauncherPicture::CreateBitmapPalette() const {
  std::vector<QRgb> palette;
  const std::int64_t count = ColorCount();
  const size_t entry = IsCoreHeader() ? 3 : 4;
  const size_t table = Field(kHeaderSizeOffset, 4);
  for (std::int64_t i = 0; i < count; ++i) {
    const size_t at = table + static_cast<size_t>(i) * entry;
    if (at + 3 > block_.size()) break;
    auto byte = [&](size_t k) { return static_cast<std::uint8_t>(block_[at + k]); };
    // The table stores blue, green, red; the fourth byte of an information header entry is
    // ignored.
    palette.push_back(qRgb(byte(2), byte(1), byte(0)));
  }
  return palette;
}

QImage LauncherPicture::Decode() const {
  const int width = static_cast<int>(BitmapWidth());
  const int height = static_cast<int>(BitmapHeight());
  const int bits = BitCount();
  const std::int64_t stride = RowStride(width, bits);
  const auto* pixels = reinterpret_cast<const std::uint8_t*>(block_.data() + BitmapPixels());
  if (bits == 24) {
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return image;
    for (int row = 0; row < height; ++row) {
      // The file keeps the bottom row first: with height 3, image row 0 comes from stored row 2.
      const std::uint8_t* source = pixels + (height - 1 - row) * stride;
      auto* target = reinterpret_cast<QRgb*>(image.scanLine(row));
      for (int x = 0; x < width; ++x) {
        target[x] = qRgb(source[3 * x + 2], source[3 * x + 1], source[3 * x]);
      }
    }
    return image;
  }
  QImage image(width, height, QImage::Format_Indexed8);
  if (image.isNull()) return image;
  // An index past the colour table draws black.
  QList<QRgb> colors(1 << bits, qRgb(0, 0, 0));
  // The table may name fewer or more colours than the bit count can index, so both sizes bound the
  // copy.
  for (size_t i = 0; i < palette_.size() && i < static_cast<size_t>(colors.size()); ++i) {
    colors[static_cast<qsizetype>(i)] = palette_[i];
  }
  image.setColorTable(colors);
  const int perByte = 8 / bits;
  const int mask = (1 << bits) - 1;
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* source = pixels + (height - 1 - row) * stride;
    std::uint8_t* target = image.scanLine(row);
    for (int x = 0; x < width; ++x) {
      // The leftmost pixel sits in the highest bits. With 4 bits, x = 0 shifts by 4 and x = 1 by
      // 0; with 1 bit, x = 0 shifts by 7.
      const int shift = (perByte - 1 - x % perByte) * bits;
      target[x] = static_cast<std::uint8_t>((source[x / perByte] >> shift) & mask);
    }
  }
  return image;
}

}  // namespace qor
