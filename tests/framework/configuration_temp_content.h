// A content folder made for one test: files are written under a fresh temporary directory, which is
// removed afterwards. Used where a test needs resources the shipped content must not hold (broken lists,
// other tables, a second scene).
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace wftest {

class TempContent {
 public:
  TempContent() {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("wf_fw2_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~TempContent() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // relativePath includes the extension ("Configs/Environment.MapList.json").
  void Write(std::string_view relativePath, std::string_view text) const {
    std::filesystem::path p = root_ / relativePath;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  void Copy(const std::filesystem::path& from, std::string_view relativePath) const {
    std::filesystem::path p = root_ / relativePath;
    std::filesystem::create_directories(p.parent_path());
    std::filesystem::copy_file(from, p, std::filesystem::copy_options::overwrite_existing);
  }
  // An empty scene named `name`, for tests that change scenes.
  void WriteScene(std::string_view name) const { Write("Scenes/" + std::string(name) + ".json", "{\"objects\": []}"); }

 private:
  std::filesystem::path root_;
};

// The shipped content folder.
inline std::filesystem::path ShippedContent() { return WF_DEFAULT_CONTENT_DIR; }

}  // namespace wftest
