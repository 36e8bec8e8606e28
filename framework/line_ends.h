#pragma once

#include <string>
#include <string_view>

// Edits hold their lines with "\n"; bodies and messages keep CR LF on disk.
namespace qor {

// Every line end ("\n" or CR LF) as CR LF; a lone CR stays as it is.
std::string ToCrLf(std::string_view text);

// Every CR LF as "\n".
std::string FromCrLf(std::string_view text);

}  // namespace qor
