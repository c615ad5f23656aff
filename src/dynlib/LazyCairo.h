// cairo's functions, opened at their first call (dynlib/LazyLibrary.h): only drawing needs them.
// The build includes this header first in the sources that call the library; a function not
// listed here is a link error, never a silent load.
#pragma once

#include <cairo.h>

#include "dynlib/LazyLibrary.h"

// The library's own header is included before these names become macros, so its declarations stay
// as written. A macro here takes no parameters: the bare name is replaced, and the result acts as
// the function itself, so it can also be passed as a callback, as with cairo_surface_destroy. Each
// place of use keeps its own static address, so its first run asks Symbol and later runs do not.
#define cairo_arc NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_arc)
// Clipping intersects with the clip already set and clears the path; with no reset call in this
// list, a wider clip comes back through cairo_restore.
#define cairo_clip NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_clip)
#define cairo_close_path NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_close_path)
#define cairo_create NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_create)
#define cairo_curve_to NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_curve_to)
#define cairo_destroy NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_destroy)
#define cairo_fill NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_fill)
// Keeps the path that cairo_fill would clear, so one outline can be filled and then stroked.
#define cairo_fill_preserve NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_fill_preserve)
// Lent by the context, as is the target below: a caller that took no reference of its own must not
// destroy them.
#define cairo_get_source NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_get_source)
#define cairo_get_target NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_get_target)
#define cairo_image_surface_create NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_image_surface_create)
// The surface draws straight into the caller's buffer, which must outlive it. The stride must be a
// multiple of 4 bytes: 10 ARGB32 pixels take at least 40.
#define cairo_image_surface_create_for_data \
    NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_image_surface_create_for_data)
#define cairo_image_surface_create_from_png_stream \
    NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_image_surface_create_from_png_stream)
// Direct reads come after cairo_surface_flush, and direct writes are followed by
// cairo_surface_mark_dirty; otherwise pending drawing or cached content may be missed.
#define cairo_image_surface_get_data \
    NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_image_surface_get_data)
#define cairo_image_surface_get_format \
    NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_image_surface_get_format)
#define cairo_image_surface_get_height \
    NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_image_surface_get_height)
// Rows are stride bytes apart, which can exceed the pixels' own width: with a stride of 64, ARGB32
// pixel (3, 2) starts at 2 * 64 + 3 * 4 = 140.
#define cairo_image_surface_get_stride \
    NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_image_surface_get_stride)
#define cairo_image_surface_get_width \
    NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_image_surface_get_width)
#define cairo_line_to NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_line_to)
#define cairo_mask NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_mask)
#define cairo_matrix_init_scale NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_matrix_init_scale)
// The shift applies before what the matrix already does: after a scale of 2, translating by 3
// sends x = 1 to (1 + 3) * 2 = 8.
#define cairo_matrix_translate NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_matrix_translate)
#define cairo_move_to NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_move_to)
#define cairo_new_path NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_new_path)
// Called before an arc, it drops the current point, so no line joins the earlier shape to the
// arc's start.
#define cairo_new_sub_path NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_new_sub_path)
#define cairo_paint NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_paint)
#define cairo_pattern_add_color_stop_rgb \
    NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_pattern_add_color_stop_rgb)
#define cairo_pattern_add_color_stop_rgba \
    NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_pattern_add_color_stop_rgba)
// A created pattern belongs to the caller; cairo_set_source takes its own reference, so
// cairo_pattern_destroy may follow at once.
#define cairo_pattern_create_for_surface \
    NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_pattern_create_for_surface)
#define cairo_pattern_create_linear \
    NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_pattern_create_linear)
#define cairo_pattern_create_radial \
    NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_pattern_create_radial)
#define cairo_pattern_destroy NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_pattern_destroy)
#define cairo_pattern_set_extend NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_pattern_set_extend)
#define cairo_pattern_set_filter NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_pattern_set_filter)
// The matrix goes from user space to pattern space, so it works in reverse: a scale of 0.5 draws
// the image twice as large.
#define cairo_pattern_set_matrix NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_pattern_set_matrix)
#define cairo_pop_group_to_source NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_pop_group_to_source)
#define cairo_push_group NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_push_group)
#define cairo_rectangle NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_rectangle)
#define cairo_restore NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_restore)
#define cairo_rotate NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_rotate)
#define cairo_save NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_save)
#define cairo_scale NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_scale)
#define cairo_select_font_face NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_select_font_face)
#define cairo_set_dash NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_set_dash)
#define cairo_set_fill_rule NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_set_fill_rule)
#define cairo_set_font_size NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_set_font_size)
#define cairo_set_line_cap NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_set_line_cap)
#define cairo_set_line_join NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_set_line_join)
// The width is scaled by the transform in force at the stroke: 2 under a scale of 3 draws 6 device
// units.
#define cairo_set_line_width NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_set_line_width)
#define cairo_set_source NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_set_source)
#define cairo_set_source_rgb NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_set_source_rgb)
#define cairo_set_source_rgba NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_set_source_rgba)
#define cairo_set_source_surface NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_set_source_surface)
#define cairo_stroke NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_stroke)
#define cairo_stroke_preserve NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_stroke_preserve)
#define cairo_surface_destroy NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_surface_destroy)
#define cairo_surface_flush NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_surface_flush)
// The key's address, not its content, identifies the entry, so setter and getter must share one
// lasting key object.
#define cairo_surface_get_user_data \
    NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_surface_get_user_data)
#define cairo_surface_mark_dirty NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_surface_mark_dirty)
#define cairo_surface_set_user_data \
    NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_surface_set_user_data)
// A failed creation shows in this status, not as a null surface.
#define cairo_surface_status NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_surface_status)
#define cairo_surface_write_to_png NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_surface_write_to_png)
// The writer callback may run several times for one image, so it must append.
#define cairo_surface_write_to_png_stream \
    NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_surface_write_to_png_stream)
#define cairo_text_extents NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_text_extents)
#define cairo_text_path NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_text_path)
#define cairo_translate NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_translate)
// Overwrites both arguments and ignores translation: under a scale of 2, (3, 4) becomes (6, 8).
#define cairo_user_to_device_distance \
    NEBRIX_LAZY(::nebrix::dynlib::kCairo, cairo_user_to_device_distance)
