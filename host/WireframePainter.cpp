/*
 * Paints the shapes onto an in-memory image and writes that out as a PNG. Shapes are drawn in list
 * order, so later ones cover earlier ones; each has its outline stroked first and, for pictures
 * and labels, its text written on top. The cairo surface and context sit in owning pointers, so
 * the early returns free them as well.
 */
#include "WireframePainter.h"

#include <cairo.h>

#include <algorithm>
#include <memory>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

struct Rgb {
  double r, g, b;
};
constexpr Rgb kGround{0.12, 0.12, 0.12};
constexpr Rgb kNodeLine{0.45, 0.45, 0.45};
constexpr Rgb kPictureLine{0.3, 0.6, 1.0};
constexpr Rgb kCurrentLayerLine{1.0, 0.2, 0.2};

void setColor(cairo_t* cr, const Rgb& color) {
  cairo_set_source_rgb(cr, color.r, color.g, color.b);
}

// Draws the current path as a line and clears it.
void stroke(cairo_t* cr, const Rgb& color, double width) {
  setColor(cr, color);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Only builds the path; the caller must stroke it, or it would join the next shape's.
void outline(cairo_t* cr, const WireframeShape& shape) {
  cairo_move_to(cr, shape.corners[0].x, shape.corners[0].y);
  for (int i = 1; i < 4; ++i) cairo_line_to(cr, shape.corners[i].x, shape.corners[i].y);
  cairo_close_path(cr);
}

// The text at the top left of the shape; a picture's name is cut at its edges, a
// label's text is shown whole.
void writeInside(cairo_t* cr, const WireframeShape& shape, double fontSize, bool clip) {
  // A rotated shape has no corner that is surely top left, so the upright box around the four
  // corners is used.
  const double left =
      std::min({shape.corners[0].x, shape.corners[1].x, shape.corners[2].x, shape.corners[3].x});
  const double top =
      std::min({shape.corners[0].y, shape.corners[1].y, shape.corners[2].y, shape.corners[3].y});
  const double right =
      std::max({shape.corners[0].x, shape.corners[1].x, shape.corners[2].x, shape.corners[3].x});
  const double bottom =
      std::max({shape.corners[0].y, shape.corners[1].y, shape.corners[2].y, shape.corners[3].y});
  // Keeps the clip to this one text: cairo can only shrink a clip, so without the restore later
  // shapes would be cut too.
  cairo_save(cr);
  if (clip) {
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_clip(cr);
  }
  cairo_set_font_size(cr, fontSize);
  // cairo_show_text starts at the baseline, so y goes down by the font size: top 100 and size 20
  // give 121.
  cairo_move_to(cr, left + 2, top + fontSize + 1);
  cairo_show_text(cr, shape.text.c_str());
  cairo_restore(cr);
}

}  // namespace

bool paintWireframe(const std::vector<WireframeShape>& shapes, int width, int height,
                    const std::string& pngFile, std::string& error) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
                  cairo_surface_destroy);
  // cairo_image_surface_create never returns null; a bad size shows only in the status.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    error = "no picture of " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  Context context(cairo_create(surface.get()), cairo_destroy);
  cairo_t* cr = context.get();
  setColor(cr, kGround);
  cairo_paint(cr);
  // A sixtieth of the height, at least 10: 1200 gives 20, 480 gives 10 rather than 8.
  const double fontSize = std::max(10.0, height / 60.0);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

  for (const WireframeShape& shape : shapes) {
    outline(cr, shape);
    switch (shape.kind) {
      case WireframeShape::Kind::Node:
        stroke(cr, kNodeLine, 1);
        break;
      case WireframeShape::Kind::Picture:
        stroke(cr, kPictureLine, 1);
        setColor(cr, kPictureLine);
        writeInside(cr, shape, fontSize, true);
        break;
      case WireframeShape::Kind::Label:
        stroke(cr, kNodeLine, 1);
        // cairo takes channels from 0 to 1, so 255 becomes 1.0.
        setColor(cr, {shape.color.r / 255.0, shape.color.g / 255.0, shape.color.b / 255.0});
        writeInside(cr, shape, fontSize, false);
        break;
      case WireframeShape::Kind::CurrentLayer:
        stroke(cr, kCurrentLayerLine, 4);
        break;
    }
  }
  cairo_surface_flush(surface.get());
  if (cairo_surface_write_to_png(surface.get(), pngFile.c_str()) != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + pngFile;
    return false;
  }
  return true;
}
