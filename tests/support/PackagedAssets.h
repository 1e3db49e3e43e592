#pragma once
// Files packaged with the app for one test: an assets root of its own (search
// path "" only), with files written into it; the previous root and search paths
// come back when it goes out of scope.
#include <string>
#include <vector>

namespace test {

class PackagedAssets {
 public:
  PackagedAssets();
  ~PackagedAssets();
  PackagedAssets(const PackagedAssets&) = delete;
  PackagedAssets& operator=(const PackagedAssets&) = delete;

  // Writes `bytes` as the packaged file `name` (which may hold directories).
  void write(const std::string& name, const std::string& bytes) const;
  // Writes a PNG picture of that pixel size: its header is all the engine reads.
  void writePicture(const std::string& name, int width, int height) const;
  // Ends in '/'.
  const std::string& root() const { return root_; }

 private:
  std::string previousRoot_;
  std::vector<std::string> previousSearchPaths_;
  std::string root_;
};

}  // namespace test
