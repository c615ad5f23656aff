/*
 * Collects the recipes of all the art sources into one library and draws them by name into plain
 * pixel buffers. The library is built on the first lookup and shared by every later call. Drawing,
 * size and existence queries all go through Find, so they agree on aliases and unknown names.
 */
#include "content/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "content/SpriteRecipes.h"

namespace nebrix::content {

namespace {

// Built once and only read afterwards, so drawing may run on several threads at once: every
// recipe draws on its own surface with its own local state.
struct Library {
    RecipeList list;
    // Keys and pointers both refer into `list`, so the list must not grow or be reordered once
    // this map is filled.
    std::unordered_map<std::string_view, const SpriteRecipe*> byName;
};

const Library& Lib() {
    static const Library lib = [] {
        Library l;
        AddCardArt(l.list);
        AddBackArt(l.list);
        AddOverlayArt(l.list);
        AddUiArt(l.list);
        AddWidgetArt(l.list);
        AddRankArt(l.list);
        AddIconArt(l.list);
        AddSpaceArt(l.list);
        AddMapArt(l.list);
        AddWheelArt(l.list);
        AddNoticeArt(l.list);
        AddBackgroundArt(l.list);
        // Indexing waits until every recipe is added, since a growing vector moves its elements.
        // If two recipes share a name, emplace keeps the first.
        for (const auto& r : l.list) l.byName.emplace(r.name, &r);
        return l;
    }();
    return lib;
}

const SpriteRecipe* Find(std::string_view name) {
    const Library& lib = Lib();
    auto it = lib.byName.find(name);
    if (it == lib.byName.end()) return nullptr;
    const SpriteRecipe* r = it->second;
    // An alias is followed one step only, and one whose target is missing counts as unknown.
    if (!r->aliasOf.empty()) {
        auto target = lib.byName.find(r->aliasOf);
        return target == lib.byName.end() ? nullptr : target->second;
    }
    return r;
}

}  // namespace

Image DrawSprite(std::string_view name, double displayScale) {
    const SpriteRecipe* recipe = Find(name);
    if (!recipe) return {};
    Image image;
    // A 240-unit sprite with scale 2 is 480 pixels wide at display scale 1 and 240 at 0.5; larger
    // display scales add nothing.
    double perUnit = recipe->scale * std::clamp(displayScale, 0.05, 1.0);
    image.width = std::max(1, static_cast<int>(std::lround(recipe->width * perUnit)));
    image.height = std::max(1, static_cast<int>(std::lround(recipe->height * perUnit)));
    // Cairo draws straight into the image's own pixels (cleared, so transparent): no second
    // buffer and no copy, which matters for the full-screen backdrops.
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0u);
    static_assert(sizeof(uint32_t) == 4);
    // The surface borrows the vector's memory, so `pixels` must keep its size until the surface is
    // destroyed.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(image.pixels.data()), CAIRO_FORMAT_ARGB32, image.width,
        image.height, image.width * 4);
    cairo_t* cr = cairo_create(surface);
    // Scaling by the rounded size rather than perUnit makes the drawing fill the image exactly:
    // 130 units at 0.66 round to 86 pixels, so the factor is 86 / 130.
    cairo_scale(cr, static_cast<double>(image.width) / recipe->width,
                static_cast<double>(image.height) / recipe->height);
    recipe->draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return image;
}

bool HasSprite(std::string_view name) {
    return Find(name) != nullptr;
}

std::vector<std::string> SpriteNames() {
    std::vector<std::string> names;
    for (const auto& r : Lib().list)
        if (r.aliasOf.empty()) names.push_back(r.name);
    return names;
}

SpriteInfo SpriteSize(std::string_view name) {
    const SpriteRecipe* recipe = Find(name);
    if (!recipe) return {};
    return {recipe->width, recipe->height};
}

}  // namespace nebrix::content
