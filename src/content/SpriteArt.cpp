#include "content/SpriteArt.h"

#include <algorithm>
#include <cstring>

#include "content/SpriteRecipes.h"

namespace nebrix::content {

namespace {

const RecipeList& Recipes() {
    static const RecipeList list = [] {
        RecipeList l;
        AddCardArt(l);
        AddOverlayArt(l);
        AddUiArt(l);
        AddIconArt(l);
        AddSpaceArt(l);
        return l;
    }();
    return list;
}

const SpriteRecipe* Find(std::string_view name) {
    for (const auto& r : Recipes())
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace

Image DrawSprite(std::string_view name) {
    const SpriteRecipe* recipe = Find(name);
    if (!recipe) return {};
    Image image;
    image.width = recipe->width * recipe->scale;
    image.height = recipe->height * recipe->scale;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, recipe->scale, recipe->scale);
    recipe->draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * image.width], data + y * stride,
                    static_cast<std::size_t>(image.width) * 4);
    }
    cairo_surface_destroy(surface);
    return image;
}

bool HasSprite(std::string_view name) {
    return Find(name) != nullptr;
}

std::vector<std::string> SpriteNames() {
    std::vector<std::string> names;
    for (const auto& r : Recipes()) names.push_back(r.name);
    return names;
}

SpriteInfo SpriteSize(std::string_view name) {
    const SpriteRecipe* recipe = Find(name);
    if (!recipe) return {};
    return {recipe->width, recipe->height};
}

}  // namespace nebrix::content
