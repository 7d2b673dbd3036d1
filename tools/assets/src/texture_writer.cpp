#include "texture_writer.h"

#include <jpeglib.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace assets {

namespace {

void putLe32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void putBe(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

bool endsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

bool writePngFile(const Image& img, const std::string& path, std::string& error) {
  Image straight = img;
  unpremultiply(straight);
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(img.width);
  png.height = static_cast<png_uint_32>(img.height);
  png.format = PNG_FORMAT_RGBA;
  // One pass into a buffer of the worst-case size: asking for the size first would compress twice.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::vector<unsigned char> bytes(size);
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, straight.rgba.data(), 0, nullptr)) {
    error = std::string("PNG encoding failed: ") + png.message;
    return false;
  }
  return writeFile(path, bytes.data(), size, error);
}

bool writeJpgFile(const Image& img, const std::string& path, std::string& error) {
  // JPEG holds no alpha; premultiplied colour is the picture composed over black.
  std::vector<unsigned char> rgb(static_cast<size_t>(img.width) * img.height * 3);
  for (size_t i = 0, j = 0; i < img.rgba.size(); i += 4, j += 3) std::memcpy(&rgb[j], &img.rgba[i], 3);

  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  jpeg_mem_dest(&cinfo, &mem, &memSize);
  cinfo.image_width = static_cast<JDIMENSION>(img.width);
  cinfo.image_height = static_cast<JDIMENSION>(img.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = &rgb[static_cast<size_t>(cinfo.next_scanline) * img.width * 3];
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  bool ok = writeFile(path, mem, memSize, error);
  std::free(mem);
  return ok;
}

}  // namespace

std::vector<unsigned char> encodePvr(const Image& img) {
  // Straight alpha, the form the engine draws: loading is then inflate and upload, with no
  // conversion. The rounding is the engine's own, so the texels are those it would compute.
  Image straight = img;
  unpremultiply(straight);
  std::vector<unsigned char> out;
  out.reserve(52 + img.rgba.size());
  putLe32(out, 0x03525650u);  // "PVR\3"
  putLe32(out, 0);            // flags: straight alpha
  putLe32(out, 0x61626772u);  // channel names r, g, b, a ...
  putLe32(out, 0x08080808u);  // ... of 8 bits each
  putLe32(out, 0);            // linear colour space
  putLe32(out, 0);            // unsigned normalised bytes
  putLe32(out, static_cast<std::uint32_t>(img.height));
  putLe32(out, static_cast<std::uint32_t>(img.width));
  putLe32(out, 1);  // depth
  putLe32(out, 1);  // surfaces
  putLe32(out, 1);  // faces
  putLe32(out, 1);  // mipmap levels
  putLe32(out, 0);  // metadata bytes
  out.insert(out.end(), straight.rgba.begin(), straight.rgba.end());
  return out;
}

std::vector<unsigned char> wrapCcz(const std::vector<unsigned char>& payload) {
  std::vector<unsigned char> out = {'C', 'C', 'Z', '!'};
  putBe(out, 0, 2);  // zlib
  putBe(out, 2, 2);  // format version
  putBe(out, 0, 4);  // reserved
  putBe(out, static_cast<std::uint32_t>(payload.size()), 4);
  uLongf bound = compressBound(static_cast<uLong>(payload.size()));
  size_t head = out.size();
  out.resize(head + bound);
  // Level 6: within a few percent of level 9 on sprite sheets, at a fraction of the time.
  compress2(out.data() + head, &bound, payload.data(), static_cast<uLong>(payload.size()), 6);
  out.resize(head + bound);
  return out;
}

bool writeImageFile(const Image& img, const std::string& path, std::string& error) {
  if (endsWith(path, ".pvr.ccz")) {
    std::vector<unsigned char> bytes = wrapCcz(encodePvr(img));
    return writeFile(path, bytes.data(), bytes.size(), error);
  }
  if (endsWith(path, ".png")) return writePngFile(img, path, error);
  if (endsWith(path, ".jpg")) return writeJpgFile(img, path, error);
  error = "unknown picture format (the name must end in .pvr.ccz, .png or .jpg)";
  return false;
}

bool readPng(const std::string& path, Image& img, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    error = std::string("cannot read PNG: ") + png.message;
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  if (png.width == 0 || png.height == 0 || png.width > 16384 || png.height > 16384) {
    png_image_free(&png);
    error = "PNG size out of range";
    return false;
  }
  img = Image(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, img.rgba.data(), 0, nullptr)) {
    error = std::string("cannot decode PNG: ") + png.message;
    png_image_free(&png);
    return false;
  }
  premultiply(img);
  return true;
}

bool writeFile(const std::string& path, const void* data, size_t size, std::string& error) {
  // The process id keeps two builds that run at once from writing into one temporary.
  std::string tmp = path + "." + std::to_string(getpid()) + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    error = "cannot create " + tmp + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(data, 1, size, f) == size;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    error = "cannot write " + tmp;
    std::remove(tmp.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    error = "cannot rename " + tmp + ": " + ec.message();
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace assets
