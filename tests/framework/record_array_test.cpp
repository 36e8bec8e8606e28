#include "framework/record_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace qor {
namespace {

// A record of four bytes that remembers them and where it was found.
struct Probe {
  Probe(std::string_view bytes, int64_t at) : text(bytes), offset(at) {}
  std::string text;
  int64_t offset = 0;
};

// Records "aaaa", "bbbb", … kept as bytes; decodes counts the records made from them.
std::shared_ptr<const StoredRecords<Probe>> Stored(const std::string& letters, int* decodes) {
  std::string bytes;
  for (char letter : letters) bytes += std::string(4, letter);
  bytes += "xy";  // a partial record behind the whole ones is no record
  return StoreRecords<Probe>(bytes, 4, [decodes](std::string_view record, int64_t offset) {
    ++*decodes;
    return Probe(record, offset);
  });
}

TEST(RecordArrayTest, AStoredRecordIsMadeOnceAtItsFirstAccessAndKeepsItsAddress) {
  int decodes = 0;
  RecordArray<Probe> array;
  array.AddAllStored(Stored("abcd", &decodes));
  ASSERT_EQ(array.GetSize(), 4);
  EXPECT_EQ(decodes, 0);

  // A question put to every record reads the bytes of the ones not yet made.
  const auto firstChar = [&array](int i) {
    return array.ValueAt(
        i, [](const Probe& probe) { return probe.text[0]; },
        [](std::string_view bytes) { return bytes[0]; });
  };
  EXPECT_EQ(firstChar(3), 'd');
  EXPECT_EQ(decodes, 0);

  const RecordArray<Probe>& shown = array;
  const Probe* third = &shown.GetAt(2);
  EXPECT_EQ(third->text, "cccc");
  EXPECT_EQ(third->offset, 8);
  EXPECT_EQ(decodes, 1);

  array.GetAt(2).text = "CCCC";  // changed in memory: later accesses see the change
  for (int i = 0; i < 100; ++i) array.Add(Probe("eeee", -1));
  EXPECT_EQ(&array.GetAt(2), third);
  EXPECT_EQ(array.GetAt(2).text, "CCCC");
  EXPECT_EQ(firstChar(2), 'C');
  EXPECT_EQ(decodes, 1);
}

TEST(RecordArrayTest, RecordsFirstAskedForAfterAddAndRemoveAtAreTheOnesInTheirPlace) {
  int decodes = 0;
  RecordArray<Probe> array;
  array.Add(Probe("head", -1));
  array.AddAllStored(Stored("abcd", &decodes));
  array.Add(Probe("tail", -1));
  array.RemoveAt(2);  // "bbbb", never decoded
  array.RemoveAt(0);
  const char* const texts[] = {"aaaa", "cccc", "dddd", "tail"};
  const int64_t offsets[] = {0, 8, 12, -1};
  ASSERT_EQ(array.GetSize(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(array.GetAt(i).text, texts[i]) << i;
    EXPECT_EQ(array.GetAt(i).offset, offsets[i]) << i;
  }
  EXPECT_EQ(decodes, 3);

  array.RemoveAll();
  EXPECT_TRUE(array.IsEmpty());
  array.AddAllStored(Stored("z", &decodes));
  EXPECT_EQ(array.GetAt(0).text, "zzzz");
}

TEST(RecordArrayTest, RecordsOfAnEarlierBufferStayTheirsWhenAnotherIsAdded) {
  int decodes = 0;
  RecordArray<Probe> array;
  const auto first = Stored("ab", &decodes);
  array.AddStored(first, 4);
  array.AddAllStored(Stored("pq", &decodes));
  array.AddStored(first, 0);  // first once more: made from its own bytes again
  const char* const texts[] = {"bbbb", "pppp", "qqqq", "aaaa"};
  ASSERT_EQ(array.GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(array.GetAt(i).text, texts[i]) << i;

  // A moved array keeps its records and their bytes.
  RecordArray<Probe> moved = std::move(array);
  EXPECT_EQ(moved.GetAt(1).text, "pppp");
}

// A record that counts the live ones, so that every object made is destroyed exactly once.
struct Counted {
  Counted(std::string_view bytes, int64_t) : text(bytes) { ++live; }
  Counted(Counted&& other) noexcept : text(std::move(other.text)) { ++live; }
  ~Counted() { --live; }
  std::string text;
  static inline int live = 0;
};

TEST(RecordArrayTest, EveryObjectMadeIsDestroyedOnceByRemovalClearingOrTheArraysEnd) {
  std::string bytes;
  for (int i = 0; i < 40; ++i) bytes += std::string(4, static_cast<char>('0' + i));  // 0123…W
  {
    RecordArray<Counted> array;
    array.AddAllStored(StoreRecords<Counted>(bytes, 4));
    for (int i = 20; i < 40; ++i) array.GetAt(i);
    array.RemoveAt(25);  // made: destroyed, its place serves the next
    array.RemoveAt(5);   // never made
    EXPECT_EQ(Counted::live, 19);
    EXPECT_EQ(array.GetAt(0).text, "0000");
    EXPECT_EQ(array.GetAt(18).text, "CCCC");  // not made yet, moved up one place
    EXPECT_EQ(array.GetAt(23).text, "HHHH");  // made before, moved up two places
    EXPECT_EQ(Counted::live, 21);
    array.RemoveAll();
    EXPECT_EQ(Counted::live, 0);

    array.AddAllStored(StoreRecords<Counted>(bytes, 4));
    for (int i = 0; i < 40; i += 3) array.GetAt(i);
    array.Add(Counted("more", 0));
    RecordArray<Counted> moved = std::move(array);
    EXPECT_EQ(moved.GetAt(39).text, "WWWW");
    EXPECT_EQ(moved.GetAt(40).text, "more");
    array = std::move(moved);
    EXPECT_EQ(array.GetAt(4).text, "4444");
  }
  EXPECT_EQ(Counted::live, 0);
}

// A list read from its end: the records behind its head are there at once; the head is read
// once, at the first question put to one of its records; a lost head reads as zeros.
TEST(RecordArrayTest, AHeadReadLaterIsReadOnceAndALostOneIsAllZero) {
  for (const bool lost : {false, true}) {
    SCOPED_TRACE(lost ? "lost" : "read");
    int reads = 0;
    RecordArray<Probe> array;
    array.AddAllStored(std::make_shared<const StoredRecords<Probe>>(
        "ccccdddd", 4, [](std::string_view record, int64_t offset) { return Probe(record, offset); },
        8, [&](size_t count, std::string* head) {
          ++reads;
          EXPECT_EQ(count, 8u);
          *head = "aaaabbbb";
          return !lost;
        }));
    ASSERT_EQ(array.GetSize(), 4);
    EXPECT_EQ(array.GetAt(3).text, "dddd");
    EXPECT_EQ(array.GetAt(2).offset, 8);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(array.ValueAt(
                  1, [](const Probe& probe) { return probe.text[0]; },
                  [](std::string_view bytes) { return bytes[0]; }),
              lost ? '\0' : 'b');
    EXPECT_EQ(array.GetAt(0).text, lost ? std::string(4, '\0') : "aaaa");
    EXPECT_EQ(array.ReadWhole(), !lost);
    EXPECT_EQ(array.PartLost(), lost);
    EXPECT_EQ(reads, 1);
    // A record not yet made, moved up by a removal, is still made from its own bytes.
    array.RemoveAt(0);
    EXPECT_EQ(array.GetAt(0).text, lost ? std::string(4, '\0') : "bbbb");
    EXPECT_EQ(array.GetAt(0).offset, 4);
  }
}

}  // namespace
}  // namespace qor
