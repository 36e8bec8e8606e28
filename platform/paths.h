#pragma once

#include <string>
#include <string_view>

// Path helpers. "/" stands wherever the suite writes "\".
namespace qor {

inline constexpr char kPathSeparator = '/';

// The last component of a name taken from a shared file, which may use either separator.
// Returns "" for "", "." and "..": such a name is refused.
std::string LastPathComponent(std::string_view name);

// The path up to, not including, its last separator ("" when there is none).
std::string FolderOf(std::string_view path);

// The path up to and including its last separator.
std::string FolderWithSeparator(std::string_view path);

// The extension of a file name (from the last "." of its last component, dot included),
// or "" when the name has no dot.
std::string ExtensionOf(std::string_view path);

// A file name without any folder: no separator, and neither "." nor "..".
bool IsBareFileName(std::string_view name);

// What a command line may carry as UserFolder: an absolute path whose last component is a
// three-digit folder text.
bool IsUserFolderPath(std::string_view path);

// True for a three-digit folder text "000".."999".
bool IsUserFolderText(std::string_view text);

// "%03d" of a user number; "" when it is outside 0..999.
std::string UserFolderText(int number);

// netDir + "/" + "%03d" of number; "" when number is outside 0..999 or netDir is empty
// (a user folder is never relative to the current folder).
std::string UserFolderPath(std::string_view netDir, int number);

// netDir + "/" + folderText; "" when the text is not three digits or netDir is empty.
std::string UserFolderPath(std::string_view netDir, std::string_view folderText);

// Joins a folder and a name with exactly one separator.
std::string JoinPath(std::string_view folder, std::string_view name);

// Below the network folder these see no link on the way (platform/path_at.h), and a link
// as the last component is only a name taken.
bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);
// Whether a directory entry of that name exists, whatever it is (a link counts, also one
// that leads nowhere): the name is taken.
bool EntryExists(const std::string& path);
// A folder itself, not a link to one.
bool IsFolderEntry(const std::string& path);

}  // namespace qor
