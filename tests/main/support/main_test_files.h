#pragma once

#include <string>

#include "support/temp_folder.h"

// The files the main program's tests lay out.
using TestFolder = qor::test::TempFolder;

// Whole-file helpers; ReadBytes gives "" for a missing file, WriteBytes creates folders.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// The 64-byte regist.qor record of a user.
std::string UserBytes(int number, const std::string& name, const std::string& login);
