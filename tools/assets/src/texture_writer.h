#pragma once
// The three picture files the game reads: ".pvr.ccz" (CCZ zlib wrapper around a PVR v3 RGBA8888
// texture with straight alpha, the form the engine draws), ".png" (straight alpha) and ".jpg"
// (opaque).
#include <string>
#include <vector>

#include "image.h"

namespace assets {

/// The bytes of a PVR v3 texture from a premultiplied image: 52-byte header (flags 0, straight
/// alpha; RGBA8888; no metadata), then the straight-alpha texels row by row from the top.
std::vector<unsigned char> encodePvr(const Image& img);

/// The 16-byte CCZ header ("CCZ!", zlib, version 2, big-endian uncompressed length) followed by the
/// zlib stream of `payload`.
std::vector<unsigned char> wrapCcz(const std::vector<unsigned char>& payload);

/// Writes `img` in the format its file name asks for (.pvr.ccz, .png or .jpg). False with `error`
/// set when the name has another ending or the file cannot be written.
bool writeImageFile(const Image& img, const std::string& path, std::string& error);

/// Reads a PNG into premultiplied RGBA. False with `error` set on any fault.
bool readPng(const std::string& path, Image& img, std::string& error);

/// Writes a whole file (atomically: a temporary beside it, then renamed over it).
bool writeFile(const std::string& path, const void* data, size_t size, std::string& error);

}  // namespace assets
