package org.vantorra.jvmtest;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

/** A frame read back from the library's renderer. */
final class Picture {
  final int width;
  final int height;
  final byte[] rgba;

  private Picture(int width, int height, byte[] rgba) {
    this.width = width;
    this.height = height;
    this.rgba = rgba;
  }

  /** The last frame drawn, or null when the renderer keeps none. */
  static Picture lastFrame() {
    byte[] raw = NativeProbe.lastFrame();
    if (raw == null || raw.length < 8) return null;
    int w = readInt(raw, 0);
    int h = readInt(raw, 4);
    byte[] rgba = new byte[raw.length - 8];
    System.arraycopy(raw, 8, rgba, 0, rgba.length);
    return rgba.length == (long) w * h * 4 ? new Picture(w, h, rgba) : null;
  }

  private static int readInt(byte[] b, int at) {
    return ((b[at] & 0xff) << 24) | ((b[at + 1] & 0xff) << 16) | ((b[at + 2] & 0xff) << 8) | (b[at + 3] & 0xff);
  }

  /** Mean absolute difference of the colour channels, 0 to 255; infinite for other sizes. */
  double meanDifference(Picture other) {
    if (other == null || other.width != width || other.height != height) return Double.POSITIVE_INFINITY;
    long sum = 0;
    for (int i = 0; i < rgba.length; i += 4) {
      for (int c = 0; c < 3; c++) sum += Math.abs((rgba[i + c] & 0xff) - (other.rgba[i + c] & 0xff));
    }
    return sum / (3.0 * width * height);
  }

  /** How many distinct colours the picture holds (a blank or cleared frame holds one or two). */
  int distinctColours() {
    java.util.HashSet<Integer> colours = new java.util.HashSet<>();
    for (int i = 0; i < rgba.length && colours.size() < 1000; i += 4 * 7) {
      colours.add(((rgba[i] & 0xff) << 16) | ((rgba[i + 1] & 0xff) << 8) | (rgba[i + 2] & 0xff));
    }
    return colours.size();
  }

  /** Writes the picture as a PNG file. */
  void save(File file) throws IOException {
    BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
    for (int y = 0; y < height; y++) {
      for (int x = 0; x < width; x++) {
        int i = (y * width + x) * 4;
        image.setRGB(x, y, ((rgba[i] & 0xff) << 16) | ((rgba[i + 1] & 0xff) << 8) | (rgba[i + 2] & 0xff));
      }
    }
    ImageIO.write(image, "png", file);
  }
}
