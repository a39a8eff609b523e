// A temporary folder that removes itself, with helpers to lay test files in it.
#ifndef TESTS_SUPPORT_TEMP_DIR_H_
#define TESTS_SUPPORT_TEMP_DIR_H_

#include <filesystem>
#include <string>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The full path of a name inside the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Writes a file (creating folders on the way) and returns its full path.
  std::string Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

// Reads the whole content of a file into `bytes`; false when there is no file to read.
bool ReadFile(const std::string& path, std::string* bytes);
bool Exists(const std::string& path);

// The path for the standard library's file functions: UTF-8 names and long paths on Windows.
std::filesystem::path FsPath(const std::string& path);

}  // namespace testing_support

#endif  // TESTS_SUPPORT_TEMP_DIR_H_
