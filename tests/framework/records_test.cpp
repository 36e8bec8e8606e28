/*
 * Checks the stored form of the suite's records byte by byte, packing fields into strings and
 * unpacking them again. The shared parts come first, namely the field table, the stored times and
 * the shifted text, then the user, list and attachment records. Expected bytes are written out by
 * hand with Bytes and Le16, so a mistake made alike in packing and unpacking still shows, which a
 * mere round trip would hide. Texts are UTF-8 in the fields and CP932 in the bytes.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "framework/attachment_record.h"
#include "framework/list_record.h"
#include "framework/record_layout.h"
#include "framework/shifted_text.h"
#include "framework/stored_time.h"
#include "framework/user_record.h"
#include "platform/cp932_codec.h"
#include "support/cp932_texts.h"

namespace qor {
namespace {

// A zero-filled record with the given bytes at the given offsets.
std::string Bytes(size_t size, const std::vector<std::pair<size_t, std::string>>& parts) {
  std::string record(size, '\0');
  // Replaces as many bytes as it puts in, so the size stays the same as long as each part ends
  // inside the record; one that ran over the end would make the string longer.
  for (const auto& [offset, bytes] : parts) record.replace(offset, bytes.size(), bytes);
  return record;
}

// Little-endian 16-bit fields.
std::string Le16(std::initializer_list<int> values) {
  // Negative values come out in two's complement: -2 becomes FE FF, and -300 becomes D4 FE.
  std::string bytes;
  for (int v : values) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>((v >> 8) & 0xFF);
  }
  return bytes;
}

// A record of every field kind, as a new record of the suite declares its layout.
struct SampleRecord {
  static constexpr size_t kSize = 64;
  uint8_t flags = 0;
  int16_t hour = 0;
  int16_t number = 0;
  std::string title;
  ListTime written;
  ListDate until;
};
// Tells whether the title is stored shifted. The answer depends on another field of the same
// record, so on unpacking flags has to be filled before the title; it stands first in the table.
bool TitleShifted(const SampleRecord& r) { return r.flags == 3; }
using S = SampleRecord;
// Each row gives kind, member and offset, and for a text also its width and the test for shifting.
// The title takes bytes 4 to 12, the time its nine 16-bit values from 14 to 31, and the date six
// of them from 32 to 43, so no two fields overlap.
constexpr RecordField<SampleRecord> kSampleFields[] = {
    {FieldKind::kUint8, &S::flags, 0},
    {FieldKind::kInt8, &S::hour, 1},
    {FieldKind::kInt16, &S::number, 2},
    {FieldKind::kText, &S::title, 4, 9, &TitleShifted},
    {FieldKind::kTime, &S::written, 14},
    {FieldKind::kDate, &S::until, 32},
};

TEST(RecordLayoutTest, OneTableUnpacksAndPacksEveryKind) {
  // The time counts months from 0 and years from 1900, so 2 and 124 mean March 2024. The date also
  // counts months from 0 but holds the year in full: 31, 11, 2024 is 31 December 2024.
  const std::string bytes =
      Bytes(SampleRecord::kSize, {{0, "\x03\xff"},
                                  {2, Le16({-2})},
                                  {4, ShiftedText::Shifted("\x8c\xa9\x90\xcf")},  // 見積
                                  {14, Le16({5, 30, 14, 15, 2, 124, 5, 74, 0})},
                                  {32, Le16({0, 0, 0, 31, 11, 2024})}});
  SampleRecord record;
  UnpackFields<SampleRecord>(kSampleFields, bytes, record);
  EXPECT_EQ(record.flags, 3);
  // One stored byte, FF, is read as signed and widened to the 16-bit member.
  EXPECT_EQ(record.hour, -1);
  EXPECT_EQ(record.number, -2);
  EXPECT_EQ(record.title, "見積");
  EXPECT_EQ(record.written, (ListTime{2024, 3, 15, 14, 30, 5, 5, 74, 0}));
  EXPECT_EQ(record.until, (ListDate{2024, 12, 31}));
  std::string packed(SampleRecord::kSize, '\0');
  ASSERT_TRUE(PackFields<SampleRecord>(kSampleFields, record, packed));
  // Comparing the whole record also shows that bytes outside the fields, such as 13 and 44 to 63,
  // stay zero.
  EXPECT_EQ(packed, bytes);

  // A shifted text filling its field, with bytes on either side of 0x80 and at 0x01.
  const std::string plain("\x7F\x81\x40\x00\x83\xA0\xFE\x41\x8F", 9);
  // Starts from the full record so that flags stays 3; with another value the title would be read
  // unshifted.
  std::string full = bytes;
  full.replace(4, 9, ShiftedText::Shifted(plain));
  SampleRecord filled;
  UnpackFields<SampleRecord>(kSampleFields, full, filled);
  EXPECT_EQ(filled.title, Cp932Codec::Decode(plain));

  // A text without a CP932 form fails the pack; a date without a day stores nothing.
  record.until.day = 0;
  // The string still holds the date of the pack before. It is cleared so that those bytes cannot
  // be mistaken for something this pack stored.
  packed.assign(SampleRecord::kSize, '\0');
  ASSERT_TRUE(PackFields<SampleRecord>(kSampleFields, record, packed));
  // All twelve bytes are zero although month and year are still set: the day alone decides whether
  // there is a date.
  EXPECT_EQ(packed.substr(32, 12), std::string(12, '\0'));
  record.title = "\xF0\x9F\x98\x80";  // an emoji
  EXPECT_FALSE(PackFields<SampleRecord>(kSampleFields, record, packed));
}

TEST(StoredTimeTest, PacksTheCLibraryBreakdown) {
  std::tm tm{};
  tm.tm_sec = 5, tm.tm_min = 30, tm.tm_hour = 14, tm.tm_mday = 15, tm.tm_mon = 2;
  tm.tm_year = 124, tm.tm_wday = 5, tm.tm_yday = 74, tm.tm_isdst = 0;
  const StoredTime time = StoredTime::FromTm(tm);
  std::string bytes(StoredTime::kSize, '\0');
  time.PackInto(bytes, 0);
  EXPECT_EQ(bytes, Le16({5, 30, 14, 15, 2, 124, 5, 74, 0}));
  EXPECT_EQ(StoredTime::Unpack(bytes), time);
  // Read as unsigned, the same two bytes would give 65236.
  EXPECT_EQ(StoredTime::Unpack(Le16({-1, 0, 0, 0, 0, -300, 0, 0, 0})).years, -300);  // signed

  const ListTime inMemory = time.ToListTime();
  EXPECT_EQ(inMemory, (ListTime{2024, 3, 15, 14, 30, 5, 5, 74, 0}));
  EXPECT_EQ(StoredTime::FromListTime(inMemory), time);
  const std::tm back = time.ToTm();
  EXPECT_EQ(std::mktime(const_cast<std::tm*>(&back)), std::mktime(&tm));
}

TEST(StoredTimeTest, UnsetReadsAsYear1900AndPacksBackToZero) {
  EXPECT_TRUE(StoredTime::Unpack(std::string(18, '\0')).IsUnset());
  // The conversion adds 1900 to the year and 1 to the month but leaves the day, so zeros become
  // day 0 of January 1900. Day 0 occurs in no real date.
  EXPECT_EQ(StoredTime{}.ToListTime(), (ListTime{1900, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(StoredTime::FromListTime(ListTime{}).IsUnset());
}

TEST(ShiftedTextTest, ShiftsEveryByteByOneModulo256) {
  // FF wraps to 00 and 00 goes back to FF, so the shift can be undone for every byte. The lengths
  // are passed because both texts contain a zero.
  const std::string plain("\x00\x41\xFF\x82\xA0", 5);
  const std::string shifted("\x01\x42\x00\x83\xA1", 5);
  EXPECT_EQ(ShiftedText::Shifted(plain), shifted);
  EXPECT_EQ(ShiftedText::Unshifted(shifted), plain);

  // The 43 behind the zero shows that a field is shifted up to its terminator, unlike the strings
  // above, where a zero is shifted like any other byte.
  char field[8] = {'\x41', '\x42', '\0', '\x43', '\0', '\0', '\0', '\0'};
  ShiftedText::ShiftField(field, sizeof field);
  EXPECT_EQ(std::string(field, 4), std::string("\x42\x43\0\x43", 4));  // stops at the zero
  ShiftedText::UnshiftField(field, sizeof field);
  EXPECT_EQ(std::string(field, 4), std::string("\x41\x42\0\x43", 4));
  char full[3] = {'\x10', '\x11', '\x12'};  // no terminator: the whole width, no further
  // The width given is one less than the array: 10 and 11 become 0F and 10, and 12 has to stay.
  ShiftedText::UnshiftField(full, 2);
  EXPECT_EQ(std::string(full, 3), "\x0F\x10\x12");
}

TEST(UserRecordTest, GoldenBytes) {
  UserRecord user;
  user.userNumber = 7;
  user.folderText = "007";
  user.loginName = "yamada";
  user.name = "山田太郎";
  // The name has 21 bytes from 0, the folder text follows at 21, the number at 26 and the login
  // name at 28. Whatever lies between the texts and the next field is zero.
  const std::string golden = Bytes(64, {{0, test::kYamadaTaroCp932},
                                        {21, "007"},
                                        {26, Le16({7})},
                                        {28, "yamada"}});
  ASSERT_EQ(user.Pack(), golden);

  const UserRecord loaded(golden);
  EXPECT_EQ(loaded.GetName(), "山田太郎");
  EXPECT_EQ(loaded.GetLoginName(), "yamada");
  EXPECT_EQ(loaded.folderText, "007");
  EXPECT_EQ(loaded.userNumber, 7);
  // Neither this nor selected comes from the 64 bytes; a record made from them starts both at 0.
  EXPECT_EQ(loaded.selectionOrder, 0);
  EXPECT_EQ(loaded.selected, 0);
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(UserRecordTest, TextsAreCutAtCharacterBoundariesAndNeverReadPastTheirWidth) {
  UserRecord user;
  user.name = Repeat("表", 10);  // 20 bytes: fits with its zero
  EXPECT_EQ(user.Pack()->substr(0, 21), Repeat("\x95\x5C", 10) + '\0');
  user.name = "a" + Repeat("表", 10);  // 21 bytes: the last 表 would be split
  // 20 bytes are free for text, but 1 + 9 * 2 = 19 are used, since the twentieth would be a lone
  // 95, the first half of 表. The two bytes left over are zero.
  EXPECT_EQ(user.Pack()->substr(0, 21), "a" + Repeat("\x95\x5C", 9) + std::string(2, '\0'));
  EXPECT_EQ(UserRecord(*user.Pack()).GetName(), "a" + Repeat("表", 9));
  user.name = "\xF0\x9F\x98\x80";  // no CP932 form
  // A text that cannot be converted gives no record at all, rather than one with a gap or a
  // substitute in it.
  EXPECT_EQ(user.Pack(), std::nullopt);

  // A name without its terminator ends at the field's width, not in the folder text.
  const UserRecord unterminated(Bytes(64, {{0, std::string(21, 'A')}, {21, "007"}}));
  EXPECT_EQ(unterminated.GetName(), std::string(21, 'A'));
  EXPECT_EQ(unterminated.folderText, "007");
}

// The received-list record of a confidential mail, every field set.
TEST(ListRecordTest, GoldenBytes) {
  ListRecord item;
  item.state = 1;
  item.kind = 2;
  item.type = 3;
  item.peerNumber = 12;
  item.peerName = "佐藤";
  item.numberA = 5;
  item.numberB = 9;
  item.writtenTime = ListTime{2024, 3, 15, 14, 30, 5, 5, 74, 0};
  item.secondTime = ListTime{2024, 3, 16, 9, 1, 2, 6, 75, 0};
  item.title = "会議のお知らせ";
  item.telRequest = 2;
  item.telNumber = "03-1234-5678";
  item.count = 4;
  item.expiry = ListRecord::Date{2024, 12, 31};
  // Type 3 stores the title shifted, so its first character, 89 EF, appears as 8A F0, while the
  // peer name stays plain. The title field ends at 126, directly before the request byte at 127,
  // and the phone number follows at 128.
  const std::string golden =
      Bytes(256, {{0, "\x01\x02\x03"},
                  {12, Le16({12})},
                  {14, "\x8D\xB2\x93\xA1"},
                  {36, Le16({5, 9})},
                  {40, Le16({5, 30, 14, 15, 2, 124, 5, 74, 0})},
                  {58, Le16({2, 1, 9, 16, 2, 124, 6, 75, 0})},
                  // 会議のお知らせ, every byte plus one
                  {76, "\x8A\xF0\x8C\x64\x83\xCD\x83\xA9\x93\x6E\x83\xE8\x83\xBA"},
                  {127, "\x02" "03-1234-5678"},
                  {150, Le16({4})},
                  {170, Le16({0, 0, 0, 31, 11, 2024})}});
  ASSERT_EQ(item.Pack(), golden);

  // 512 is where the record lies in its list, here behind two records of 256 bytes. It is kept in
  // recordOffset and not in the bytes, so the record packs to the same golden string.
  const ListRecord loaded(golden, 512);
  EXPECT_EQ(loaded.Pack(), golden);
  EXPECT_EQ(loaded.GetTitle(), "会議のお知らせ");
  EXPECT_EQ(loaded.GetPeerName(), "佐藤");
  EXPECT_EQ(loaded.telNumber, "03-1234-5678");
  EXPECT_EQ(loaded.writtenTime, item.writtenTime);
  EXPECT_EQ(loaded.secondTime, item.secondTime);
  EXPECT_EQ(loaded.expiry, item.expiry);
  EXPECT_EQ(loaded.recordOffset, 512);
  EXPECT_EQ(loaded.deleteMark, 0);
  // Month and day are filled to two digits, and the seconds are left out.
  EXPECT_EQ(loaded.GetDateText(), "2024/03/15 14:30");
  EXPECT_EQ(loaded.GetExpiryText(), "2024/12/31");
}

TEST(ListRecordTest, UnsetTimesAndNoExpiry) {
  const ListRecord blank(std::string(256, '\0'), 0);
  EXPECT_EQ(blank.secondTime, (ListTime{1900, 1, 0, 0, 0, 0, 0, 0, 0}));
  // An unset time still gives a text, with day 00, whereas an unset expiry gives an empty one.
  EXPECT_EQ(blank.GetDateText(), "1900/01/00 00:00");
  EXPECT_EQ(blank.GetExpiryText(), "");
  // The year 1900 and month 1 that were read from zeros have to turn back into zeros, or saving an
  // untouched record would change it.
  EXPECT_EQ(blank.Pack(), std::string(256, '\0'));
  EXPECT_EQ(ListRecord().Pack(), std::string(256, '\0'));  // a writer's fresh record

  ListRecord noExpiry;
  noExpiry.expiry = ListRecord::Date{2024, 5, 0};  // day 0: nothing stored
  EXPECT_EQ(noExpiry.Pack(), std::string(256, '\0'));
}

TEST(ListRecordTest, OnlyTypesTwoAndThreeStoreTheTitleShifted) {
  // The literal is split because A is a hex digit and would otherwise be taken as part of the
  // escape \xCF; the same goes for B below.
  const std::string plain = "\x8C\xA9\x90\xCF" "A";   // 見積A
  const std::string shifted = "\x8D\xAA\x91\xD0" "B";
  const struct {
    uint8_t type;
    std::string stored;
  } cases[] = {{0, plain}, {1, plain}, {2, shifted}, {3, shifted}, {9, plain}};
  for (const auto& c : cases) {
    // The type byte at offset 2 decides how the title at 76 is read. Type 9, which has no meaning
    // of its own here, is treated as plain.
    const std::string record = Bytes(256, {{2, std::string(1, static_cast<char>(c.type))},
                                           {76, c.stored}});
    const ListRecord item(record, 0);
    EXPECT_EQ(item.GetTitle(), "見積A") << int(c.type);
    // Packing has to apply the shift again by the same rule; otherwise a loaded record would not
    // return its own bytes.
    EXPECT_EQ(item.Pack(), record) << int(c.type);
  }
  // A full 50-byte title with a shifted type keeps its terminator inside the field.
  ListRecord item;
  item.type = 2;
  item.title = Repeat("あ", 26);
  const std::string packed = item.Pack().value();
  // 26 characters need 52 bytes, but 50 are free in the 51 of the field, so 25 remain. 82 A0 is
  // stored as 83 A1, while the terminator is not shifted and stays 00.
  EXPECT_EQ(packed.substr(76, 51), Repeat("\x83\xA1", 25) + '\0');
  EXPECT_EQ(ListRecord(packed, 0).GetTitle(), Repeat("あ", 25));
}

TEST(ListRecordTest, StateTexts) {
  // The state is a byte from a file and may have any value up to 255, so those without a text must
  // give an empty one.
  const std::pair<int, std::string> cases[] = {
      {0, "未読"}, {1, "受信"}, {2, "削除"}, {3, ""}, {5, ""}, {9, ""}, {255, ""}};
  for (const auto& [state, text] : cases) {
    ListRecord item;
    item.state = static_cast<uint8_t>(state);
    EXPECT_EQ(item.GetStateText(), text) << state;
  }
}

TEST(AttachmentRecordTest, GoldenBytes) {
  AttachmentRecord entry;
  entry.sourcePath = "C:\\文書\\見積書.xls";
  entry.title = "見積";
  entry.storedPath = "N:\\net\\007\\att0003.xls";
  // The title stands here as plain CP932, 8C A9 90 CF, without the shift that some list records
  // use. Byte 0 belongs to the flag, which is why the source path starts at 1.
  const std::string golden =
      Bytes(1024, {{1, "\x43\x3A\x5C\x95\xB6\x8F\x91\x5C\x8C\xA9\x90\xCF\x8F\x91\x2E\x78\x6C\x73"},
                   {261, "\x8C\xA9\x90\xCF"},
                   {312, "N:\\net\\007\\att0003.xls"}});
  ASSERT_EQ(entry.Pack(), golden);

  const AttachmentRecord loaded(golden);
  EXPECT_EQ(loaded.GetSourcePath(), entry.sourcePath);
  EXPECT_EQ(loaded.GetStoredPath(), entry.storedPath);
  EXPECT_EQ(loaded.GetDisplayName(), "見積");
  EXPECT_EQ(AttachmentRecord(Bytes(1024, {{0, "\xFF"}})).flag, -1);  // the signed byte

  // A copy, so that the title can be cleared while loaded keeps its own. The name then falls back
  // to the whole source path, not just its last part.
  AttachmentRecord untitled = loaded;
  untitled.title.clear();
  EXPECT_EQ(untitled.GetDisplayName(), "C:\\文書\\見積書.xls");
}

}  // namespace
}  // namespace qor
