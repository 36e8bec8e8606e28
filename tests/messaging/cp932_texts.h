#pragma once

#include <string>

// The CP932 bytes of the texts the message and telephone memo tests use, written out by
// hand so that no expectation passes through the codec under test.
namespace qor::test::cp932 {

inline const std::string kUketsuke = "\x8e\xf3\x95\x74";  // 受付
inline const std::string kYamada = "\x8e\x52\x93\x63";    // 山田
inline const std::string kTanaka = "\x93\x63\x92\x86";    // 田中
inline const std::string kSomu = "\x91\x8d\x96\xb1";      // 総務
inline const std::string kEigyo = "\x89\x63\x8b\xc6";     // 営業
inline const std::string kKeiri = "\x8c\x6f\x97\x9d";     // 経理
inline const std::string kDengon = "\x93\x60\x8c\xbe";    // 伝言
inline const std::string kRyokai = "\x97\xb9\x89\xf0";    // 了解
inline const std::string kOkDesu = "\x82\x6e\x82\x6a\x82\xc5\x82\xb7\x81\x42";  // ＯＫです。
inline const std::string kNgDesu = "\x82\x6d\x82\x66\x82\xc5\x82\xb7\x81\x42";  // ＮＧです。

// The header line of a message file: "HH時MM分 " + name + "様からメッセージです" CR LF;
// time is "HH:MM".
inline std::string MessageHeader(const std::string& time, const std::string& name) {
  return time.substr(0, 2) + "\x8e\x9e" + time.substr(3, 2) + "\x95\xaa " + name +
         "\x97\x6c\x82\xa9\x82\xe7\x83\x81\x83\x62\x83\x5a\x81\x5b\x83\x57\x82\xc5\x82\xb7\r\n";
}

}  // namespace qor::test::cp932
