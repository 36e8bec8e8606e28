#pragma once

#include <string>

namespace qor {

// The version block of a program file of the suite, read without running the file.
class CFileVersionInfo {
 public:
  virtual ~CFileVersionInfo() = default;

  // True when the file carries a well-formed version block; otherwise the fields keep their
  // values. A foreign, truncated or corrupt file is simply not one of ours.
  bool Load(const std::string& path);

  const std::string& GetFileDescription() const { return fileDescription_; }
  const std::string& GetFileVersion() const { return fileVersion_; }
  const std::string& GetLegalCopyright() const { return legalCopyright_; }
  const std::string& GetProductName() const { return productName_; }

 private:
  std::string fileDescription_;
  std::string fileVersion_;
  std::string legalCopyright_;
  std::string productName_;
};

}  // namespace qor
