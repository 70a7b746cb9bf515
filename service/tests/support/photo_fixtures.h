#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace zumbra::testing {

// A small real image from tests/fixtures/photos (made with ImageMagick's convert).
inline std::string photo_fixture(const std::string& name) {
  std::ifstream in(std::string(ZUMBRA_PHOTO_FIXTURES) + "/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("missing photo fixture " + name);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace zumbra::testing
