#pragma once

#include <string>

// Settings files with the original profile semantics, our own implementation.
// Values are UTF-8 here and CP932 on disk. A bare file name lies in the machine settings
// folder; an empty file name reads defaults and writes nothing.
namespace qor {

// The full path of a settings file name ("" for an empty name).
std::string ProfilePath(const std::string& file);

// A string value, trimmed and stripped of one pair of surrounding quotes, cut to
// bufferSize - 1 CP932 bytes without splitting a character. Missing key: the default
// (cut the same way).
std::string ReadProfileString(const std::string& section, const std::string& key,
                              const std::string& defaultValue, const std::string& file,
                              size_t bufferSize = 1024);

// An optional sign and the leading decimal digits (none: 0); missing key or empty value:
// the default.
int ReadProfileInt(const std::string& section, const std::string& key, int defaultValue,
                   const std::string& file);

// Replaces the value in place (the line keeps what stands before the old value), or adds
// the key after the last key line of its section (before trailing blank and comment
// lines), or the section at the end of the file. Every other line is kept byte for byte.
// A read-modify-write under an exclusive lock that replaces the file atomically. False
// when nothing was written: empty name, section or key, text without a CP932 form or with
// a line break, a missing folder (the machine settings folder is made when missing), or the
// file held by another writer for about 5 s.
bool WriteProfileString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& file);

bool WriteProfileInt(const std::string& section, const std::string& key, int value,
                     const std::string& file);

}  // namespace qor
