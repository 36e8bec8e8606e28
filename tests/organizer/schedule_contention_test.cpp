// Two schedule entries on two PCs save into one list at once: the exclusive opens alone
// keep the numbers unique and every record whole.
#include <gtest/gtest.h>

#include <set>

#include "organizer/schedule/schedule_map.h"
#include "organizer/schedule/schedule_store.h"
#include "support/numbering_writers.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

constexpr int kWriters = 2;
constexpr int kSchedulesEach = 1000;

TEST(ScheduleContentionTest, TwoWritersSavingAtOnceLoseNothing) {
  test::TempFolder user;
  const std::string folder = ScheduleFolder(user.Path());
  const std::set<int> reported = test::RunNumberingWriters(
      QOR_TEST_BIN_DIR "/qor_append_schedules", folder, kWriters, kSchedulesEach);
  // A number handed out twice would collapse into one set element, so a size of 2 * 1000 = 2000
  // means that no two saves were told the same number.
  ASSERT_EQ(reported.size(), static_cast<size_t>(kWriters * kSchedulesEach));
  EXPECT_EQ(*reported.begin(), 1);
  EXPECT_EQ(*reported.rbegin(), kWriters * kSchedulesEach);

  ScheduleMap map;
  // The load returns the record count, or -1 for a list of bad length, so a lost or torn append
  // shows here before any record is looked at.
  ASSERT_EQ(map.LoadScheduleMap(folder + "/" + kScheduleListName), kWriters * kSchedulesEach);
  std::set<int> stored;
  for (const auto& [key, list] : map.Days()) {
    for (int i = 0; i < list.GetSize(); ++i) {
      const ScheduleItem& item = list.GetAt(i);
      EXPECT_TRUE(stored.insert(item.number).second);
      int writer = 0, index = 0;
      ASSERT_EQ(std::sscanf(item.GetTitle().c_str(), "予定 %d %d", &writer, &index), 2)
          << item.GetTitle();
      EXPECT_EQ(item.writerNumber, writer);
      EXPECT_EQ(item.writerName, "writer" + std::to_string(writer));
      // The day follows from the index: 0 gives 20250401, 27 gives 20250428 and 28 starts again at
      // 20250401. Days below 10 need the zero to match the eight-digit key.
      EXPECT_EQ(key, "202504" + std::string(index % 28 + 1 < 10 ? "0" : "") +
                         std::to_string(index % 28 + 1));
    }
  }
  EXPECT_EQ(stored, reported);
}

}  // namespace
}  // namespace qor
