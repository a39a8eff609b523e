/*
 * Gives a test its own folder under the system's temporary one, fills it with files and deletes
 * the whole tree when the object dies. Paths are kept as UTF-8 strings with forward slashes;
 * outside the constructor, FsPath converts them at each file-system call.
 */
#include "temp_dir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace testing_support {

std::filesystem::path FsPath(const std::string& path) {
#if defined(_WIN32)
  // Names are UTF-8 here; a path of 260 characters or more needs the long-path prefix.
  std::string native = path;
  for (char& c : native) {
    if (c == '/') c = '\\';
  }
  // Windows does not turn slashes into backslashes behind this prefix, so the loop above must run
  // first. A path that already starts with two backslashes is left as it is.
  if (native.size() >= 260 && native.rfind("\\\\", 0) != 0) native = "\\\\?\\" + native;
  return std::filesystem::path(std::u8string(native.begin(), native.end()));
#else
  return std::filesystem::path(path);
#endif
}

TempDir::TempDir() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate =
        base / ("checklib-test-" + std::to_string(random()) + std::to_string(attempt));
    std::error_code error;
    // For a folder that already exists this returns false, so a taken name leads to another
    // attempt, not to a shared folder.
    if (std::filesystem::create_directory(candidate, error)) {
      // Readable by the unprivileged user that some tests drop to.
      std::filesystem::permissions(candidate, std::filesystem::perms(0755), error);
      const std::u8string name = candidate.generic_u8string();
      path_.assign(name.begin(), name.end());
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ignored;
  // With an error code, a failed removal cannot throw out of the destructor.
  std::filesystem::remove_all(FsPath(path_), ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
  const std::string full = *this / name;
  std::filesystem::create_directories(FsPath(full).parent_path());
  std::ofstream file(FsPath(full), std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + full);
  return full;
}

bool ReadFile(const std::string& path, std::string* bytes) {
  std::ifstream file(FsPath(path), std::ios::binary);
  if (!file) return false;
  bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  // The link itself is examined, so a dangling symbolic link counts as existing.
  return std::filesystem::exists(std::filesystem::symlink_status(FsPath(path), ignored));
}

}  // namespace testing_support
