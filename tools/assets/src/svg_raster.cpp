/*
 * Renders SVG text into an RGBA picture with premultiplied colour. rasterizeSvg loads a file and
 * passes its text to rasterizeSvgData, which owns the librsvg handle; renderHandle works out the
 * pixel size, draws on a Cairo surface of its own and copies the pixels out. The picture is
 * assigned only after drawing has succeeded, and failures come back as text.
 */
#include "svg_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace assets {

namespace {

bool renderHandle(RsvgHandle* handle, Image& out, std::string& error) {
  gdouble w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
    error = "the SVG has no width and height in absolute units";
    return false;
  }
  // A fractional size is rounded up so that nothing is cut off: 64.2 gives 65 pixels. The small
  // subtraction absorbs floating-point noise, so 64.0000001 stays 64.
  int iw = static_cast<int>(std::ceil(w - 1e-6)), ih = static_cast<int>(std::ceil(h - 1e-6));
  if (iw <= 0 || ih <= 0 || iw > 8192 || ih > 8192) {
    error = "the SVG's size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range";
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
  cairo_t* cr = cairo_create(surface);
  // The viewport keeps the unrounded size, so a drawing 64.2 wide is not stretched to fill 65
  // pixels.
  RsvgRectangle viewport{0, 0, w, h};
  GError* gerr = nullptr;
  bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerr);
  if (!ok) {
    error = std::string("rendering failed: ") + (gerr ? gerr->message : "unknown error");
    if (gerr) g_error_free(gerr);
  }
  cairo_destroy(cr);
  // Cairo requires a flush before the surface's memory is read directly.
  cairo_surface_flush(surface);
  if (ok) {
    // Cairo keeps premultiplied ARGB in native-endian 32-bit words.
    out = Image(iw, ih);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows are stepped by Cairo's own stride, which may be larger than four bytes per pixel.
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < ih; ++y) {
      const std::uint32_t* row =
          reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
      std::uint8_t* dst = out.at(0, y);
      for (int x = 0; x < iw; ++x) {
        std::uint32_t p = row[x];
        // The shifts work on the word's value, so byte order does not matter: 0x80402010 is stored
        // as 40, 20, 10, 80 in hex, with alpha last.
        dst[x * 4 + 0] = static_cast<std::uint8_t>(p >> 16);
        dst[x * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
        dst[x * 4 + 2] = static_cast<std::uint8_t>(p);
        dst[x * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
      }
    }
  }
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

bool rasterizeSvgData(const std::string& svg, Image& out, std::string& error) {
  GError* gerr = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()),
                                                 static_cast<gsize>(svg.size()), &gerr);
  if (!handle) {
    error = std::string("not a readable SVG: ") + (gerr ? gerr->message : "unknown error");
    if (gerr) g_error_free(gerr);
    return false;
  }
  // Must be set before the size is asked for, because physical units are converted with it: a
  // width of 1in becomes 96 pixels.
  rsvg_handle_set_dpi(handle, 96.0);
  bool ok = renderHandle(handle, out, error);
  g_object_unref(handle);
  return ok;
}

bool rasterizeSvg(const std::string& path, Image& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  // Sources are self-contained pictures; they are read whole and parsed from memory.
  return rasterizeSvgData(ss.str(), out, error);
}

}  // namespace assets
