/*
 * Saves, serves and deletes photo files in a per-store folder under the data directory. save_photo
 * checks the body's size and image header first. It names the file with a new record id plus an
 * extension taken from the detected type, and writes it under a .part name that is renamed into
 * place. photo_response and remove_photo accept only names of that shape, and the extension in the
 * name decides the Content-Type that is served.
 */
#include "problems/photo_store.h"

#include <fstream>
#include <sstream>

#include "common/ids.h"
#include "http/api_error.h"
#include "records/request_fields.h"

namespace zumbra::problems {
namespace {

std::filesystem::path photo_dir(const std::filesystem::path& data_dir,
                                const std::string& store_id) {
  return data_dir / "photos" / store_id;
}

// Names are ours (32 hex characters and an extension), so a stored name never leaves the folder.
bool is_our_file_name(std::string_view name) {
  const auto dot = name.find('.');
  // The first dot must be at index 32. A name with no dot gives npos and fails here.
  if (dot != 32) return false;
  for (std::size_t i = 0; i < dot; ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  // ext runs from the first dot to the end, so a leftover '<hex>.jpg.part' has the extension
  // '.jpg.part' and is refused.
  const std::string_view ext = name.substr(dot);
  return ext == ".jpg" || ext == ".png" || ext == ".webp";
}

// The type the photo was checked as when it was stored, kept in its name.
std::string_view stored_content_type(std::string_view name) {
  if (name.ends_with(".png")) return "image/png";
  if (name.ends_with(".webp")) return "image/webp";
  // Any other name falls back to JPEG. Through photo_response only accepted names arrive, so this
  // case is '.jpg'.
  return "image/jpeg";
}

}  // namespace

std::string save_photo(const std::filesystem::path& data_dir, const std::string& store_id,
                       std::string_view bytes) {
  if (bytes.empty()) {
    throw records::bad_request("PHOTO_REQUIRED", "Envie a foto no corpo da requisição.");
  }
  if (bytes.size() > kMaxPhotoBytes) {
    throw records::bad_request("PHOTO_TOO_LARGE", "A foto é grande demais. O limite é de 900 KB.");
  }
  // A body under kMinPhotoBytes is refused without parsing its header, with the same error as a
  // non-image.
  const auto type = bytes.size() < kMinPhotoBytes ? std::nullopt : image_content_type(bytes);
  if (!type) {
    throw records::bad_request("PHOTO_NOT_IMAGE",
                               "O arquivo enviado não é uma foto JPEG, PNG ou WebP.");
  }
  const std::string ext = *type == "image/jpeg" ? ".jpg" : *type == "image/png" ? ".png" : ".webp";
  const std::filesystem::path dir = photo_dir(data_dir, store_id);
  std::filesystem::create_directories(dir);
  // Reading this file back requires the name to pass is_our_file_name, so new_record_id must yield
  // 32 lowercase hex characters.
  const std::string name = new_record_id() + ext;
  // Writing under a .part name and renaming afterwards means the final name appears only once the
  // whole body is written. A failed write throws and leaves the .part file, whose name is never
  // accepted for reading.
  const std::filesystem::path partial = dir / (name + ".part");
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw http::internal_error();
  }
  std::filesystem::rename(partial, dir / name);
  return name;
}

http::HttpResponse photo_response(const std::filesystem::path& data_dir,
                                  const std::string& store_id,
                                  const std::optional<std::string>& file_name) {
  // The same 404 covers a NULL column, a name of the wrong shape and a file that cannot be opened.
  const http::ApiError gone(404, "PHOTO_GONE", "A foto desta entrega já foi apagada.");
  if (!file_name || !is_our_file_name(*file_name)) throw gone;
  std::ifstream in(photo_dir(data_dir, store_id) / *file_name, std::ios::binary);
  if (!in) throw gone;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  http::HttpResponse response;
  response.status = 200;
  response.body = bytes.str();
  response.set_header("Content-Type", std::string(stored_content_type(*file_name)));
  response.set_header("Cache-Control", "private, no-store");
  return response;
}

void remove_photo(const std::filesystem::path& data_dir, const std::string& store_id,
                  const std::optional<std::string>& file_name) {
  if (!file_name || !is_our_file_name(*file_name)) return;
  std::error_code ignored;
  // The error_code overload turns a missing file or any other failure into a silent no-op.
  std::filesystem::remove(photo_dir(data_dir, store_id) / *file_name, ignored);
}

}  // namespace zumbra::problems
