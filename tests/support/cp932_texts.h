#pragma once

// CP932 bytes of the Japanese texts several tests store and compare, written out by hand so
// that the codec under test does not make its own expectations.
namespace qor::test {

inline constexpr char kYamadaTaroCp932[] = "\x8E\x52\x93\x63\x91\xBE\x98\x59";  // 山田太郎
inline constexpr char kYoteihyoCp932[] = "\x97\x5C\x92\xE8\x95\x5C";            // 予定表

}  // namespace qor::test
