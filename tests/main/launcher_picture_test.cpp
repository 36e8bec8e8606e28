/*
 * Builds small bitmap files byte by byte and checks what LauncherPicture makes of them: sizes,
 * palette, pixel colours, and the notices given when there is no picture. The helpers stack up: Le
 * writes single fields, a header function joins them, a test appends colour table and rows, and
 * BitmapFile puts the file header in front. The fixture then stores the bytes as qor.bmp in its
 * folder and has the reader load that folder.
 */
#include "main/launcher_picture.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

using qor::LauncherPicture;
using Notice = LauncherPicture::Notice;

// Writes the lowest byte first, so Le(0x0102, 2) gives 02 01. The width must not exceed 4: a
// larger shift of a 32-bit value is undefined.
std::string Le(std::uint32_t value, size_t width) {
  std::string bytes;
  for (size_t i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

// Width and height are signed so that tests can pass negative ones; the cast keeps the bit
// pattern, and -2 is stored as FE FF FF FF.
std::string InfoHeader(std::int32_t width, std::int32_t height, int bits,
                       std::uint32_t compression = 0, std::uint32_t colorsUsed = 0,
                       std::uint32_t size = 40) {
  std::string header = Le(size, 4) + Le(static_cast<std::uint32_t>(width), 4) +
                       Le(static_cast<std::uint32_t>(height), 4) + Le(1, 2) +
                       Le(static_cast<std::uint32_t>(bits), 2) + Le(compression, 4) + Le(0, 4) +
                       Le(2835, 4) + Le(2835, 4) + Le(colorsUsed, 4) + Le(0, 4);
  // The fields above fill 40 bytes. A larger size, such as 124, gets zeros for the rest, so the
  // header is as long as its first field says.
  header.resize(size, '\0');
  return header;
}

std::string CoreHeader(std::uint16_t width, std::uint16_t height, int bits) {
  return Le(12, 4) + Le(width, 2) + Le(height, 2) + Le(1, 2) +
         Le(static_cast<std::uint32_t>(bits), 2);
}

// A bitmap file: file header, then the block.
std::string BitmapFile(const std::string& block) {
  // The last field, the offset of the pixels, stays 0. A picture therefore loads only if the
  // reader works out where its rows start from the header and colour table.
  return "BM" + Le(static_cast<std::uint32_t>(14 + block.size()), 4) + Le(0, 4) + Le(0, 4) + block;
}

// A 24-bit picture of 3 x 2: rows of 9 bytes padded to 12, bottom row first.
std::string TwentyFourBitBlock() {
  // Each pixel is stored blue, green, red, so 01 02 03 is expected as qRgb(3, 2, 1). The explicit
  // length matters in such literals, since a zero byte would otherwise end the string.
  const std::string bottom =
      std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9) + std::string(3, '\0');
  const std::string top =
      std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 9) + std::string(3, '\0');
  return InfoHeader(3, 2, 24) + bottom + top;
}

class LauncherPictureTest : public ::testing::Test {
 protected:
  qor::LauncherPictureRead Read(const std::string& bytes) {
    folder.Write("qor.bmp", bytes);
    return LauncherPicture::ReadFromFolder(folder.Path());
  }
  // Googletest builds a new fixture for each test, so a file written by one test is not there for
  // the missing-file test.
  qor::test::TempFolder folder;
};

TEST_F(LauncherPictureTest, TwentyFourBitRowsAreReadBottomUpWithTheirPadding) {
  const qor::LauncherPictureRead read = Read(BitmapFile(TwentyFourBitBlock()));
  ASSERT_TRUE(read.picture);
  EXPECT_TRUE(read.notices.empty());
  const LauncherPicture& picture = *read.picture;
  EXPECT_EQ(picture.BitmapWidth(), 3);
  EXPECT_EQ(picture.BitmapHeight(), 2);
  EXPECT_EQ(picture.ColorCount(), 0);
  // Counted from the start of the block, not of the file: 40 header bytes and no colour table.
  EXPECT_EQ(picture.BitmapPixels(), 40);
  EXPECT_TRUE(picture.Palette().empty());
  const QImage& image = picture.Image();
  ASSERT_EQ(image.size(), QSize(3, 2));
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0xFF));
  EXPECT_EQ(image.pixel(1, 0), qRgb(0, 0xFF, 0));
  EXPECT_EQ(image.pixel(2, 0), qRgb(0xFF, 0, 0));
  EXPECT_EQ(image.pixel(0, 1), qRgb(3, 2, 1));
  EXPECT_EQ(image.pixel(2, 1), qRgb(9, 8, 7));
}

TEST_F(LauncherPictureTest, PaletteBitmapsTakeTheirColoursFromTheTable) {
  // 8 bits, three colours used; index 5 lies past the table.
  {
    const std::string table = std::string("\x10\x20\x30\x00\x40\x50\x60\x00\x70\x80\x90\x00", 12);
    const std::string rows = std::string("\x00\x01\x02\x05", 4);
    // Three used colours make the table 3 x 4 = 12 bytes instead of the full 256 entries. The
    // pixel with index 5 must come out black.
    const qor::LauncherPictureRead read =
        Read(BitmapFile(InfoHeader(4, 1, 8, 0, 3) + table + rows));
    ASSERT_TRUE(read.picture);
    EXPECT_EQ(read.picture->ColorCount(), 3);
    EXPECT_EQ(read.picture->ColorTableSize(), 12);
    EXPECT_EQ(read.picture->Palette(),
              (std::vector<QRgb>{qRgb(0x30, 0x20, 0x10), qRgb(0x60, 0x50, 0x40),
                                 qRgb(0x90, 0x80, 0x70)}));
    const QImage& image = read.picture->Image();
    EXPECT_EQ(image.pixel(0, 0), qRgb(0x30, 0x20, 0x10));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0x90, 0x80, 0x70));
    EXPECT_EQ(image.pixel(3, 0), qRgb(0, 0, 0));
  }
  // 4 bits: the high nibble is the left pixel.
  {
    // With colours used left at 0, a 4-bit bitmap has all 16 entries of 4 bytes, so entry 1 starts
    // at byte 4 and entry 2 at byte 8.
    std::string table(64, '\0');
    table.replace(4, 3, std::string("\x00\x00\xFF", 3));  // 1: red
    table.replace(8, 3, std::string("\xFF\x00\x00", 3));  // 2: blue
    // Three pixels need 12 bits: nibbles 1, 2, 1 and one unused, then two bytes of padding to
    // reach 4.
    const std::string rows = std::string("\x12\x10\x00\x00", 4);
    const qor::LauncherPictureRead read = Read(BitmapFile(InfoHeader(3, 1, 4) + table + rows));
    ASSERT_TRUE(read.picture);
    EXPECT_EQ(read.picture->ColorCount(), 16);
    const QImage& image = read.picture->Image();
    EXPECT_EQ(image.pixel(0, 0), qRgb(0xFF, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 0, 0xFF));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0xFF, 0, 0));
  }
  // 1 bit after a core header: 3-byte colour entries, 16-bit sizes, the top bit leftmost.
  {
    const std::string table = std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
    const std::string rows =
        std::string("\xA0\x40\x00\x00", 4) + std::string("\x01\x80\x00\x00", 4);
    const qor::LauncherPictureRead read = Read(BitmapFile(CoreHeader(10, 2, 1) + table + rows));
    ASSERT_TRUE(read.picture);
    EXPECT_TRUE(read.picture->IsCoreHeader());
    EXPECT_EQ(read.picture->ColorTableSize(), 6);
    // 12 header bytes plus two 3-byte colours.
    EXPECT_EQ(read.picture->BitmapPixels(), 18);
    const QImage& image = read.picture->Image();
    ASSERT_EQ(image.size(), QSize(10, 2));
    const QRgb white = qRgb(0xFF, 0xFF, 0xFF), black = qRgb(0, 0, 0);
    EXPECT_EQ(image.pixel(7, 0), white);  // top row: 0x01 0x80
    EXPECT_EQ(image.pixel(8, 0), white);
    EXPECT_EQ(image.pixel(6, 0), black);
    // 0xA0 is 1010 0000, which sets pixels 0 and 2; 0x40 in the second byte sets pixel 9.
    EXPECT_EQ(image.pixel(0, 1), white);  // bottom row: 0xA0 0x40
    EXPECT_EQ(image.pixel(1, 1), black);
    EXPECT_EQ(image.pixel(2, 1), white);
    EXPECT_EQ(image.pixel(9, 1), white);
  }
}

TEST_F(LauncherPictureTest, LaterInformationHeadersAreReadAsTheInformationHeader) {
  const std::string rows = std::string("\x01\x02\x03", 3) + std::string(1, '\0');
  const qor::LauncherPictureRead read = Read(BitmapFile(InfoHeader(1, 1, 24, 0, 0, 124) + rows));
  ASSERT_TRUE(read.picture);
  EXPECT_EQ(read.picture->BitmapWidth(), 1);
  EXPECT_EQ(read.picture->BitmapPixels(), 124);
  EXPECT_EQ(read.picture->Image().pixel(0, 0), qRgb(3, 2, 1));
}

// Negative sizes give two notices in a fixed order, the other cases one. The cut rows lack just
// the 3 padding bytes of the top row, so even missing padding is refused. The huge values would
// wrap in 32-bit arithmetic: 0xFFFFFFFF colours x 4 bytes becomes 0xFFFFFFFC.
TEST_F(LauncherPictureTest, BrokenFilesGiveTheirMessagesAndNoPicture) {
  const Notice cannotLoad{"Cannot load DIB"};
  const Notice tooLarge{"DIB is too large"};
  const std::string good = TwentyFourBitBlock();
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Notice> notices;
  } cases[] = {
      {"empty", "", {cannotLoad}},
      {"not a bitmap", "PK\x03\x04" + std::string(60, 'x'), {cannotLoad}},
      {"shorter than its file header", "BM\x10\x00", {cannotLoad}},
      {"negative height",
       BitmapFile(InfoHeader(3, -2, 24) + good.substr(40)),
       {tooLarge, cannotLoad}},
      {"negative width",
       BitmapFile(InfoHeader(-3, 2, 24) + good.substr(40)),
       {tooLarge, cannotLoad}},
      {"pixel rows cut short", BitmapFile(good.substr(0, good.size() - 3)), {cannotLoad}},
      {"only a file header", BitmapFile(""), {cannotLoad}},
      {"header cut short", BitmapFile(good.substr(0, 20)), {cannotLoad}},
      {"colour table cut short",
       BitmapFile(InfoHeader(1, 1, 8) + std::string(100, '\0')),
       {cannotLoad}},
      {"colours used past the file",
       BitmapFile(InfoHeader(1, 1, 8, 0, 0xFFFFFFFF) + std::string(8, '\0')),
       {cannotLoad}},
      {"compressed", BitmapFile(InfoHeader(3, 2, 24, 1) + good.substr(40)), {cannotLoad}},
      {"16 bits per pixel", BitmapFile(InfoHeader(3, 2, 16) + good.substr(40)), {cannotLoad}},
      {"unknown header size", BitmapFile(Le(20, 4) + good.substr(4)), {cannotLoad}},
      {"width far past the file",
       BitmapFile(InfoHeader(0x7FFFFFFF, 1, 24) + std::string(16, '\0')),
       {cannotLoad}},
      {"height far past the file",
       BitmapFile(InfoHeader(1, 0x7FFFFFFF, 24) + std::string(16, '\0')),
       {cannotLoad}},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, as all cases share the checks below.
    SCOPED_TRACE(c.name);
    const qor::LauncherPictureRead read = Read(c.bytes);
    EXPECT_FALSE(read.picture);
    EXPECT_EQ(read.notices, c.notices);
  }
}

TEST_F(LauncherPictureTest, AMissingFileIsReportedAsNotOpened) {
  const qor::LauncherPictureRead read = LauncherPicture::ReadFromFolder(folder.Path());
  EXPECT_FALSE(read.picture);
  // Stops the test here if the count is wrong, because the next lines index the first notice.
  ASSERT_EQ(read.notices.size(), 1u);
  EXPECT_EQ(read.notices[0].text, folder / "qor.bmp" + " cannot be opened.");
  EXPECT_EQ(read.notices[0].icon, qor::MessageIcon::kWarning);
}

}  // namespace
